/*
 * Builds the three wordings of the internal-error report by putting fixed text before the caller's
 * detail, and shows a finished text through the platform's plain dialog.
 */
#include "utilities/internal_error.h"

#include "platform/dialog_presenter.h"
#include "platform/services.h"

namespace Fncts {

QString internalErrorHeadLine(const QStringList& details) {
    QString text = QStringLiteral("Error ! Please contact the authors.");
    // Each detail starts a new line, and with no details only the head line remains.
    for (const QString& detail : details) text += QLatin1Char('\n') + detail;
    return text;
}

QString internalErrorSplitHead(const QString& detail) {
    return QStringLiteral("Error !\nPlease contact the authors.\n") + detail;
}

QString internalErrorSingleLine(const QString& whereAndWhat) {
    return QStringLiteral("Error ! Please contact the authors, ") + whereAndWhat;
}

void showInternalError(const QString& text) {
    platform::services().dialogs->showPlain(text);
}

} // namespace Fncts
