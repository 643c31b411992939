/*
 * Text utilities built on Qt strings. The UTF-8 check and the cleaner share one scanner,
 * wellFormedLength, which checks a single sequence from its lead byte and gives its length, or 0.
 * IsValidUtf8 stops at the first 0, while NettoiBadEncod skips that byte and keeps scanning.
 */
#include "utilities/text_helpers.h"

#include "utilities/internal_error.h"

#include <QSysInfo>

namespace Fncts {

QString FracTexte(const QString& text, int part) {
    const QStringList fragments = text.split(kFragmentMarker);
    // Parts count from 1: "a¿%b" splits into two fragments, so part 2 returns "b" and part 3 shows
    // an error report.
    if (part >= 1 && part <= fragments.size()) return fragments.at(part - 1);
    showInternalError(internalErrorHeadLine(
        {QStringLiteral("FracTexte. Partie = ") + QString::number(part), QStringLiteral(" "), text}));
    return {};
}

namespace {

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when there is none.
qsizetype wellFormedLength(QByteArrayView bytes, qsizetype at) {
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(at);
    if (lead <= 0x7F) return 1;
    qsizetype length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    // The leads C0, C1 and F5 to FF never start a sequence, and neither does a lone continuation
    // byte from 80 to BF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // For these leads only the second byte's range narrows: E0 80 80 would be an overlong form
        // of a character below U+0800, so E0 needs A0 or more.
        if (lead == 0xE0)
            secondLow = 0xA0; // overlong
        else if (lead == 0xED)
            secondHigh = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90; // overlong
        else if (lead == 0xF4)
            secondHigh = 0x8F; // past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes counts as malformed, rather than being read past
    // that end.
    if (at + length > bytes.size()) return 0;
    const unsigned char second = byteAt(at + 1);
    if (second < secondLow || second > secondHigh) return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(byteAt(at + i))) return 0;
    return length;
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = wellFormedLength(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

QString NettoiBadEncod(QByteArrayView bytes) {
    QByteArray kept;
    kept.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = wellFormedLength(bytes, at);
        if (length == 0) {
            ++at; // a byte of no well-formed sequence: dropped, and the next byte gets its chance
            continue;
        }
        kept.append(bytes.sliced(at, length));
        at += length;
    }
    return QString::fromUtf8(kept);
}

QString NrmStgEnc(const QString& text, std::uint32_t /*form*/) {
    return text;
}

QString TypeCompil() {
    // QSysInfo::WordSize is the pointer width of this build, not of the running system.
    const QString bits = QSysInfo::WordSize == 64 ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit");
    return QStringLiteral("Linux") + bits + QStringLiteral(" (Qt ") + QString::fromLatin1(qVersion()) +
           QStringLiteral(")");
}

std::optional<QDateTime> MemeDate(const std::optional<QDateTime>& date) {
    if (!date) return std::nullopt;
    return QDateTime(*date);
}

} // namespace Fncts
