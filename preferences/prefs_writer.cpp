#include "preferences/prefs_writer.h"

namespace prefs {

namespace {

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString boundsText(const WindowBounds& bounds) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(bounds.left)
        .arg(bounds.top)
        .arg(bounds.width)
        .arg(bounds.height);
}

QString savedGameText(const std::optional<QString>& text) {
    if (!text || text->contains(u'\n') || text->contains(u'\r')) return {};
    return *text;
}

QString valueText(const PrefsRecord& record, Key key) {
    switch (key) {
    case Key::DateLaunch:
        return record.DateLaunch ? SqlDateTimeText(*record.DateLaunch) : QString();
    case Key::DejaDonne:
        return booleanText(record.DejaDonne);
    case Key::AutoCheckUpdt:
        return booleanText(record.AutoCheckUpdt);
    case Key::PartieEnCours:
        return savedGameText(record.PartieEnCours);
    case Key::AffPref:
        return booleanText(record.AffPref);
    case Key::TpsCalcul:
        return QString::number(record.TpsCalcul);
    case Key::AffNbDir:
        return booleanText(record.AffNbDir);
    case Key::VolSons:
        return QString::number(record.VolSons);
    case Key::Transp:
        return QString::number(record.Transp);
    case Key::Aide:
        return QString::number(record.Aide);
    case Key::SauvPart:
        return booleanText(record.SauvPart);
    case Key::DiagAlert:
        return booleanText(record.DiagAlert);
    case Key::N_Magic:
        return QString::number(record.N_Magic);
    case Key::FenetreJeu:
        return boundsText(record.FenetreJeu);
    case Key::FenetrePref:
        return boundsText(record.FenetrePref);
    }
    return {};
}

} // namespace

QString SqlDateTimeText(const QDateTime& dateTime) {
    return dateTime.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss");
}

QByteArray PrefsText(const PrefsRecord& record) {
    QString text;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        text += QLatin1StringView(kKeys[i].data(), static_cast<qsizetype>(kKeys[i].size()));
        text += QLatin1StringView(kSeparator.data(), static_cast<qsizetype>(kSeparator.size()));
        text += valueText(record, static_cast<Key>(i));
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace prefs
