// The chooser of the magic key: a three-button dialog, one button per key.
#pragma once

struct Settings;

namespace shell {

// Asks for the magic key and stores the key of the button pressed in N_Magic (0 Shift, 1 Control,
// 2 Alt); closing the dialog otherwise, with the title bar's × too, changes nothing (Esc presses the
// cancel button, the second key offered). The current key is the first button and the other two
// follow in the order Shift, Control, Alt. A stored value outside 0..2 (only a hand-edited
// preferences file gives one) shows Shift, Control, Alt, and a pressed button then stores its key.
// Interface thread, while the program is idle.
void TouchMagic_C(Settings& app);

} // namespace shell
