// The UI-blocking label: each window's hidden label set "LabBlockUI" and CmLabBlockUI.
#pragma once

#include <QLabel>

namespace Fncts {

// A member of a window's "LabBlockUI" label set, placed directly on the window: 16 × 16 at 0, 0,
// hidden, red centred text "UI", opaque, not selectable, no tooltip, locked left and top. A window
// creates member 0 with its controls; when it opens it creates member 1 with LabBlockUI(window),
// which lies above every other control, and prepares the pair with
// CmLabBlockUI(0, window, member0, member1). Qt has no opening event for a label: the window runs
// its own LabBlockUI_Opening when it opens.
class LabBlockUI : public QLabel {
    Q_OBJECT
public:
    // The edges of its parent whose distance the label keeps when the parent is resized: locked left
    // and right, it stretches with the parent's width; locked right only, it moves with the right
    // edge. Qt has no such anchors; the label follows its parent's resizes itself.
    struct Locks {
        bool left = true;
        bool top = true;
        bool right = false;
        bool bottom = false;
        bool operator==(const Locks&) const = default;
    };

    // Member `memberIndex` of the window's set.
    LabBlockUI(int memberIndex, QWidget* window);
    // The set's next member: member 1 when only the designed label exists.
    explicit LabBlockUI(QWidget* window);

    int memberIndex() const { return memberIndex_; }
    // Member `index` of the window's set, whatever its name has become; null when there is none.
    static LabBlockUI* member(const QWidget* window, int index);

    Locks locks() const { return locks_; }
    // The distances to the locked edges are those the label has now.
    void setLocks(const Locks& locks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyDesign();
    int memberIndex_;
    Locks locks_;
    // Distances to the parent's right and bottom edges when they were locked.
    int rightGap_ = 0;
    int bottomGap_ = 0;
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

// A window's opening of `label`, a member of the set that lies on `holder`: when the set has no
// member 1 yet, creates it (LabBlockUI(holder)) and prepares the pair with CmLabBlockUI mode 0 and
// `label` as the designed member; when member 1 and a member 2 exist, shows the split-head
// internal-error report "LabBlockUI, LabBlockUI(2) is not Nil"; otherwise (member 1 itself opening)
// does nothing. Each window runs it from its LabBlockUI_Opening (utilities/program_window.h).
void OpenLabBlockUI(QWidget* holder, LabBlockUI* label);

// Covers every other open window with its cover label (member 1, "LabBlockUI1"), so that nothing in
// it can be used while a window-modal dialog belongs to `window`, and remembers `window`
// (CmLabBlockUI mode 1); or, with cover False, uncovers them all and forgets it. The open windows
// (OpenWindows()) are listed once and handled from the last to the first, each only while it still
// exists, is shown and is not `window`. Covering: nothing at all, and False, when `window` is null
// or hidden; otherwise each window's first cover label is shown over the whole window, locked on all
// four sides, and True. A cover label not locked left and top, a second cover label in a window (the
// rest of that window is skipped) and a window without one are each reported (split-head form), and
// the covering goes on. Uncovering: every cover label of those windows is hidden, 16 × 16 again and
// unlocked right and bottom, and False. The program's dialogs are all application-modal, so nothing
// calls it. Interface thread only.
bool CtrlDsFenetrDiag(QWidget* window, bool cover);

} // namespace Fncts
