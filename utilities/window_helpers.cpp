#include "utilities/window_helpers.h"

#include "utilities/internal_error.h"
#include "utilities/lab_block_ui.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace Fncts {

namespace {

template <typename Control> bool is(const QWidget* widget) {
    return qobject_cast<const Control*>(widget) != nullptr;
}

bool isTextArea(const QWidget* widget) {
    return is<QTextEdit>(widget) || is<QPlainTextEdit>(widget);
}

// Tried in this order; the first match decides.
struct ControlOffset {
    bool (*matches)(const QWidget*);
    int down;
};
const ControlOffset kControlOffsets[] = {
    {is<QLineEdit>, 0}, {isTextArea, 0},       {is<QLabel>, 0},
    {is<QSlider>, 2},   {is<QProgressBar>, 3}, {is<QAbstractSpinBox>, 0},
};

double relativeLuminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// A smaller caption would no longer be read; one that does not fit even so is left at this size.
constexpr int kSmallestPixelSize = 6;

QString captionText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    return {};
}

// Where the control draws its caption, and with which text flags; an empty box for a control that
// draws no caption.
struct CaptionBox {
    QRectF box;
    int flags = 0;
};

CaptionBox buttonBox(const QAbstractButton& button, QStyle::SubElement contents, int flags) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return {QRectF(button.style()->subElementRect(contents, &option, &button)), flags | Qt::TextShowMnemonic};
}

CaptionBox captionBox(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const int margin = label->margin();
        return {QRectF(label->contentsRect().adjusted(margin, margin, -margin, -margin)),
                int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0)};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return buttonBox(*box, QStyle::SE_CheckBoxContents, Qt::AlignLeft | Qt::AlignVCenter);
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return buttonBox(*radio, QStyle::SE_RadioButtonContents, Qt::AlignLeft | Qt::AlignVCenter);
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return buttonBox(*button, QStyle::SE_PushButtonContents, Qt::AlignCenter);
    return {};
}

// The controls drawn over a control: those created after it in its parent. The UI-blocking labels are
// left out: their cover hides the whole window on purpose.
QList<QWidget*> controlsAbove(const QWidget& control) {
    QList<QWidget*> above;
    if (!control.parentWidget()) return above;
    const QObjectList siblings = control.parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(&control)) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings[i]);
        if (sibling && !sibling->isWindow() && !qobject_cast<const LabBlockUI*>(sibling)) above << sibling;
    }
    return above;
}

// The rectangles, in the control's coordinates, of the controls drawn over it: shown now or later, or
// with `shownOnly` only those not hidden now.
QList<QRect> drawnOver(const QWidget& control, bool shownOnly) {
    QList<QRect> over;
    for (const QWidget* above : controlsAbove(control)) {
        if (shownOnly && above->isHidden()) continue;
        const QRect part = above->geometry().intersected(control.geometry());
        if (!part.isEmpty()) over << part.translated(-control.pos());
    }
    return over;
}

// The text's lines lie inside the caption's box, and no control drawn over it covers their ink.
bool fits(const QWidget& control, const CaptionBox& place, const QStringList& texts, bool shownOnly) {
    const QFontMetricsF metrics(control.font(), &control);
    const QList<QRect> over = drawnOver(control, shownOnly);
    return std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
        if (text.isEmpty()) return true;
        if (!place.box.contains(metrics.boundingRect(place.box, place.flags, text))) return false;
        if (over.isEmpty()) return true;
        const std::vector<QRectF> ink = textInk(control, place.box, place.flags, text);
        return std::none_of(over.begin(), over.end(), [&](const QRect& covered) {
            return std::any_of(ink.begin(), ink.end(),
                               [&](const QRectF& line) { return line.intersects(QRectF(covered)); });
        });
    });
}

bool sameDesign(const QFont& a, const QFont& b) {
    return a == b && a.resolveMask() == b.resolveMask();
}

void setFontIfOther(QWidget& control, const QFont& font) {
    if (!sameDesign(control.font(), font)) control.setFont(font);
}

// A complete light palette, black texts on white fields and light buttons, whose window colour is
// `ground`.
QPalette designedPalette(const QColor& ground) {
    QPalette light{QColor(kLightGround)};
    light.setColor(QPalette::Window, ground);
    light.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    return light;
}

