/*
 * Builds the file's text from a record. PrefsText walks kPrefsKeys in table order and writes, for
 * each key, its text, the separator and valueText's rendering of the field. valueText chooses the
 * form by the field's type as readValue does when reading, so each written value is in a form the
 * reader accepts for that field.
 */
#include "preferences/prefs_writer.h"

#include <type_traits>

namespace prefs {

namespace {

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString boundsText(const WindowBounds& bounds) {
    // {10, 20, 640, 480} gives "10,20,640,480"; the reader takes back only 10 and 20.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(bounds.left)
        .arg(bounds.top)
        .arg(bounds.width)
        .arg(bounds.height);
}

QString savedGameText(const std::optional<QString>& text) {
    // A CR or LF in the path would break the value into lines of its own, so such a path is
    // written as an empty value.
    if (!text || text->contains(u'\n') || text->contains(u'\r')) return {};
    return *text;
}

template <class Key> QString valueText(const PrefsRecord& record, const Key& key) {
    const auto& value = record.*key.field;
    using Field = std::remove_cvref_t<decltype(value)>;
    // The other fields are the uint8_t, uint16_t and int16_t numbers, written in decimal: Transp
    // 195 gives "195".
    if constexpr (std::is_same_v<Field, std::optional<QDateTime>>)
        return value ? SqlDateTimeText(*value) : QString();
    else if constexpr (std::is_same_v<Field, std::optional<QString>>)
        return savedGameText(value);
    else if constexpr (std::is_same_v<Field, bool>)
        return booleanText(value);
    else if constexpr (std::is_same_v<Field, WindowBounds>)
        return boundsText(value);
    else
        return QString::number(value);
}

} // namespace

QString SqlDateTimeText(const QDateTime& dateTime) {
    // The value is turned into local time first, so that it matches SqlDateTimeValue, which reads
    // the text back as local time.
    return dateTime.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss");
}

QByteArray PrefsText(const PrefsRecord& record) {
    QString text;
    ForEachPrefsKey([&](const auto& key) {
        text += QLatin1StringView(key.text.data(), static_cast<qsizetype>(key.text.size()));
        text += QLatin1StringView(kSeparator.data(), static_cast<qsizetype>(kSeparator.size()));
        text += valueText(record, key);
        text += QStringLiteral("\r\n");
    });
    // Keys and separator are ASCII, so only a saved-game path can give multibyte UTF-8.
    return text.toUtf8();
}

} // namespace prefs
