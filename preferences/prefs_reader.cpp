/*
 * Turns the preferences file's bytes into a PrefsRecord. ReadPrefsFile opens the file,
 * ReadPrefsLines reads it under the byte cap and cuts it back to the whole lines before any fault,
 * and SplitPrefsLines decodes those bytes into lines. ParsePrefs then applies each line through
 * ApplyPrefsLine, which finds the key in kPrefsKeys and lets readValue convert the value by the
 * type of the record's field. NumericValue, BooleanValue and SqlDateTimeValue are the value
 * parsers that readValue and boundsValue share. The record is the only state, so a later line for
 * a key overwrites an earlier one.
 */
#include "preferences/prefs_reader.h"

#include "utilities/regular_file.h"
#include "utilities/text_helpers.h"

#include <QDate>
#include <QIODevice>
#include <charconv>
#include <string>
#include <type_traits>

namespace prefs {

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// The caller has already cut the LF, so only the CR of a CR LF end is left to drop here.
QString lineText(QByteArrayView bytes) {
    if (bytes.endsWith('\r')) bytes.chop(1);
    return Fncts::IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : Fncts::NettoiBadEncod(bytes);
}

// Where the first line longer than kMaxPrefsLineBytes starts (its line end not counted); -1 when
// there is none.
qsizetype firstOverlongLine(QByteArrayView bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        qsizetype length = end - start;
        // The CR is trimmed only before an LF. The length > 0 test keeps bytes[end - 1] from
        // reaching into the previous line's LF: "abc\r\n" measures 3, and an empty line measures
        // 0.
        if (end < bytes.size() && length > 0 && bytes[end - 1] == '\r') --length;
        if (length > kMaxPrefsLineBytes) return start;
        // Past the last LF this moves beyond the bytes and ends the loop.
        start = end + 1;
    }
    return -1;
}

// Going through uint32_t makes the narrowing a plain keep-the-low-bits conversion: 300 as uint8_t
// gives 44, and -1 as uint16_t gives 65535.
template <typename Integer> Integer lowBits(std::int32_t value) {
    return static_cast<Integer>(static_cast<std::uint32_t>(value));
}

std::int16_t lowBitsSigned(std::int32_t value) {
    // 40000 gives 40000 − 65536 = −25536, and 70000 gives 4464.
    return static_cast<std::int16_t>(lowBits<std::uint16_t>(value));
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Copies the digits at `at` into `out`; returns how many there were.
qsizetype takeDigits(QStringView text, qsizetype& at, std::string& out) {
    const qsizetype start = at;
    while (at < text.size() && isDigit(text[at])) out += static_cast<char>(text[at++].unicode());
    return at - start;
}

// Left and top of a window's bounds; none when one of them is beyond the 32-bit range.
std::optional<WindowBounds> boundsValue(QStringView text) {
    const QList<QStringView> fields = text.split(u',');
    const auto left = NumericValue(fields.value(0));
    // A missing top field is an empty view, which NumericValue reads as 0, so "12" gives (12, 0).
    // Width and height keep their defaults of 0.
    const auto top = NumericValue(fields.size() > 1 ? fields[1] : QStringView());
    if (!left || !top) return std::nullopt;
    WindowBounds bounds;
    bounds.left = lowBitsSigned(*left);
    bounds.top = lowBitsSigned(*top);
    return bounds;
}

bool isKey(QStringView text, std::string_view key) {
    return text.compare(QLatin1StringView(key.data(), static_cast<qsizetype>(key.size())),
                        Qt::CaseInsensitive) == 0;
}

// Gives the record the value of one line of the key. Only a value that reads as its field's kind
// changes the record; a number keeps its field's width of low bits.
template <class Key> void readValue(PrefsRecord& record, const Key& key, QStringView value) {
    auto& field = record.*key.field;
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, std::optional<QDateTime>>) {
        // A text that is not a date leaves the field as an earlier line or the default set it.
        if (auto date = SqlDateTimeValue(value)) field = *date;
    } else if constexpr (std::is_same_v<Field, std::optional<QString>>) {
        // Any text replaces the path, an empty one included, so an empty value gives an empty text
        // rather than none.
        field = value.toString();
    } else if constexpr (std::is_same_v<Field, bool>) {
        // Two "AffPref :@: True" lines count 2, which adds 4 to the load code.
        field = BooleanValue(value);
        if (key.rule == ReadRule::CountTrueLines && field) ++record.AffPrefTrueLines;
    } else if constexpr (std::is_same_v<Field, WindowBounds>) {
        if (auto bounds = boundsValue(value)) field = *bounds;
    } else {
        const std::optional<std::int32_t> number = NumericValue(value);
        if (!number) return;
        if (key.rule == ReadRule::HintLevel) {
            // The only value the reader checks: a hint level the program does not have is ignored.
            const std::int16_t level = lowBitsSigned(*number);
            // "65537" keeps its low bits, 1, and is kept as 1; "-1" or "4" is dropped, and the
            // field stays as it was.
            if (level >= 0 && level <= 3) field = static_cast<Field>(level);
            return;
        }
        // Vol "300" is kept as 44 in its uint8_t field.
        field = lowBits<Field>(*number);
    }
}

} // namespace

