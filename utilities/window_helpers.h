// Helpers for the program's windows: control offsets, the open-window check, the close hook.
#pragma once

#include <QList>

class QWidget;

namespace Fncts {

// Moves the window's sliders down 2 pixels and its progress bars down 3; text fields, text areas,
// labels and spin boxes keep their place (their offset is 0); other widgets are not touched. Each
// window's opening calls it once, before the window is shown.
void DecPosCtrl(QWidget* window);

// Shows one single-line internal-error report naming every visible top-level window that is not
// in `allowed` (a line " • '<title>'" each); nothing when there is none. Closes nothing.
void CtrlFenetrOuv(const QList<QWidget*>& allowed);

// Called by every window's close handler when the window really closes; it does nothing.
void WAcrashWinClose(QWidget* window);

} // namespace Fncts
