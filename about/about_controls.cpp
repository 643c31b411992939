/*
 * Passes the mouse, pointer-crossing and paint events of labels, canvases and buttons on to
 * std::function handlers that the window sets, through the shared helpers pressOn, releaseOn and
 * call. A press is accepted only when a down handler returns true, which makes the control receive
 * the release that follows; a release is always accepted. paintPicture keeps each picture it reads
 * in one cache shared by every canvas, keyed by the resolved file. BevelButton draws its whole
 * face itself rather than using the style's look.
 */
#include "about/about_controls.h"

#include "platform/resources.h"

#include <QEnterEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace about {

namespace {

// The position is in the control's logical pixels, the same units the handlers receive.
void pressOn(const MouseHandlers& mouse, QMouseEvent* event) {
    const QPointF at = event->position();
    // A press no handler takes goes on to the window, as on a plain control.
    if (mouse.down && mouse.down(at.x(), at.y()))
        event->accept();
    else
        event->ignore();
}

void releaseOn(const MouseHandlers& mouse, QMouseEvent* event) {
    // Accepted whether or not an up handler is set, so a release never travels on to the parent.
    event->accept();
    const QPointF at = event->position();
    if (mouse.up) mouse.up(at.x(), at.y());
}

// Invoking an empty std::function throws std::bad_function_call, so unset handlers are skipped
// here.
void call(const std::function<void()>& handler) {
    if (handler) handler();
}

} // namespace

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    // The label neither selects text nor follows links itself, so clicks reach only the mouse
    // handlers.
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressOn(mouse, event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    releaseOn(mouse, event);
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
    call(mouse.enter);
    QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event) {
    call(mouse.exit);
    QLabel::leaveEvent(event);
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // Whatever the paint handler leaves undrawn shows the parent through.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::paintEvent(QPaintEvent*) {
    // With no paint handler, nothing is drawn and the canvas stays fully transparent.
    if (!paint) return;
    QPainter g(this);
    paint(g);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    pressOn(mouse, event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    releaseOn(mouse, event);
}

void Canvas::enterEvent(QEnterEvent* event) {
    call(mouse.enter);
    QWidget::enterEvent(event);
}

void Canvas::leaveEvent(QEvent* event) {
    call(mouse.exit);
    QWidget::leaveEvent(event);
}

void paintPicture(QPainter& g, const QWidget* canvas, const QString& pictureName) {
    const qreal ratio = canvas->devicePixelRatioF();
    // The picture's scale is the ratio rounded up and kept within 1 to 3: 1.25 gives 2, 1.0 gives
    // 1, 4.0 gives 3.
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
        // This makes a picture drawn at scale 2 cover half its pixel size in logical pixels: 200
        // pixels wide covers 100.
        read.setDevicePixelRatio(scale);
        found = loaded.insert(file, read);
    }
    // Smoothing matters when the ratio is not the scale, as at 1.25, where a scale-2 picture is
    // drawn smaller.
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QPointF(0, 0), found.value());
}

BevelButton::BevelButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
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
    // A one-pixel pen draws one pixel beyond a rectangle's right and bottom edges; shrinking it by
    // one keeps the frame inside the button.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    if (!picture_.isNull()) painter.drawImage(QPoint(1, 1) + offset_, picture_);
    // The translucent shade goes over the picture but under the frame and caption, so only the
    // face darkens while pressed.
    if (isDown()) painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0, 0, 0, 40));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(frame);
    painter.setPen(QColor(0x00, 0x00, 0x00));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void BevelButton::enterEvent(QEnterEvent* event) {
    call(onEnter);
    QPushButton::enterEvent(event);
}

void BevelButton::leaveEvent(QEvent* event) {
    call(onExit);
    QPushButton::leaveEvent(event);
}

} // namespace about
