// Text helpers: fragments, encoding repair, the build description, date copies.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace Fncts {

// Separates the fragments of a multi-part text: an inverted question mark and a percent sign.
inline const QString kFragmentMarker = QStringLiteral("\u00BF%");

// Fragment `part` (counted from 1) of a text split at kFragmentMarker; a text without a marker is
// one fragment, and so is the empty text. Out of range: an internal-error report naming the part
// and the text, then the empty text. Interface thread only (it may show the report).
QString FracTexte(const QString& text, int part);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(QByteArrayView bytes);
// The text of the bytes with every byte that belongs to no well-formed UTF-8 sequence dropped and
// every valid character kept: "caf\xC3\xA9\xFF" gives "café", "\xFF" the empty text. The result
// is always valid, so the repair never fails. Any thread.
QString NettoiBadEncod(QByteArrayView bytes);

// The file-name normalisation hook: returns the text unchanged.
QString NrmStgEnc(const QString& text, std::uint32_t form = 0);

// What this build is: "Linux 64-bit (Qt 6.4.2)".
QString TypeCompil();

// An independent copy of a date-time, or none for none.
std::optional<QDateTime> MemeDate(const std::optional<QDateTime>& date);

} // namespace Fncts
