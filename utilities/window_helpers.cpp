#include "utilities/window_helpers.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTextEdit>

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

} // namespace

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
