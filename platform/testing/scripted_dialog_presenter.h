// A dialog presenter that answers from a script and records every dialog it was asked to show.
#pragma once

#include "platform/dialog_presenter.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform::testing {

struct RecordedDialog {
    enum class Kind { Message, Plain, OpenFile, SaveFile };
    Kind kind = Kind::Message;
    MessageRequest message; // Message; Plain keeps its text in message.text
    FileRequest file;       // OpenFile and SaveFile
};

// Interface thread only. With an empty script a message box answers DialogButton::None and a
// file dialog is cancelled.
class ScriptedDialogPresenter final : public DialogPresenter {
public:
    void answer(DialogButton button) { answers_.push_back({button, false}); }
    // The next message box is closed without a button (the title bar's ×): it answers as the Qt
    // presenter does, by the request's CloseAnswer (AsEscape: Cancel when there is a cancel button,
    // Action when that is the only button, else None; NoButton: None).
    void answerClose() { answers_.push_back({DialogButton::None, true}); }
    void answerFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

    const std::vector<RecordedDialog>& dialogs() const { return dialogs_; }
    std::vector<QString> plainTexts() const;
    void clear();

    // Called while each dialog is "open", before it answers: lets a test look at the world then.
    std::function<void(const RecordedDialog&)> onShow;

    DialogButton showMessage(const MessageRequest& request) override;
    void showPlain(const QString& text) override;
    std::optional<QString> chooseFileToOpen(const FileRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileRequest& request) override;

private:
    void show(const RecordedDialog& dialog);
    std::optional<QString> nextFile();

    struct Answer {
        DialogButton button;
        bool closed; // closed without a button
    };
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> files_;
    std::vector<RecordedDialog> dialogs_;
};

} // namespace platform::testing
