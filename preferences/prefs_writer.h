// The preferences file's bytes from a record; Fncts::WriteFileAtomically puts them on disk.
#pragma once

#include "preferences/prefs_record.h"

#include <QByteArray>
#include <QString>

namespace prefs {

// "yyyy-MM-dd HH:mm:ss" in local time.
QString SqlDateTimeText(const QDateTime& dateTime);

// The whole file: one line per key of kPrefsKeys, in table order, each ending with CR LF, in UTF-8 without a
// byte-order mark. A none date and a none saved-game text are written as empty values, and so is
// a saved-game text holding a line break, which would otherwise add lines of its own to the file.
QByteArray PrefsText(const PrefsRecord& record);

} // namespace prefs
