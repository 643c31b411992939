#include "about/about_controls.h"

#include "platform/resources.h"
#include "utilities/window_helpers.h"

#include <QEnterEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace about {

void PointerEnter(QWidget* control) {
    if (control && control->isEnabled()) control->setCursor(Qt::PointingHandCursor);
}

void PointerExit(QWidget* control) {
    if (control) control->unsetCursor();
}

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!pressed_) return;
    pressed_ = false;
    unsetCursor();
    const QPointF at = event->position();
    if (at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height()) emit activated();
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
    PointerEnter(this);
    QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event) {
    PointerExit(this);
    QLabel::leaveEvent(event);
}

ToolkitBadge::ToolkitBadge(QWidget* parent) : ClickableLabel(parent) {}

QString ToolkitBadge::pictureName() const {
    return Fncts::isDarkPalette(palette()) ? QStringLiteral("Kavo_Logo_Dm") : QStringLiteral("Kavo_Logo_Lm");
}

void ToolkitBadge::paintEvent(QPaintEvent*) {
    paintPicture(this, pictureName());
}

void ToolkitBadge::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) update();
    ClickableLabel::changeEvent(event);
}

PictureCanvas::PictureCanvas(const QString& pictureName, QWidget* parent)
    : QWidget(parent), pictureName_(pictureName) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    paintPicture(this, pictureName_);
}

void paintPicture(QWidget* canvas, const QString& pictureName) {
    const qreal ratio = canvas->devicePixelRatioF();
    const int scale = std::clamp(static_cast<int>(std::ceil(ratio)), 1, 3);
    // Kept by file, so a run that reads its pictures from another folder reads them afresh; a picture
    // that could not be read is not kept, and is looked for again at the next paint.
    static QHash<QString, QImage> loaded;
    const QString folder = platform::resourcesFolder();
    const QString file = platform::pictureFile(folder, pictureName, scale);
    auto found = loaded.constFind(file);
    if (found == loaded.cend()) {
        QImage read = platform::loadPictureFrom(folder, pictureName, scale);
        if (read.isNull()) return;
        read.setDevicePixelRatio(scale);
        found = loaded.insert(file, read);
    }
    const QImage& picture = found.value();
    QPainter painter(canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), picture);
}

BevelButton::BevelButton(const QString& caption, Pointer pointer, QWidget* parent)
    : QPushButton(caption, parent), pointer_(pointer) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

void BevelButton::setIconPicture(const QImage& picture, QPoint offset) {
    picture_ = picture;
    offset_ = offset;
    update();
}

void BevelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    if (!picture_.isNull()) painter.drawImage(QPoint(1, 1) + offset_, picture_);
    if (isDown()) painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0, 0, 0, 40));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(frame);
    painter.setPen(QColor(0x00, 0x00, 0x00));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void BevelButton::enterEvent(QEnterEvent* event) {
    if (pointer_ == Pointer::Finger) PointerEnter(this);
    QPushButton::enterEvent(event);
}

void BevelButton::leaveEvent(QEvent* event) {
    if (pointer_ == Pointer::Finger) PointerExit(this);
    QPushButton::leaveEvent(event);
}

} // namespace about
