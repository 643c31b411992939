/*
 * A dialog presenter test double that plays back two queues, one of message-box answers and one of
 * file paths, and records each dialog before it answers. Each message box takes one answer and
 * each open or save dialog one path. A plain dialog takes nothing. The onShow hook sees a dialog
 * after it is recorded and before its answer is taken, so it may still queue answers for that
 * dialog.
 */
#include "platform/testing/scripted_dialog_presenter.h"

namespace platform::testing {

std::vector<QString> ScriptedDialogPresenter::plainTexts() const {
    std::vector<QString> texts;
    // Kept in the order shown; message and file dialogs are skipped.
    for (const auto& dialog : dialogs_)
        if (dialog.kind == RecordedDialog::Kind::Plain) texts.push_back(dialog.message.text);
    return texts;
}

// onShow is left as it is.
void ScriptedDialogPresenter::clear() {
    answers_.clear();
    files_.clear();
    dialogs_.clear();
}

void ScriptedDialogPresenter::show(const RecordedDialog& dialog) {
    // Recorded first, so onShow finds the dialog already in dialogs().
    dialogs_.push_back(dialog);
    if (onShow) onShow(dialog);
}

namespace {

// For example, Cancel and OK captions with AsEscape give Cancel; OK alone gives Action; OK and an
// alternate but no cancel give None.
DialogButton closedWithoutAButton(const MessageRequest& request) {
    if (request.close == CloseAnswer::NoButton) return DialogButton::None;
    if (!request.cancelCaption.isEmpty()) return DialogButton::Cancel;
    if (request.alternateCaption.isEmpty()) return DialogButton::Action;
    return DialogButton::None;
}

} // namespace

DialogButton ScriptedDialogPresenter::showMessage(const MessageRequest& request) {
    show({RecordedDialog::Kind::Message, request, {}});
    // An empty script answers None without consuming anything.
    if (answers_.empty()) return DialogButton::None;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer.closed ? closedWithoutAButton(request) : answer.button;
}

void ScriptedDialogPresenter::showPlain(const QString& text) {
    MessageRequest plain;
    plain.text = text;
    show({RecordedDialog::Kind::Plain, plain, {}});
}

std::optional<QString> ScriptedDialogPresenter::nextFile() {
    std::optional<QString> path;
    if (!files_.empty()) {
        // Moves the path out of the queue; a queued nullopt answers as a cancelled dialog, just as
        // an empty queue does.
        path.swap(files_.front());
        files_.pop_front();
    }
    return path;
}

// Open and save dialogs share one queue of paths, consumed in the order the dialogs come.
std::optional<QString> ScriptedDialogPresenter::chooseFileToOpen(const FileRequest& request) {
    show({RecordedDialog::Kind::OpenFile, {}, request});
    return nextFile();
}

std::optional<QString> ScriptedDialogPresenter::chooseFileToSave(const FileRequest& request) {
    show({RecordedDialog::Kind::SaveFile, {}, request});
    return nextFile();
}

} // namespace platform::testing