bool isOrdinaryWindow(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip &&
           type != Qt::SplashScreen && type != Qt::Desktop;
}

} // namespace

QList<QPointer<QWidget>> OpenWindows() {
    // A shown widget window has its native window, and the application lists those in the order they
    // were made; its own list of widgets has no order.
    QHash<const QWindow*, QWidget*> widgetOf;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (const QWindow* handle = widget->windowHandle()) widgetOf.insert(handle, widget);
    QList<QPointer<QWidget>> windows;
    for (const QWindow* handle : QGuiApplication::topLevelWindows()) {
        QWidget* widget = widgetOf.value(handle);
        if (widget && isOrdinaryWindow(widget)) windows.append(widget);
    }
    return windows;
}

void CtrlFenetrOuv(const QList<QWidget*>& allowed) {
    QString lines;
    for (const QPointer<QWidget>& window : OpenWindows()) {
        if (!window || allowed.contains(window.data())) continue;
        lines += QStringLiteral("\n \u2022 '") + window->windowTitle() + QLatin1Char('\'');
    }
    if (lines.isEmpty()) return;
    showInternalError(internalErrorSingleLine(
        QStringLiteral("PrefsCharger, Windows launched before read AffHelpTag !") + lines));
}

void DecPosCtrl(QWidget* window) {
    if (!window) return;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        for (const ControlOffset& offset : kControlOffsets) {
            if (!offset.matches(control)) continue;
            if (offset.down != 0) control->move(control->x(), control->y() + offset.down);
            break;
        }
    }
}

void WAcrashWinClose(QWidget* /*window*/) {}

void PointingFinger(QWidget* control) {
    if (control && control->isEnabled()) control->setCursor(Qt::PointingHandCursor);
}

void StandardPointer(QWidget* control) {
    if (control) control->unsetCursor();
}

std::vector<QRectF> textInk(const QWidget& control, const QRectF& box, int flags, QString text) {
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, control.font(), &control);
    QTextOption option;
    option.setWrapMode(flags & Qt::TextWordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(control.font(), &control);
    struct Line {
        qreal top;
        qreal width;
        qreal ascent;
        QString text;
    };
    std::vector<Line> lines;
    // Each line but the first starts after the font's leading, and each on a whole pixel, as
    // QPainter::drawText sets them.
    qreal height = -metrics.leading();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        height = std::ceil(height + metrics.leading());
        lines.push_back(
            {height, line.naturalTextWidth(), line.ascent(), text.mid(line.textStart(), line.textLength())});
        height += line.height();
    }
    layout.endLayout();
    qreal top = box.top();
    if (flags & Qt::AlignVCenter) top += (box.height() - height) / 2;
    if (flags & Qt::AlignBottom) top += box.height() - height;
    std::vector<QRectF> inks;
    for (const Line& line : lines) {
        qreal left = box.left();
        if (flags & Qt::AlignRight) left = box.right() - line.width;
        if (flags & Qt::AlignHCenter) left += (box.width() - line.width) / 2;
        inks.push_back(metrics.tightBoundingRect(line.text).translated(left, top + line.top + line.ascent));
    }
    return inks;
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

DesignedLook::DesignedLook(QWidget* window, const QColor& ground, QList<QColor> inks)
    : QObject(window), window_(window), ground_(ground), inks_(std::move(inks)) {
    window_->installEventFilter(this);
    followDesktopPalette();
}

void DesignedLook::setLongerTexts(QWidget* caption, const QStringList& texts) {
    captions_[captionIndex(caption)].longerTexts = texts;
}

void DesignedLook::setSizedToItsText(QLabel* caption) {
    captions_[captionIndex(caption)].sizedToItsText = true;
    // Fitted to what covers it now: it is fitted again when a control over it shows or hides.
    for (QWidget* above : controlsAbove(*caption)) above->installEventFilter(this);
}

void DesignedLook::showText(QLabel* caption, const QString& text) {
    const std::size_t index = captionIndex(caption);
    if (!captions_[index].sizedToItsText) setSizedToItsText(caption);
    caption->setText(text);
    fitAlone(captions_[index]);
}

