// Helpers for the program's windows: control offsets and the close hook.
#pragma once

class QWidget;

namespace Fncts {

// Moves the window's sliders down 2 pixels and its progress bars down 3; text fields, text areas,
// labels and spin boxes keep their place (their offset is 0); other widgets are not touched. Each
// window's opening calls it once, before the window is shown.
void DecPosCtrl(QWidget* window);

// Called by every window's close handler when the window really closes; it does nothing.
void WAcrashWinClose(QWidget* window);

} // namespace Fncts