QStringList SplitPrefsLines(QByteArrayView bytes) {
    // The byte-order mark is skipped only at the very start.
    if (bytes.startsWith(kByteOrderMark)) bytes = bytes.sliced(kByteOrderMark.size());
    QStringList lines;
    // A final LF leaves nothing, so it makes no empty last line: "a\nb\n" gives two lines, while
    // "a\n\nb" gives three.
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0) {
            lines.append(lineText(bytes));
            break;
        }
        lines.append(lineText(bytes.first(end)));
        bytes = bytes.sliced(end + 1);
    }
    return lines;
}

PrefsLines ReadPrefsLines(QIODevice& device) {
    Fncts::CappedRead read = Fncts::ReadAtMost(device, kMaxPrefsFileBytes);
    bool ok = read.end == Fncts::CappedRead::End::Reached;
    // A line cut short by the failure or the cap is not a line that was read.
    if (!ok) read.bytes.truncate(read.bytes.lastIndexOf('\n') + 1);
    if (const qsizetype overlong = firstOverlongLine(read.bytes); overlong >= 0) {
        // Cutting at the start of the overlong line keeps only the lines before it.
        read.bytes.truncate(overlong);
        ok = false;
    }
    return {SplitPrefsLines(read.bytes), ok};
}

PrefsLines ReadPrefsFile(const QString& path, const FileOpener& open) {
    const std::unique_ptr<QIODevice> file = open ? open(path) : Fncts::OpenRegularFile(path);
    // A device that could not be opened is a read error with no lines.
    if (!file) return {{}, false};
    return ReadPrefsLines(*file);
}

std::optional<std::int32_t> NumericValue(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    std::string number;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        // A '+' is dropped because std::from_chars does not accept a leading plus sign.
        if (text[at] == u'-') number += '-';
        ++at;
    }
    qsizetype digits = takeDigits(text, at, number);
    if (at < text.size() && text[at] == u'.') {
        number += '.';
        ++at;
        digits += takeDigits(text, at, number);
    }
    // "", "abc", "-" and "." hold no digit and read as 0 without reaching from_chars.
    if (digits == 0) return 0;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype next = at + 1;
        std::string exponent = "e";
        if (next < text.size() && (text[next] == u'-' || text[next] == u'+')) {
            negativeExponent = text[next] == u'-';
            if (negativeExponent) exponent += '-';
            ++next;
        }
        // An 'e' with no digits after it is not part of the number: "5e" and "5e-" both read as 5.
        if (takeDigits(text, next, exponent) > 0)
            number += exponent;
        else
            negativeExponent = false;
    }
    double value = 0;
    const std::errc error = std::from_chars(number.data(), number.data() + number.size(), value).ec;
    if (error == std::errc::result_out_of_range) {
        // "1e-400" underflows and reads as 0, while "1e400" overflows and gives none.
        if (negativeExponent) return 0; // too small to tell from zero
        return std::nullopt;
    }
    if (error != std::errc()) return 0;
    // The open bounds keep every value whose truncation fits: −2147483648.9 gives INT_MIN,
    // 2147483647.9 gives INT_MAX, and 2147483648 gives none.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::nullopt;
    // The cast truncates toward zero: "-2.7" gives -2.
    return static_cast<std::int32_t>(value);
}

bool BooleanValue(QStringView text) {
    return text.compare(u"True", Qt::CaseInsensitive) == 0;
}

std::optional<QDateTime> SqlDateTimeValue(QStringView text) {
    const QString value = text.toString();
    // The full date-time is tried first. A date alone becomes the start of that day in local time.
    QDateTime dateTime = QDateTime::fromString(value, u"yyyy-MM-dd HH:mm:ss");
    if (!dateTime.isValid()) {
        const QDate date = QDate::fromString(value, u"yyyy-MM-dd");
        if (date.isValid()) dateTime = date.startOfDay();
    }
    if (!dateTime.isValid()) return std::nullopt;
    return dateTime;
}

void ApplyPrefsLine(PrefsRecord& record, QStringView line) {
    const QLatin1StringView separator(kSeparator.data(), static_cast<qsizetype>(kSeparator.size()));
    // Only the first separator splits the line, so the value may itself hold " :@: ".
    const qsizetype split = line.indexOf(separator);
    if (split < 0) return;
    const QStringView key = line.first(split);
    const QStringView value = line.sliced(split + separator.size());
    // AnyPrefsKey stops at the first row whose text matches, so each line feeds at most one field.
    const bool known = AnyPrefsKey([&](const auto& row) {
        if (!isKey(key, row.text)) return false;
        readValue(record, row, value);
        return true;
    });
    // The hidden key is tried only when no table key matched.
    if (!known && isKey(key, kHelpTagKey)) record.AfficherHelpTag = BooleanValue(value);
}

PrefsRecord ParsePrefs(const QStringList& lines) {
    PrefsRecord record;
    for (const QString& line : lines) ApplyPrefsLine(record, line);
    return record;
}

} // namespace prefs
