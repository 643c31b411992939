// Reading the preferences file: bytes to lines, lines to a record. No settings, no windows.
#pragma once

#include "preferences/prefs_record.h"

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>

class QIODevice;

namespace prefs {

struct PrefsLines {
    QStringList lines;
    // False when the device failed; `lines` then holds the whole lines read before the failure.
    bool ok = true;
};

// Splits file bytes into lines: a leading UTF-8 byte-order mark is skipped, lines end with LF or
// CR LF (the last one may have no end), and bytes that belong to no well-formed UTF-8 sequence are
// dropped while the good characters around them are kept.
QStringList SplitPrefsLines(QByteArrayView bytes);
// Reads the device to its end, then splits as above.
PrefsLines ReadPrefsLines(QIODevice& device);

// A value read as a decimal number and truncated toward zero: leading blanks, an optional sign,
// digits with an optional fraction and exponent; the rest of the text is ignored. A text with no
// number reads as 0; a number outside the 32-bit range gives none.
std::optional<std::int32_t> NumericValue(QStringView text);
// "True", in any letter case; everything else is False.
bool BooleanValue(QStringView text);
// "yyyy-MM-dd HH:mm:ss" (or the date alone) in local time; none for anything else.
std::optional<QDateTime> SqlDateTimeValue(QStringView text);

// Applies one line to the record; a line without the separator or with an unknown key (keys are
// compared ignoring letter case) changes nothing.
void ApplyPrefsLine(PrefsRecord& record, QStringView line);
// The record of a whole file: the defaults, then every line in file order (the last line wins).
PrefsRecord ParsePrefs(const QStringList& lines);

} // namespace prefs
