// The UI-blocking label: each window's hidden label set "LabBlockUI" and CmLabBlockUI.
#pragma once

#include <QLabel>

namespace Fncts {

// A member of a window's "LabBlockUI" label set, placed directly on the window: 16 × 16 at 0, 0,
// hidden, red centred text "UI", opaque, not selectable, no tooltip. A window creates member 0
// with its controls; when it opens it creates member 1 with LabBlockUI(window), which lies above
// every other control, and prepares the pair with CmLabBlockUI(0, window, member0, member1).
// Qt has no opening event for a label: the window runs its own LabBlockUI_Opening when it opens.
class LabBlockUI : public QLabel {
    Q_OBJECT
public:
    // Member `memberIndex` of the window's set.
    LabBlockUI(int memberIndex, QWidget* window);
    // The set's next member: member 1 when only the designed label exists.
    explicit LabBlockUI(QWidget* window);

    int memberIndex() const { return memberIndex_; }
    // Member `index` of the window's set, whatever its name has become; null when there is none.
    static LabBlockUI* member(const QWidget* window, int index);

private:
    void applyDesign();
    int memberIndex_;
};

// Modes of CmLabBlockUI.
inline constexpr int kLabBlockPrepare = 0;
inline constexpr int kLabBlockRemember = 1;
inline constexpr int kLabBlockActivated = 2;

// Mode 0 prepares a window's pair: member 1 (`newLabel`) is named after member 0 (`designLabel`)
// with "1", both get the text " " and member 1 member 0's geometry (an internal-error report first
// when member 0 does not lie on `window`). Mode 1 remembers `window` as the window to keep in
// front (null forgets). Mode 2, a window was activated: when another window is remembered it is
// brought back to the front, with one beep unless the previous call was at most 12 ticks earlier.
// Any other mode is reported. Every call notes the tick count; returns True when no window is
// remembered. Interface thread only.
bool CmLabBlockUI(int mode, QWidget* window, QLabel* designLabel = nullptr, QLabel* newLabel = nullptr);

} // namespace Fncts
