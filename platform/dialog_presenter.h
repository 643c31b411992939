// Message boxes and file dialogs, shown application-modally on the interface thread.
#pragma once

#include <QString>
#include <optional>

namespace platform {

enum class DialogIcon { None, Note, Caution, Question, Stop };

// The button the user pressed; None when the dialog was closed some other way.
enum class DialogButton { None, Action, Cancel, Alternate };

// What closing a message box without pressing a button (the title bar's ×, the window manager's
// close request) answers. Esc presses the cancel button whatever this says.
enum class CloseAnswer {
    // As Esc: the cancel button, or the action button when it is the only one. A box with no such
    // button does not close this way. Where cancelling is the safe answer (the unsaved-game prompt
    // must never drop the game), this is the one to keep.
    AsEscape,
    // No button: DialogButton::None. For a box whose cancel button is a choice like the others.
    NoButton,
};

struct MessageRequest {
    QString text;             // shown as plain text, never as rich text
    QString actionCaption;    // empty: the platform's own caption
    QString cancelCaption;    // empty: no cancel button
    QString alternateCaption; // empty: no alternate button
    DialogIcon icon = DialogIcon::None;
    CloseAnswer close = CloseAnswer::AsEscape;
};

struct FileRequest {
    QString startFolder;
    QString title;
    QString filter;        // e.g. "Doc Tessarune (*.tessarune)"
    QString suggestedName; // save dialog only
};

// Every member blocks until the user has answered and must be called on the interface thread.
// Message boxes are titled "Tessarune", the program's name. Once the session ends
// (platform/session_end.h) nobody answers: the Qt dialogs are then not shown and answer None or nullopt,
// as when closed some other way.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual DialogButton showMessage(const MessageRequest& request) = 0;
    // One text and one button: the box of the internal-error reports.
    virtual void showPlain(const QString& text) = 0;
    // The chosen path, or nullopt when the user cancelled.
    virtual std::optional<QString> chooseFileToOpen(const FileRequest& request) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileRequest& request) = 0;
};

} // namespace platform
