// Fuzzes the preferences reader from the file on: the bytes are written to a file and read back
// through the program's own file-reading entry. Any bytes give a record, the file gives the lines the
// bytes give, and writing that record and reading it back gives the same record (less what the
// reader never takes back).
#include "preferences/prefs_reader.h"
#include "preferences/prefs_writer.h"

#include <QFile>
#include <QTemporaryDir>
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

// One file for the whole run, rewritten for each input.
QString inputFile() {
    static const QTemporaryDir folder;
    if (!folder.isValid()) __builtin_trap();
    return folder.filePath(QStringLiteral("Tessarune Prefs.txt"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = inputFile();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        __builtin_trap();
    file.close();

    const prefs::PrefsLines read = prefs::ReadPrefsFile(path);
    // The file's lines are the bytes' lines, unless the file is beyond the reader's limits.
    const bool withinLimits = bytes.size() <= prefs::kMaxPrefsLineBytes;
    if (withinLimits && (!read.ok || read.lines != prefs::SplitPrefsLines(bytes))) __builtin_trap();
    const prefs::PrefsRecord record = prefs::ParsePrefs(read.lines);
    const prefs::PrefsRecord again = prefs::ParsePrefs(prefs::SplitPrefsLines(prefs::PrefsText(record)));
    if (!(again == writtenForm(record))) __builtin_trap();
    return 0;
}
