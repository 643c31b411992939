// The internal-error report: the one way the program shows an internal inconsistency.
#pragma once

#include <QString>
#include <QStringList>

namespace Fncts {

// "Error ! Please contact the authors." then each detail on a line of its own (most places).
QString internalErrorHeadLine(const QStringList& details);
// "Error !", "Please contact the authors." and the detail on three lines (the message dialog and
// the UI-blocking label).
QString internalErrorSplitHead(const QString& detail);
// "Error ! Please contact the authors, " followed by where and what (the pause and the
// open-window check).
QString internalErrorSingleLine(const QString& whereAndWhat);

// Shows the text in the platform's plain box (one text, one button), never through MyDialogBox,
// so the module flags stay as they are. Interface thread only: a worker hands the text to the
// main window, which shows it.
void showInternalError(const QString& text);

} // namespace Fncts
