// Localisation: lookups into the text table.
#include "utilities/localisation.h"

namespace Localisation {

QString text(std::size_t index, QStringView /*languageCode*/) {
    // An out-of-range row gives the empty text instead of reading past the table.
    if (index >= kTexts.size()) return {};
    const std::string_view french = kTexts[index].french();
    // The length is passed so the conversion stops exactly at the view's end.
    return QString::fromUtf8(french.data(), static_cast<qsizetype>(french.size()));
}

std::optional<std::size_t> find(std::string_view name) {
    // Only one leading qualifier is stripped: "Localisation.Localisation.Btn_Ok" becomes
    // "Localisation.Btn_Ok", which no row has.
    if (name.starts_with(kQualifier)) name.remove_prefix(kQualifier.size());
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        if (kTexts[i].name == name) return i;
    }
    return std::nullopt;
}

QString text(std::string_view name, QStringView languageCode) {
    const std::optional<std::size_t> index = find(name);
    return index ? text(*index, languageCode) : QString();
}

QString withDisplayLineBreaks(QString text) {
    // CR LF is replaced first; otherwise its CR would become a second LF and double the break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace Localisation
