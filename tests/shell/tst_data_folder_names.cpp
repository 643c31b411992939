// The names of the files the program reads and writes in its data folder, spelt out. A player's
// files carry them from one version of the game to the next: a name changed by mistake would leave
// the preferences and the kept games of every player behind at the next upgrade. The other tests
// use the program's constants; this one alone says what they must be.
#include "shell/single_instance.h"

#include "platform/testing/test_services.h"
#include "preferences/prefs_record.h"
#include "tests/doubles/seccomp_filter.h"
#include "utilities/app_data_folder.h"
#include "utilities/atomic_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestDataFolderNames : public QObject {
    Q_OBJECT
private slots:
    void names_data();
    void names();
};

namespace {

// What the running copy's claim puts in an empty data folder. The folder is made in the short folder
// the tests share, whose path leaves room for a socket's: the scratch folder lies as deep as the build.
QString claimedFolderEntries() {
    QTemporaryDir folder(platform::testing::sharedTemporaryFolder() + QStringLiteral("/names-XXXXXX"));
    shell::SingleInstance instance;
    if (!folder.isValid() || instance.ClaimIn(folder.path()) != shell::SingleInstance::Claim::First)
        return {};
    return QDir(folder.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name)
        .join('|');
}

// Where the kernel refuses the filter that cuts a write.
const QString kNoFilter = QStringLiteral("no seccomp filter");

// What a write of the preferences killed before its rename leaves beside them, its random part
// written "XXXXXX"; empty when the write left anything else.
QString cutWriteLeftover() {
    QTemporaryDir folder(platform::testing::scratchFolder() + QStringLiteral("/names-XXXXXX"));
    const QString prefs = QDir(folder.path()).filePath(prefs::kPrefsFileName);
    if (!folder.isValid() || !platform::testing::writeFile(prefs, "old\r\n")) return {};
    const seccomp_filter::End cut = seccomp_filter::killedAt(
        seccomp_filter::renames(), [&] { Fncts::WriteFileAtomically(prefs, "new\r\n"); });
    if (cut == seccomp_filter::End::NoFilter) return kNoFilter;
    if (cut != seccomp_filter::End::Killed) return {};
    const QStringList entries = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (entries.size() != 2 || entries.front() != prefs::kPrefsFileName) return {};
    return entries.back().chopped(6) + QStringLiteral("XXXXXX");
}

} // namespace

void TestDataFolderNames::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spelt");
    QTest::addRow("data folder") << Fncts::kDataFolderName << "org.tessarune.Tessarune Datas";
    QTest::addRow("older data folder") << Fncts::kOlderDataFolderName << "Tessarune";
    QTest::addRow("preferences") << prefs::kPrefsFileName << "Tessarune Prefs.txt";
    QTest::addRow("auto-save") << Fncts::kAutoSaveName << "Tessarune SauveAuto.tessarune";
    QTest::addRow("kept game") << Fncts::kKeptGameName << "Tessarune SauveFinSession.tessarune";
    QTest::addRow("kept game, its first name")
        << Fncts::KeptGameName(1) << "Tessarune SauveFinSession.tessarune";
    QTest::addRow("kept game beside an unmovable one")
        << Fncts::KeptGameName(2) << "Tessarune SauveFinSession 2.tessarune";
    QTest::addRow("kept game, its last name")
        << Fncts::KeptGameName(Fncts::kKeptGameNames) << "Tessarune SauveFinSession 1000.tessarune";
    QTest::addRow("unreadable kept game set aside")
        << Fncts::UnreadableKeptGameName(1) << "Tessarune SauveFinSession illisible.tessarune";
    QTest::addRow("set aside, second")
        << Fncts::UnreadableKeptGameName(2) << "Tessarune SauveFinSession illisible 2.tessarune";
    QTest::addRow("set aside, last") << Fncts::UnreadableKeptGameName(Fncts::kUnreadableKeptGameNames)
                                     << "Tessarune SauveFinSession illisible 1000.tessarune";
    QTest::addRow("lock and socket of the running copy")
        << claimedFolderEntries() << "Tessarune.lock|Tessarune.socket";
    // The start-up removes these, and only these: a player's copies have other names.
    QTest::addRow("what a write cut before its rename leaves")
        << cutWriteLeftover() << "Tessarune Prefs.txt.tessarune-tmp-XXXXXX";
}

void TestDataFolderNames::names() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    QFETCH(QString, name);
    QFETCH(QString, spelt);
    if (name == kNoFilter) QSKIP("this kernel refuses a seccomp filter");
    QCOMPARE(name, spelt);
}

QTEST_MAIN(TestDataFolderNames)
#include "tst_data_folder_names.moc"
