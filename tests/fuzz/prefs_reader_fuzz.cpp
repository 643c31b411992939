// Fuzzes the preferences reader: any bytes give a record, and writing that record and reading it
// back gives the same record (less what the reader never takes back).
#include "preferences/prefs_reader.h"
#include "preferences/prefs_writer.h"

#include <cstddef>
#include <cstdint>

namespace {

prefs::PrefsRecord writtenForm(prefs::PrefsRecord record) {
    record.FenetreJeu.width = record.FenetreJeu.height = 0;
    record.FenetrePref.width = record.FenetrePref.height = 0;
    record.AffPrefTrueLines = record.AffPref ? 1 : 0;
    // The writer leaves out a saved-game text that would break the line.
    if (!record.PartieEnCours || record.PartieEnCours->contains(u'\r') ||
        record.PartieEnCours->contains(u'\n'))
        record.PartieEnCours = QString();
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const prefs::PrefsRecord record = prefs::ParsePrefs(prefs::SplitPrefsLines(bytes));
    const prefs::PrefsRecord again = prefs::ParsePrefs(prefs::SplitPrefsLines(prefs::PrefsText(record)));
    if (!(again == writtenForm(record))) __builtin_trap();
    return 0;
}
