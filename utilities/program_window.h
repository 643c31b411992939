// What the program's three windows (the game window, the preferences window and the About window)
// share, so that they are built and answer their events alike: the control-creation step, the
// accessor and the opening of their UI-blocking label set, and the activation handler.
#pragma once

#include "utilities/lab_block_ui.h"

class QWidget;

namespace Fncts {

// A window `Window` derives from ProgramWindow<Window> after its Qt base and makes it a friend. It
// declares its own CreateControls0(), which makes its controls, member 0 of its label set among them.
// Its label set lies on the window itself, unless the window declares LabBlockUIHolder() to name
// another widget (the game window: its content, under the menu bar).
template <class Window> class ProgramWindow {
public:
    // Member `index` of the window's UI-blocking label set; null when the set has no such member.
    Fncts::LabBlockUI* LabBlockUI(int index) const {
        return Fncts::LabBlockUI::member(self().LabBlockUIHolder(), index);
    }

protected:
    // The construction step after Layout(): the window's own CreateControls0.
    void CreateControls() { self().CreateControls0(); }
    // The opening of `label`, a member of the set (its member 0, when the window opens): makes member
    // 1, the cover, on the first opening (OpenLabBlockUI).
    void LabBlockUI_Opening(Fncts::LabBlockUI* label) { OpenLabBlockUI(self().LabBlockUIHolder(), label); }
    // The window became the active window: CmLabBlockUI mode 2, which brings a remembered other window
    // back to the front. The result is not used.
    void Event_Activated() { CmLabBlockUI(kLabBlockActivated, &self()); }

    QWidget* LabBlockUIHolder() const { return &const_cast<Window&>(self()); }

private:
    Window& self() { return static_cast<Window&>(*this); }
    const Window& self() const { return static_cast<const Window&>(*this); }
};

} // namespace Fncts
