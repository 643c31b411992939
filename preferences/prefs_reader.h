// Reading the preferences file: bytes to lines, lines to a record. No settings, no windows.
#pragma once

#include "preferences/prefs_record.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace prefs {

// The reader's limits: the file the program writes is about 15 short lines (the longest holds a
// saved game's path), and these bound what a hostile or broken file can cost.
inline constexpr qsizetype kMaxPrefsLineBytes = 64 * 1024;
inline constexpr qsizetype kMaxPrefsFileBytes = 1024 * 1024;

struct PrefsLines {
    QStringList lines;
    // False when the file could not be read whole: a failed read, more than kMaxPrefsFileBytes, or a
    // line of more than kMaxPrefsLineBytes. `lines` then holds the whole lines before the fault.
    bool ok = true;
};

// Splits file bytes into lines: a leading UTF-8 byte-order mark is skipped, lines end with LF or
// CR LF (the last one may have no end), and bytes that belong to no well-formed UTF-8 sequence are
// dropped while the good characters around them are kept.
QStringList SplitPrefsLines(QByteArrayView bytes);
// Reads the device to its end (at most kMaxPrefsFileBytes), then splits as above.
PrefsLines ReadPrefsLines(QIODevice& device);

// Opens a file for reading, or gives null when it cannot.
using FileOpener = std::function<std::unique_ptr<QIODevice>(const QString& path)>;
// The lines of the preferences file at `path`, opened with `open` (by default a regular file only,
// opened without waiting on it: Fncts::OpenRegularFile) and read by ReadPrefsLines. A path that
// cannot be opened so (a FIFO, a folder, a device) is a read error with no lines.
PrefsLines ReadPrefsFile(const QString& path, const FileOpener& open = {});

// A value read as a decimal number and truncated toward zero: leading blanks, an optional sign,
// digits with an optional fraction and exponent; the rest of the text is ignored. A text with no
// number reads as 0; a number outside the 32-bit range gives none.
std::optional<std::int32_t> NumericValue(QStringView text);
// "True", in any letter case; everything else is False.
bool BooleanValue(QStringView text);
// "yyyy-MM-dd HH:mm:ss" (or the date alone) in local time; none for anything else.
std::optional<QDateTime> SqlDateTimeValue(QStringView text);

// Applies one line to the record; a line without the separator or with an unknown key (keys are
// compared ignoring letter case) changes nothing. The hidden key "Afficher HelpTag" is known too.
void ApplyPrefsLine(PrefsRecord& record, QStringView line);
// The record of a whole file: the defaults, then every line in file order (the last line wins).
PrefsRecord ParsePrefs(const QStringList& lines);

} // namespace prefs
