/*
 * Translates the program's icon and button codes to and from the platform dialog presenter and
 * shows one message box through it. MyDialogBox holds a DialogOpenFlags for its whole run, so the
 * shared flags change before the parent is raised and are put back when it returns or throws.
 */
#include "utilities/message_dialog.h"

#include "platform/dialog_presenter.h"
#include "platform/services.h"
#include "utilities/internal_error.h"
#include "utilities/module_values.h"

#include <QWidget>

namespace Fncts {

namespace {

platform::DialogIcon iconOf(int iconKind) {
    switch (iconKind) {
    case kIconNote:
        return platform::DialogIcon::Note;
    case kIconCaution:
        return platform::DialogIcon::Caution;
    case kIconQuestion:
        return platform::DialogIcon::Question;
    case kIconStop:
        return platform::DialogIcon::Stop;
    // Any unknown icon code, negative or above kIconStop, shows no icon.
    default:
        return platform::DialogIcon::None;
    }
}

int codeOf(platform::DialogButton button) {
    switch (button) {
    case platform::DialogButton::Action:
        return kDialogAction;
    case platform::DialogButton::Cancel:
        return kDialogCancel;
    case platform::DialogButton::Alternate:
        return kDialogAlternate;
    // None, like any value outside the enumeration, ends as kDialogOther.
    case platform::DialogButton::None:
        break;
    }
    return kDialogOther;
}

} // namespace

DialogOpenFlags::DialogOpenFlags() {
    DrapDiagBox = true;
    // Saved before clearing, so the destructor puts back the caller's idle state rather than
    // forcing it to True.
    savedDrapMenu_ = DrapMenu;
    DrapMenu = false;
}

DialogOpenFlags::~DialogOpenFlags() {
    DrapMenu = savedDrapMenu_;
    // DrapDiagBox is cleared, not restored: it is False after every dialog.
    DrapDiagBox = false;
}

void ShowParentWindow(QWidget* parent) {
    if (!parent) return;
    parent->show();
    parent->raise();
    parent->activateWindow();
}

int MyDialogBox(const QString& message, const QString& explanation, const QString& actionCaption,
                const QString& cancelCaption, const QString& alternateCaption, int iconKind, QWidget* parent,
                bool /*flag*/, platform::CloseAnswer close) {
    DialogOpenFlags flags;
    platform::MessageRequest request;
    request.icon = iconOf(iconKind);
    ShowParentWindow(parent);
    // Reported, then the request goes on with the empty caption.
    if (actionCaption.isEmpty())
        showInternalError(internalErrorSplitHead(QStringLiteral("My DialogBox, BtnAct = ''")));
    request.actionCaption = actionCaption;
    request.cancelCaption = cancelCaption;
    request.alternateCaption = alternateCaption;
    request.close = close;

    // The platform's separate explanation field never gets text: everything is one message.
    QString text = message;
    if (!explanation.isEmpty())
        text = text.isEmpty() ? explanation : text + QStringLiteral("\n \n") + explanation;
    request.text = text.isEmpty() ? QStringLiteral(" ") : text;

    return codeOf(platform::services().dialogs->showMessage(request));
}

} // namespace Fncts
