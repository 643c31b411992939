// Helpers for the program's windows: control offsets, the list of open windows, the open-window
// check and the close hook.
#pragma once

#include <QList>
#include <QPointer>

class QWidget;

namespace Fncts {

// Moves the window's sliders down 2 pixels and its progress bars down 3; text fields, text areas,
// labels and spin boxes keep their place (their offset is 0); other widgets are not touched. Each
// window's opening calls it once, before the window is shown.
void DecPosCtrl(QWidget* window);

// The application's open windows in the window system's order (the order they were first shown):
// top-level widgets that are shown, menus, tooltips and splash screens left out. A window that is
// hidden counts as closed: Qt keeps windows that the program only hides, and widgets of its own.
QList<QPointer<QWidget>> OpenWindows();

// Shows one single-line internal-error report naming every open window that is not in `allowed`
// (a line " • '<title>'" each, in window order); nothing when there is none. Closes nothing. The
// preferences reader calls it with the main window alone: no other window may be open before the
// hidden preference "Afficher HelpTag" has been read.
void CtrlFenetrOuv(const QList<QWidget*>& allowed);

// Called by every window's close handler when the window really closes; it does nothing.
void WAcrashWinClose(QWidget* window);

} // namespace Fncts
