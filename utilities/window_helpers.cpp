#include "utilities/window_helpers.h"

#include "utilities/internal_error.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTextEdit>
#include <QWindow>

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

} // namespace Fncts
