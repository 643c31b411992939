// The program's message dialog and the flag handling every program dialog shares.
#pragma once

#include "platform/dialog_presenter.h"

#include <QString>

class QWidget;

namespace Fncts {

// Dialog button codes: the result of MyDialogBox.
inline constexpr int kDialogOther = 0;
inline constexpr int kDialogAction = 1;
inline constexpr int kDialogCancel = 2;
inline constexpr int kDialogAlternate = 3;

// Icon codes: any other value shows no icon.
inline constexpr int kIconNote = 0;
inline constexpr int kIconCaution = 1;
inline constexpr int kIconQuestion = 2;
inline constexpr int kIconStop = 3;

// Application-modal message box with an empty title, shown as plain text. A non-empty explanation
// is joined under the message after a line holding one blank (or replaces an empty message); an
// empty result shows a single blank. The action button is always shown (an empty caption is an
// internal error: reported, then the platform's own caption is used); the cancel and alternate
// buttons only when they have a caption. While it is open DrapDiagBox is True and DrapMenu False;
// afterwards DrapMenu has its earlier value back and DrapDiagBox is False. A given parent is
// brought to the front first; `flag` is not used. Returns kDialogAction, kDialogCancel,
// kDialogAlternate or kDialogOther. Closing the box without a button (the title bar's ×) answers as
// Esc, kDialogCancel where there is a cancel button, unless `close` is CloseAnswer::NoButton: then it
// answers kDialogOther. Interface thread only.
int MyDialogBox(const QString& message, const QString& explanation, const QString& actionCaption,
                const QString& cancelCaption, const QString& alternateCaption, int iconKind,
                QWidget* parent = nullptr, bool flag = true,
                platform::CloseAnswer close = platform::CloseAnswer::AsEscape);

// Sets the flags of an open program dialog for its lifetime and puts them back afterwards, also
// when the platform's dialog fails.
class DialogOpenFlags {
public:
    DialogOpenFlags();
    ~DialogOpenFlags();
    DialogOpenFlags(const DialogOpenFlags&) = delete;
    DialogOpenFlags& operator=(const DialogOpenFlags&) = delete;

private:
    bool savedDrapMenu_;
};

// Shows a window given as the parent of a dialog and brings it to the front.
void ShowParentWindow(QWidget* parent);

} // namespace Fncts
