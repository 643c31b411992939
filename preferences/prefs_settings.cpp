/*
 * Moves values between a PrefsRecord and the Settings record by kPrefsKeys. StoreRecord sends each
 * key's field to the key's `stored` setting, and RecordOfSettings fills a fresh record from each
 * key's `taken` setting. A key whose setting is kWindowValue is skipped at compile time. The store
 * and take overloads choose the conversion by the field's and the setting's types.
 */
#include "preferences/prefs_settings.h"

#include "utilities/file_helpers.h"
#include "utilities/path_text.h"
#include "utilities/settings.h"
#include "utilities/text_helpers.h"

#include <type_traits>

namespace prefs {

namespace {

// A key whose stored or taken member is a WindowValue names no setting.
template <class Key> constexpr bool kInSettings = !std::is_same_v<std::remove_cvref_t<Key>, WindowValue>;

void store(const std::optional<QDateTime>& value, std::optional<QDateTime>& setting) {
    if (value) setting = Fncts::MemeDate(value);
}

void store(const std::optional<QString>& value, std::optional<Fncts::FileItem>& setting) {
    if (value) setting = Fncts::GetFitemAbsPath(*value, true);
}

// Stored as read: the magic-key test, for one, deals with a key it does not know.
template <class Value, class Setting> void store(const Value& value, Setting& setting) {
    setting = value;
}

void take(std::optional<QString>& value, const std::optional<Fncts::FileItem>& setting) {
    // The empty text is written as an empty value and read back as an empty text, not none, so the
    // next StoreRecord passes it to GetFitemAbsPath.
    value = Fncts::PasNil_Existe_Alias(setting, false) ? Fncts::AbsPath_f(*setting, true) : QString();
}

template <class Value, class Setting> void take(Value& value, const Setting& setting) {
    value = setting;
}

} // namespace

void StoreRecord(const PrefsRecord& record, Settings& app) {
    ForEachPrefsKey([&](const auto& key) {
        if constexpr (kInSettings<decltype(key.stored)>) store(record.*key.field, app.*key.stored);
    });
}

PrefsRecord RecordOfSettings(const Settings& app) {
    PrefsRecord record;
    ForEachPrefsKey([&](const auto& key) {
        if constexpr (kInSettings<decltype(key.taken)>) take(record.*key.field, app.*key.taken);
    });
    return record;
}

void ApplyDefaults(Settings& app) {
    // This must come before StoreRecord: a fresh record has no launch date, so store leaves
    // DateDerLaunch as set here, and FichPartie stays untouched for the same reason.
    app.DateDerLaunch = Fncts::MemeDate(app.DateDuJour);
    StoreRecord(PrefsRecord{}, app);
}

} // namespace prefs