void DesignedLook::fitAlone(const Caption& caption) {
    QWidget& control = *caption.control;
    setFontIfOther(control, caption.designed);
    const int designedSize = QFontInfo(control.font()).pixelSize();
    const int size = fittingSize(control, caption);
    QFont font = caption.designed;
    if (size < designedSize) font.setPixelSize(size);
    setFontIfOther(control, font);
}

std::size_t DesignedLook::captionIndex(QWidget* control) {
    const auto found = std::find_if(captions_.begin(), captions_.end(),
                                    [&](const Caption& caption) { return caption.control == control; });
    if (found != captions_.end()) return static_cast<std::size_t>(found - captions_.begin());
    // Seen before any fit changed it: the font is still the one the window gave it.
    captions_.push_back(Caption{control, control->font(), {}});
    return captions_.size() - 1;
}

void DesignedLook::followDesktopPalette() {
    const QColor desktopGround = QApplication::palette(window_).color(QPalette::Active, QPalette::Window);
    const bool legible = std::all_of(inks_.begin(), inks_.end(), [&](const QColor& ink) {
        return contrastRatio(ink, desktopGround) >= kLegibleContrast;
    });
    if (legible == !onDesignedGround_) return;
    onDesignedGround_ = !legible;
    // An empty palette gives the window back the desktop's.
    window_->setPalette(onDesignedGround_ ? designedPalette(ground_) : QPalette());
}

void DesignedLook::fitCaptions() {
    fitPending_ = false;
    // A caption fits its own rectangle, so the layouts place their controls first; a font fitted in a
    // layout changes what the layout gives, hence the second round.
    for (int round = 0; round < 2; ++round) {
        for (QWidget* control : window_->findChildren<QWidget*>())
            if (control->layout()) control->layout()->activate();
        struct Need {
            std::size_t caption;
            int designedSize;
            int fittingSize;
            bool alone;
        };
        std::vector<Need> needs;
        for (QWidget* control : window_->findChildren<QWidget*>()) {
            if (control->window() != window_ || control->objectName().startsWith(QLatin1String("qt_")) ||
                captionBox(*control).box.isNull())
                continue;
            const std::size_t index = captionIndex(control);
            setFontIfOther(*control, captions_[index].designed);
            const int designedSize = QFontInfo(control->font()).pixelSize();
            needs.push_back({index, designedSize, fittingSize(*control, captions_[index]),
                             control->isHidden() || captions_[index].sizedToItsText});
        }
        // The captions designed alike that show keep one size, the smallest that any of them needs, so
        // that a column of check boxes or radio buttons does not mix sizes. A hidden one (a text shown
        // for a moment, or never) and one sized to its text have the size they need themselves.
        for (const Need& need : needs) {
            const Caption& caption = captions_[need.caption];
            int shared = need.fittingSize;
            for (const Need& other : needs)
                if (!need.alone && !other.alone &&
                    sameDesign(captions_[other.caption].designed, caption.designed))
                    shared = std::min(shared, other.fittingSize);
            QFont font = caption.designed;
            if (shared < need.designedSize) font.setPixelSize(shared);
            setFontIfOther(*caption.control, font);
        }
    }
}

int DesignedLook::fittingSize(QWidget& control, const Caption& caption) {
    QStringList texts = caption.longerTexts;
    texts << captionText(control);
    int size = QFontInfo(control.font()).pixelSize();
    QFont smaller = caption.designed;
    while (!fits(control, captionBox(control), texts, caption.sizedToItsText) && size > kSmallestPixelSize) {
        smaller.setPixelSize(--size);
        control.setFont(smaller);
    }
    return size;
}

void DesignedLook::fitLater() {
    if (fitPending_) return;
    fitPending_ = true;
    QMetaObject::invokeMethod(this, &DesignedLook::fitCaptions, Qt::QueuedConnection);
}

bool DesignedLook::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        // A control over a label sized to its text shows or hides.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            for (const Caption& caption : captions_)
                if (caption.sizedToItsText && caption.control) fitAlone(caption);
        return false;
    }
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
        followDesktopPalette();
        break;
    // A desktop font reaches the window's controls before the window's own font change: the captions
    // are fitted then. A change that leaves the window's font as it is, or a new style, is taken once
    // every control has it.
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::FontChange:
        fitCaptions();
        break;
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
        fitLater();
        break;
    default:
        break;
    }
    return false;
}

} // namespace Fncts
