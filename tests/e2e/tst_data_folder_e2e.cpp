// The data folder in a data home that other users share: one that another user made first, with a
// link planted at the auto-save file's name and a socket listening for documents, is refused with a
// message that names it, and the program ends having written nothing; one of the player's own that
// others could enter is closed to them, and the game runs as usual. What writes killed half-way left
// there goes at the next start, and nothing else does: never a player's copy of a file.
#include "launcher.h"

#include "platform/testing/test_services.h"
#include "shell/single_instance.h"
#include "tests/doubles/root_only.h"
#include "tests/doubles/seccomp_filter.h"
#include "utilities/app_data_folder.h"
#include "utilities/atomic_file.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every entry of the folder, with its size: what a write would change.
QStringList listing(const QString& folder) {
    QStringList entries;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        entries << entry.fileName() + QLatin1Char(' ') +
                       QString::number(entry.isSymLink() ? -1 : entry.size());
    return entries;
}

int modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

} // namespace

class TestDataFolderE2e : public QObject {
    Q_OBJECT
private slots:
    void othersFolderRefused();
    void playersWiderFolderClosed();
    void leftoversOfCutWritesRemovedAtStart();
};

void TestDataFolderE2e::othersFolderRefused() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    const QString data = launcher.dataFolder();
    QVERIFY(QDir().mkpath(data));
    const QString victim = QFileInfo(data).path() + QStringLiteral("/victim.txt");
    QVERIFY(platform::testing::writeFile(victim, "the player's own file"));
    QVERIFY(QFile::link(victim, launcher.autoSaveFile()));
    QLocalServer theirs;
    QVERIFY(theirs.listen(shell::SingleInstance::SocketPath(data)));
    const QByteArray folder = QFile::encodeName(data);
    QVERIFY(::chmod(folder.constData(), 0777) == 0);
    QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
    const QStringList before = listing(data);

    const QString document = QFileInfo(data).path() + QStringLiteral("/Partie.tessarune");
    auto program = launcher.launch({document});
    QVERIFY(program);
    QCOMPARE(e2e::Launcher::runUntilExit(), 0);

    QCOMPARE(launcher.dialogs.dialogs().size(), 1u);
    const platform::MessageRequest& message = launcher.dialogs.dialogs().front().message;
    QCOMPARE(message.text, Localisation::Txt_DossierAutrui() + QStringLiteral("\n \n") + data);
    QCOMPARE(message.actionCaption, Localisation::Btn_Quit());
    QVERIFY(message.cancelCaption.isEmpty() && message.alternateCaption.isEmpty());
    QCOMPARE(launcher.beeper.count(), 1);
    // Nothing written there or through it, nothing handed to whoever listens, nothing changed.
    QCOMPARE(listing(data), before);
    QCOMPARE(platform::testing::fileContents(victim), QByteArray("the player's own file"));
    QVERIFY(!theirs.waitForNewConnection(0));
    QCOMPARE(modeOf(data), 0777);
    QVERIFY(!Fncts::DossierPref);
    QVERIFY(!Fncts::AinitProg);
    program.reset();
    QVERIFY(::chown(folder.constData(), 0, 0) == 0);
}

void TestDataFolderE2e::playersWiderFolderClosed() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    const QString data = launcher.dataFolder();
    QVERIFY(QDir().mkpath(data));
    QVERIFY(::chmod(QFile::encodeName(data).constData(), 0777) == 0);

    auto program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    QCOMPARE(modeOf(data), 0700);
    QCOMPARE(e2e::Launcher::quitThroughMenu(*program), 0);
    QVERIFY(QFile::exists(launcher.prefsFile()));
    QVERIFY(QFile::exists(launcher.autoSaveFile()));
}

void TestDataFolderE2e::leftoversOfCutWritesRemovedAtStart() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    const QString data = launcher.dataFolder();
    QVERIFY(QDir().mkpath(data));
    const QDir folder(data);
    // A write of the preferences killed before its rename, as a logout's kill may cut it.
    QVERIFY(platform::testing::writeFile(launcher.prefsFile(), "whole\r\n"));
    const seccomp_filter::End cut = seccomp_filter::killedAt(
        seccomp_filter::renames(), [&] { Fncts::WriteFileAtomically(launcher.prefsFile(), "cut\r\n"); });
    if (cut == seccomp_filter::End::NoFilter) QSKIP("this kernel refuses a seccomp filter");
    QVERIFY(cut == seccomp_filter::End::Killed);
    QStringList leftovers;
    for (const QString& name : folder.entryList({QStringLiteral("Tessarune Prefs.txt.*")}, QDir::Files))
        leftovers << folder.filePath(name);
    QCOMPARE(leftovers.size(), 1);
    leftovers << launcher.autoSaveFile() + QStringLiteral(".tessarune-tmp-uAJokW")
              << launcher.keptGameFile() + QStringLiteral(".tessarune-tmp-dpY0Pl")
              << folder.filePath(Fncts::KeptGameName(2) + QStringLiteral(".tessarune-tmp-dpYPPl"));
    for (const QString& path : leftovers.mid(1)) QVERIFY(platform::testing::writeFile(path, "whole\r\n"));
    // A player's copies, under the words people give them, and what a cut write of an earlier version
    // left: nothing of the program's own making can be told from them.
    QStringList players{folder.filePath(QStringLiteral("Ma partie.tessarune.tessarune-tmp-dpYPPl")),
                        launcher.prefsFile() + QStringLiteral(".old"),
                        launcher.prefsFile() + QStringLiteral(".nGBNXu")};
    for (const char* name :
         {"Tessarune Prefs.txt.backup", "Tessarune Prefs.txt.ancien", "Tessarune Prefs.txt.BACKUP",
          "Tessarune SauveAuto.tessarune.sauvee", "Tessarune SauveAuto.tessarune.copies",
          "Tessarune SauveFinSession.tessarune.backup", "Tessarune SauveFinSession 2.tessarune.garder"})
        players << folder.filePath(QString::fromUtf8(name));
    for (const QString& path : players) QVERIFY(platform::testing::writeFile(path, "mine\r\n"));

    auto program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    for (const QString& path : leftovers) QVERIFY2(!QFile::exists(path), qPrintable(path));
    for (const QString& path : players)
        QVERIFY2(platform::testing::fileContents(path) == "mine\r\n", qPrintable(path));
    QCOMPARE(e2e::Launcher::quitThroughMenu(*program), 0);
    for (const QString& path : players)
        QVERIFY2(platform::testing::fileContents(path) == "mine\r\n", qPrintable(path));
}

QTEST_MAIN(TestDataFolderE2e)
#include "tst_data_folder_e2e.moc"
