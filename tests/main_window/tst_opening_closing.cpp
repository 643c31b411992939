// Start-up and shutdown: what the opening sets up for each preferences load code and restored game,
// the daily update request, the close guard, the auto-save and the unsaved-game prompt, the validated
// quit, a quit from the system, the end of the session, a display that goes away, and the report box
// of the workers.
#include "boards.h"
#include "window_fixture.h"

#include "main_window/worker_host.h"
#include "platform/session_end.h"
#include "platform/testing/test_services.h"
#include "utilities/app_data_folder.h"
#include "utilities/module_values.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <unistd.h>

class TestOpeningClosing : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<WindowFixture>(); }
    void cleanup() { fixture_.reset(); }

    void firstLaunch();
    void loadCodes_data();
    void loadCodes();
    void restoredGame_data();
    void restoredGame();
    void autoSaveFileIgnoredWithoutAutoSave();
    void keptGameRestored_data();
    void keptGameRestored();
    void dailyUpdateRequest_data();
    void dailyUpdateRequest();
    void closeGuard_data();
    void closeGuard();
    void closeSequence_data();
    void closeSequence();
    void secondCloseAfterValidationIsReported();
    void systemQuitBecomesTheWindowsClose();
    void sessionEndStopsWhatTheCloseRefuses_data();
    void sessionEndStopsWhatTheCloseRefuses();
    void sessionEndKeepsTheGame_data();
    void sessionEndKeepsTheGame();
    void sessionEndKeepsTheGameBesideAnUnmovableOne_data();
    void sessionEndKeepsTheGameBesideAnUnmovableOne();
    void gameKeptBesideAnUnreadableOneComesBack();
    void sessionEndWaits_data();
    void sessionEndWaits();
    void displayLost_data();
    void displayLost();
    void workerReportsNeverStack();
    void keptGamesTriedInTheirNamesOrder();
    void keptGameFoundWhateverItsCase_data();
    void keptGameFoundWhateverItsCase();

private:
    void startWork(bool searching, int hintLevel, bool idle);
    QString writeAutoSaveFile() { return writeDataFile(Fncts::kAutoSaveName); }
    QString writeDataFile(const QString& name);
    std::unique_ptr<WindowFixture> fixture_;
};

void TestOpeningClosing::firstLaunch() {
    WindowFixture& f = *fixture_;
    f.window->Event_Opening();
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.window->Jeu().Mode(), 3);
    QCOMPARE(static_cast<int>(f.window->Jeu().Nombre()), 0);
    QVERIFY(!f.app->ModifPartie);
    QVERIFY(!Fncts::DrapMenu);
    QVERIFY(f.window->findChild<QTimer*>(QStringLiteral("TimerFinWMOpen"))->isActive());
    f.open();
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.calls.abouts, std::vector<bool>{false});
    QCOMPARE(f.calls.updateRequests, 0);
    QCOMPARE(f.calls.pendingDocuments, 1);
    QCOMPARE(f.calls.prefsShown, 0);
    QVERIFY(Fncts::AinitProg);
    QVERIFY(Fncts::AlertVerAjour);
    QVERIFY(Fncts::DossierPref && Fncts::DossierPref->isFolder());
    QCOMPARE(f.app->EcrFdpi, std::int8_t{1});
    QCOMPARE(f.window->PublishedBoard().size(), QSize(331, 331));
    QVERIFY(!f.app->DrapOkQuit);
}

void TestOpeningClosing::loadCodes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("donated");
    QTest::addColumn<bool>("prefsShown");
    QTest::addColumn<QList<bool>>("abouts");
    QTest::addRow("0, no donation: reminder") << 0 << false << false << QList<bool>{true};
    QTest::addRow("0, donated: no About") << 0 << true << false << QList<bool>{};
    QTest::addRow("1: plain About") << 1 << true << false << QList<bool>{false};
    QTest::addRow("2, no donation: preferences and reminder") << 2 << false << true << QList<bool>{true};
    QTest::addRow("2, donated: preferences only") << 2 << true << true << QList<bool>{};
    QTest::addRow("3: preferences and plain About") << 3 << true << true << QList<bool>{false};
}

void TestOpeningClosing::loadCodes() {
    QFETCH(int, code);
    QFETCH(bool, donated);
    QFETCH(bool, prefsShown);
    QFETCH(QList<bool>, abouts);
    fixture_->prefs = [&](Settings& app) {
        app.DejaDonne = donated;
        return static_cast<std::int8_t>(code);
    };
    QSignalSpy mark(fixture_->window.get(), &WinMain::prefsMarkChanged);
    fixture_->open();
    QCOMPARE(fixture_->calls.prefsShown, prefsShown ? 1 : 0);
    QCOMPARE(mark.count(), prefsShown ? 1 : 0);
    QCOMPARE(QList<bool>(fixture_->calls.abouts.begin(), fixture_->calls.abouts.end()), abouts);
}

QString TestOpeningClosing::writeDataFile(const QString& name) {
    const QString folder =
        fixture_->doubles->folders.applicationData_ + QStringLiteral("/org.tessarune.Tessarune Datas");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("3\r\n");
    return path;
}

void TestOpeningClosing::restoredGame_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("caseDepart");
    QTest::addColumn<bool>("modified");
    QTest::addRow("empty") << boards::kEmpty << 15 << false;
    QTest::addRow("started") << boards::kTwenty << 15 << true;
    QTest::addRow("complete") << boards::kTour << 15 << false;
    QTest::addRow("complete with a pending whole-board search") << boards::kTour << 3 << true;
}

void TestOpeningClosing::restoredGame() {
    QFETCH(QString, board);
    QFETCH(int, caseDepart);
    QFETCH(bool, modified);
    const QString path = writeAutoSaveFile();
    fixture_->prefs = [](Settings& app) {
        app.SauvPart = true;
        app.DejaDonne = true;
        return std::int8_t{0};
    };
    QString loadedFrom;
    std::optional<engine::SavedGame> game = WindowFixture::gameOf(boards::kKnight6, board.toStdString());
    QVERIFY(game);
    game->caseDepart = static_cast<std::int16_t>(caseDepart);
    fixture_->charger = [&](const QString& file) {
        // As the saved-game layer loads a file.
        loadedFrom = file;
        fixture_->window->ChgtModeJeu(game->mode);
        return fixture_->window->RestoreGame(*game);
    };
    fixture_->window->Event_Opening();
    QCOMPARE(loadedFrom, path);
    QCOMPARE(fixture_->app->ModifPartie.load(), modified);
}

void TestOpeningClosing::autoSaveFileIgnoredWithoutAutoSave() {
    writeAutoSaveFile();
    bool loaded = false;
    fixture_->charger = [&](const QString&) { return loaded = true; };
    fixture_->window->Event_Opening();
    QVERIFY(!loaded);
    QCOMPARE(fixture_->window->Jeu().Mode(), 3);
}

void TestOpeningClosing::keptGameRestored_data() {
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("keptReadable");
    QTest::addColumn<bool>("secondKept"); // a readable game kept under the second name as well
    QTest::addColumn<QStringList>("reads");
    QTest::addRow("auto-save off") << false << true << false << QStringList{Fncts::kKeptGameName};
    QTest::addRow("auto-save on: the kept game is the newer")
        << true << true << false << QStringList{Fncts::kKeptGameName};
    QTest::addRow("kept game unreadable: the auto-save next")
        << true << false << false << QStringList{Fncts::kKeptGameName, Fncts::kAutoSaveName};
    QTest::addRow("kept game unreadable, auto-save off: a new game")
        << false << false << false << QStringList{Fncts::kKeptGameName};
    QTest::addRow("two kept games: the first one")
        << false << true << true << QStringList{Fncts::kKeptGameName};
}

void TestOpeningClosing::keptGameRestored() {
    QFETCH(bool, autoSave);
    QFETCH(bool, keptReadable);
    QFETCH(bool, secondKept);
    QFETCH(QStringList, reads);
    const QString kept = writeDataFile(Fncts::kKeptGameName);
    const QString second = secondKept ? writeDataFile(Fncts::KeptGameName(2)) : QString();
    writeAutoSaveFile();
    fixture_->prefs = [&](Settings& app) {
        app.SauvPart = autoSave;
        app.DejaDonne = true;
        return std::int8_t{0};
    };
    QStringList read;
    fixture_->charger = [&](const QString& file) {
        read << QFileInfo(file).fileName();
        // An empty board: restored from the auto-save file it would count as saved.
        fixture_->window->ChgtModeJeu(boards::kKnight6);
        return file != kept || keptReadable;
    };
    fixture_->window->Event_Opening();
    QCOMPARE(read, reads);
    // Restored still unsaved; the file stays until a close has dealt with the game.
    QVERIFY(QFile::exists(kept));
    QCOMPARE(fixture_->app->ModifPartie.load(), keptReadable);

    // The close deals with the game on the board; a kept game that was never shown stays as it was.
    QTRY_VERIFY(Fncts::AinitProg);
    QVERIFY(fixture_->waitIdle());
    QVERIFY(!fixture_->window->close());
    QVERIFY(fixture_->app->DrapOkQuit);
    QCOMPARE(QFile::exists(kept), !keptReadable);
    if (!keptReadable) QCOMPARE(platform::testing::fileContents(kept), QByteArray("3\r\n"));
    if (secondKept) QCOMPARE(platform::testing::fileContents(second), QByteArray("3\r\n"));
}

void TestOpeningClosing::dailyUpdateRequest_data() {
    QTest::addColumn<bool>("autoCheck");
    QTest::addColumn<QDateTime>("today");
    QTest::addColumn<QDateTime>("lastLaunch");
    QTest::addColumn<int>("requests");
    // Paris time: local midnight and UTC midnight are an hour apart, so a rule on UTC days fails
    // the two rows that straddle them.
    qputenv("TZ", "Europe/Paris");
    auto local = [](int day, int hour, int minute) {
        return QDateTime(QDate(2025, 1, day), QTime(hour, minute), Qt::LocalTime);
    };
    QVERIFY(local(15, 12, 0).offsetFromUtc() != 0);
    QTest::addRow("on, launched yesterday") << true << local(15, 12, 0) << local(14, 12, 0) << 1;
    QTest::addRow("on, launched today") << true << local(15, 12, 0) << local(15, 8, 0) << 0;
    QTest::addRow("on, last launch in the future") << true << local(15, 12, 0) << local(17, 12, 0) << 0;
    QTest::addRow("off, launched yesterday") << false << local(15, 12, 0) << local(14, 12, 0) << 0;
    QTest::addRow("on, local midnight inside one UTC day")
        << true << local(15, 0, 30) << local(14, 23, 30) << 1;
    QTest::addRow("on, one local day across the UTC midnight")
        << true << local(15, 23, 30) << local(15, 0, 30) << 0;
}

void TestOpeningClosing::dailyUpdateRequest() {
    QFETCH(bool, autoCheck);
    QFETCH(QDateTime, today);
    QFETCH(QDateTime, lastLaunch);
    QFETCH(int, requests);
    fixture_->prefs = [&](Settings& app) {
        // As if the program had been launched at `today`.
        app.DateDuJour = today;
        app.AutoCheckUpdt = autoCheck;
        app.DateDerLaunch = lastLaunch;
        return std::int8_t{0};
    };
    fixture_->open();
    QCOMPARE(fixture_->calls.updateRequests, requests);
    QCOMPARE(Fncts::AlertVerAjour, requests == 0);
}

void TestOpeningClosing::closeGuard_data() {
    QTest::addColumn<bool>("searching");
    QTest::addColumn<int>("hintLevel");
    QTest::addColumn<bool>("idle");
    QTest::addRow("a search runs") << true << -1 << true;
    QTest::addRow("a hint display runs") << false << 1 << true;
    QTest::addRow("the interface is busy") << false << -1 << false;
}

// Starts what a row names: a real whole-board search of the empty board, which runs far longer than a
// test, or a real board display, which runs until the event loop publishes its picture.
void TestOpeningClosing::startWork(bool searching, int hintLevel, bool idle) {
    WinMain& window = *fixture_->window;
    if (searching) window.L_ThreadAutoCherch(true);
    if (hintLevel >= 0) window.L_ThreadAffCarre(hintLevel, true);
    if (!idle) Fncts::DrapMenu = false;
    QCOMPARE(window.RechEnCours(), searching);
    QCOMPARE(int(window.Control().ThrAffParam.load()), hintLevel);
    QCOMPARE(window.ThreadAutoCherchState() != platform::ThreadState::NotRunning, searching);
    QCOMPARE(window.ThreadAffCarreState() != platform::ThreadState::NotRunning, hintLevel >= 0);
}

void TestOpeningClosing::closeGuard() {
    QFETCH(bool, searching);
    QFETCH(int, hintLevel);
    QFETCH(bool, idle);
    fixture_->open();
    WinMain& window = *fixture_->window;
    fixture_->doubles->beeper.reset();
    startWork(searching, hintLevel, idle);
    if (QTest::currentTestFailed()) return;

    QVERIFY(!window.close());
    QCOMPARE(fixture_->doubles->beeper.count(), 1);
    QVERIFY(!fixture_->app->DrapOkQuit);
    QVERIFY(fixture_->calls.prompts.empty());
    QCOMPARE(fixture_->calls.prefsSaved, 0);
    if (searching) window.L_ThreadAutoCherch(false);
    if (!idle) Fncts::DrapMenu = true;
    QVERIFY(fixture_->waitIdle());
}

void TestOpeningClosing::closeSequence_data() {
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("alerts");
    QTest::addColumn<bool>("promptDrops");
    QTest::addColumn<int>("autoSaves");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("validated");
    QTest::addRow("auto-save: no prompt") << true << true << true << false << 1 << false << true;
    QTest::addRow("failed auto-save: the prompt still guards the game")
        << true << false << true << false << 1 << true << true;
    QTest::addRow("no auto-save, alerts on: asked") << false << true << true << false << 0 << true << true;
    QTest::addRow("asked and cancelled: stays open") << false << true << true << true << 0 << true << false;
    QTest::addRow("alerts off: not asked") << false << true << false << false << 0 << false << true;
}

void TestOpeningClosing::closeSequence() {
    QFETCH(bool, autoSave);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, alerts);
    QFETCH(bool, promptDrops);
    QFETCH(int, autoSaves);
    QFETCH(bool, asked);
    QFETCH(bool, validated);
    fixture_->prefs = [&](Settings& app) {
        app.SauvPart = autoSave;
        app.DiagAlert = alerts;
        return std::int8_t{0};
    };
    fixture_->saveSucceeds = saveSucceeds;
    fixture_->promptDrops = promptDrops;
    fixture_->open();
    fixture_->click(2, 2);
    QVERIFY(fixture_->waitIdle());
    QVERIFY(fixture_->app->ModifPartie);

    QVERIFY(!fixture_->window->close());
    QCOMPARE(static_cast<int>(fixture_->calls.autoSaves.size()), autoSaves);
    QCOMPARE(fixture_->calls.prompts.size(), std::size_t{1});
    QCOMPARE(fixture_->calls.prompts[0], asked);
    QCOMPARE(fixture_->app->DrapOkQuit, validated);
    QCOMPARE(fixture_->calls.prefsSaved, validated ? 1 : 0);
    QCOMPARE(Fncts::AinitProg, !validated);
    QCOMPARE(bool(Fncts::DrapMenu), !validated);
    auto* quit = fixture_->window->findChild<QTimer*>(QStringLiteral("TimerQuit"));
    QCOMPARE(quit->isActive(), validated);
    if (!validated) {
        // A later close writes the preferences once.
        fixture_->promptDrops = false;
        QVERIFY(!fixture_->window->close());
        QVERIFY(fixture_->app->DrapOkQuit);
        QCOMPARE(fixture_->calls.prefsSaved, 1);
    }
}

void TestOpeningClosing::secondCloseAfterValidationIsReported() {
    fixture_->open();
    QVERIFY(!fixture_->window->close());
    QVERIFY(fixture_->app->DrapOkQuit);
    QVERIFY(fixture_->window->close());
    QCOMPARE(
        fixture_->doubles->dialogs.plainTexts(),
        std::vector<QString>{"Error ! Please contact the authors.\nThe application should be quitting!"});
    QCOMPARE(fixture_->calls.prefsSaved, 1);
}

void TestOpeningClosing::systemQuitBecomesTheWindowsClose() {
    fixture_->open();
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    QVERIFY(!fixture_->app->DrapOkQuit);
    auto* timer = fixture_->window->findChild<QTimer*>(QStringLiteral("TimerQuit"));
    QVERIFY(timer->isActive());
    // 10 ms later the refused quit comes back as the window's own close, which is validated.
    QTRY_VERIFY(fixture_->app->DrapOkQuit);
    QCOMPARE(fixture_->calls.prefsSaved, 1);
    QCOMPARE(fixture_->calls.prompts.size(), std::size_t{1});
}

void TestOpeningClosing::sessionEndStopsWhatTheCloseRefuses_data() {
    closeGuard_data();
}

void TestOpeningClosing::sessionEndStopsWhatTheCloseRefuses() {
    QFETCH(bool, searching);
    QFETCH(int, hintLevel);
    QFETCH(bool, idle);
    fixture_->open();
    WinMain& window = *fixture_->window;
    fixture_->doubles->beeper.reset();
    startWork(searching, hintLevel, idle);
    if (QTest::currentTestFailed()) return;

    platform::SessionEnd::instance().begin();
    // The close that TimerQuit brings 10 ms later, made at once: with the event loop in between, a
    // board display would end by itself first.
    QVERIFY(!window.close());
    QVERIFY(fixture_->app->DrapOkQuit);
    QCOMPARE(fixture_->doubles->beeper.count(), 0);
    QVERIFY(!window.RechEnCours());
    QCOMPARE(window.ThreadAutoCherchState(), platform::ThreadState::NotRunning);
    QCOMPARE(window.ThreadAffCarreState(), platform::ThreadState::NotRunning);
    QCOMPARE(int(window.Control().ThrAffParam.load()), -1);
    if (searching) QVERIFY(window.Jeu().CaseDepart() < engine::kNoWholeBoardSearch);
    QCOMPARE(fixture_->calls.prefsSaved, 1);
}

void TestOpeningClosing::sessionEndKeepsTheGame_data() {
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("alerts");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<bool>("unreadableKept"); // an unreadable kept game is there from the opening
    QTest::addRow("auto-save: nothing more")
        << true << true << true << QStringList{Fncts::kAutoSaveName} << false;
    QTest::addRow("failed auto-save: kept as well")
        << true << false << true << QStringList{Fncts::kAutoSaveName, Fncts::kKeptGameName} << false;
    QTest::addRow("no auto-save, alerts on: kept, nobody asked")
        << false << true << true << QStringList{Fncts::kKeptGameName} << false;
    QTest::addRow("alerts off: not kept, as by any close")
        << false << true << false << QStringList{} << false;
    QTest::addRow("an unreadable kept game is set aside first")
        << false << true << true << QStringList{Fncts::kKeptGameName} << true;
    QTest::addRow("an unreadable kept game stays when nothing is kept")
        << true << true << true << QStringList{Fncts::kAutoSaveName} << true;
}

void TestOpeningClosing::sessionEndKeepsTheGame() {
    QFETCH(bool, autoSave);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, alerts);
    QFETCH(QStringList, writes);
    QFETCH(bool, unreadableKept);
    const QString kept = unreadableKept ? writeDataFile(Fncts::kKeptGameName) : QString();
    fixture_->prefs = [&](Settings& app) {
        app.SauvPart = autoSave;
        app.DiagAlert = alerts;
        return std::int8_t{0};
    };
    fixture_->saveSucceeds = saveSucceeds;
    fixture_->open();
    fixture_->click(2, 2);
    QVERIFY(fixture_->waitIdle());
    QVERIFY(fixture_->app->ModifPartie);

    platform::SessionEnd::instance().begin();
    QTRY_VERIFY_WITH_TIMEOUT(fixture_->app->DrapOkQuit, 3000);
    QStringList written;
    for (const QString& path : fixture_->calls.autoSaves) written << QFileInfo(path).fileName();
    QCOMPARE(written, writes);
    QVERIFY(fixture_->calls.prompts.empty());
    QCOMPARE(fixture_->calls.prefsSaved, 1);
    if (unreadableKept) {
        // Whole under a name of its own, or where it was; this double writes nothing there.
        const bool setAside = writes.contains(Fncts::kKeptGameName);
        const QString aside = QFileInfo(kept).dir().filePath(Fncts::UnreadableKeptGameName(1));
        QCOMPARE(QFile::exists(kept), !setAside);
        QCOMPARE(platform::testing::fileContents(setAside ? aside : kept), QByteArray("3\r\n"));
    }
}

void TestOpeningClosing::sessionEndKeepsTheGameBesideAnUnmovableOne_data() {
    QTest::addColumn<int>("asideTaken");  // the first n set-aside names hold earlier files
    QTest::addColumn<int>("besideTaken"); // the first n later kept-game names hold unreadable files
    QTest::addColumn<bool>("renameRefused");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("setAsideAs"); // empty: the unreadable one stays where it is
    const int all = Fncts::kUnreadableKeptGameNames;
    QTest::addRow("the last set-aside name free: set aside")
        << all - 1 << 0 << false << QStringList{Fncts::KeptGameName(1)} << Fncts::UnreadableKeptGameName(all);
    QTest::addRow("every set-aside name taken: kept under the second name")
        << all << 0 << false << QStringList{Fncts::KeptGameName(2)} << QString();
    QTest::addRow("the second name taken too: the third")
        << all << 1 << false << QStringList{Fncts::KeptGameName(3)} << QString();
    QTest::addRow("the rename refused: kept under the second name")
        << 0 << 0 << true << QStringList{Fncts::KeptGameName(2)} << QString();
    QTest::addRow("every name taken: nothing written over anything")
        << all << Fncts::kKeptGameNames - 1 << false << QStringList{} << QString();
}

// An unreadable kept game is there from the opening and the session ends with another to keep; the
// unreadable one cannot always take a set-aside name. Nothing there is ever replaced.
void TestOpeningClosing::sessionEndKeepsTheGameBesideAnUnmovableOne() {
    QFETCH(int, asideTaken);
    QFETCH(int, besideTaken);
    QFETCH(bool, renameRefused);
    QFETCH(QStringList, writes);
    QFETCH(QString, setAsideAs);
    if (renameRefused) {
        // The kernel refuses a path of PATH_MAX bytes or more: the data folder is deep enough that the
        // kept game's path fits and its set-aside name's does not.
        constexpr int kPathMax = 4096;
        QString data = fixture_->doubles->folders.applicationData_;
        const int folderLength = kPathMax - int(("/" + Fncts::UnreadableKeptGameName(1)).size());
        const int wanted = folderLength - int(("/" + Fncts::kDataFolderName).size());
        while (data.size() < wanted)
            data += QLatin1Char('/') +
                    QString(std::min<qsizetype>(200, wanted - data.size() - 1), QLatin1Char('x'));
        QCOMPARE(data.size(), wanted);
        fixture_->doubles->folders.applicationData_ = data;
    }
    const QString kept = writeDataFile(Fncts::kKeptGameName);
    const QDir folder = QFileInfo(kept).dir();
    for (int n = 1; n <= asideTaken; ++n) writeDataFile(Fncts::UnreadableKeptGameName(n));
    for (int n = 2; n <= besideTaken + 1; ++n) writeDataFile(Fncts::KeptGameName(n));
    const QStringList before = folder.entryList(QDir::Files, QDir::Name);
    fixture_->prefs = [](Settings& app) {
        app.DiagAlert = true;
        return std::int8_t{0};
    };
    fixture_->open();
    fixture_->click(2, 2);
    QVERIFY(fixture_->waitIdle());
    QVERIFY(fixture_->app->ModifPartie);

    platform::SessionEnd::instance().begin();
    QTRY_VERIFY_WITH_TIMEOUT(fixture_->app->DrapOkQuit, 3000);
    QStringList written;
    for (const QString& path : fixture_->calls.autoSaves) {
        QCOMPARE(QFileInfo(path).path(), folder.path());
        written << QFileInfo(path).fileName();
    }
    QCOMPARE(written, writes);
    // This double writes nothing: the folder holds what it held, the unreadable game renamed at most.
    QStringList after = before;
    if (!setAsideAs.isEmpty()) {
        after.removeOne(Fncts::kKeptGameName);
        after << setAsideAs;
        after.sort();
    }
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), after);
    QCOMPARE(platform::testing::fileContents(setAsideAs.isEmpty() ? kept : folder.filePath(setAsideAs)),
             QByteArray("3\r\n"));
}

// The next opening finds the game kept beside the unreadable one, after trying that one, and a close
// that deals with the game removes the file it came from only.
void TestOpeningClosing::gameKeptBesideAnUnreadableOneComesBack() {
    const QString unreadable = writeDataFile(Fncts::kKeptGameName);
    const QString beside = writeDataFile(Fncts::KeptGameName(2));
    fixture_->prefs = [](Settings& app) {
        app.DiagAlert = true;
        app.DejaDonne = true;
        return std::int8_t{0};
    };
    QStringList read;
    fixture_->charger = [&](const QString& file) {
        read << QFileInfo(file).fileName();
        fixture_->window->ChgtModeJeu(boards::kKnight6);
        return file == beside;
    };
    fixture_->window->Event_Opening();
    QCOMPARE(read, (QStringList{Fncts::kKeptGameName, Fncts::KeptGameName(2)}));
    QVERIFY(fixture_->app->ModifPartie);

    QTRY_VERIFY(Fncts::AinitProg);
    QVERIFY(fixture_->waitIdle());
    QVERIFY(!fixture_->window->close());
    QVERIFY(fixture_->app->DrapOkQuit);
    QVERIFY(!QFile::exists(beside));
    QCOMPARE(platform::testing::fileContents(unreadable), QByteArray("3\r\n"));
}

void TestOpeningClosing::sessionEndWaits_data() {
    QTest::addColumn<bool>("modalOpen");
    QTest::addRow("for a dismissed modal window to return") << true;
    QTest::addRow("for the opening to end") << false;
}

void TestOpeningClosing::sessionEndWaits() {
    QFETCH(bool, modalOpen);
    std::unique_ptr<platform::ModalScope> modal;
    if (modalOpen) {
        fixture_->open();
        modal = std::make_unique<platform::ModalScope>();
    } else {
        fixture_->window->Event_Opening();
    }
    platform::SessionEnd::instance().begin();
    QVERIFY(!fixture_->window->close());
    QVERIFY(!fixture_->app->DrapOkQuit);
    QCOMPARE(fixture_->calls.prefsSaved, 0);

    modal.reset();
    QTRY_VERIFY_WITH_TIMEOUT(fixture_->app->DrapOkQuit, 3000);
    // The opening's end ran first: start-up had finished, so the preferences were written.
    QCOMPARE(fixture_->calls.prefsSaved, 1);
    QVERIFY(fixture_->window->isVisible());
}

void TestOpeningClosing::displayLost_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("searching");
    QTest::addColumn<int>("hintLevel");
    QTest::addColumn<int>("autoSaves");
    QTest::addColumn<int>("prefsSaved");
    QTest::addRow("a search runs") << "playing" << true << -1 << 1 << 1;
    QTest::addRow("a board display runs") << "playing" << false << 1 << 1 << 1;
    QTest::addRow("the opening's end still to come") << "opening" << false << -1 << 1 << 1;
    QTest::addRow("after a validated close: nothing more") << "closed" << false << -1 << 1 << 1;
    QTest::addRow("before the preferences were read: nothing") << "unopened" << false << -1 << 0 << 0;
}

// The process ends as soon as the window returns: no event is processed in between, so what is kept is
// kept at once, and no worker is left running.
void TestOpeningClosing::displayLost() {
    QFETCH(QString, moment);
    QFETCH(bool, searching);
    QFETCH(int, hintLevel);
    QFETCH(int, autoSaves);
    QFETCH(int, prefsSaved);
    fixture_->prefs = [](Settings& app) {
        app.SauvPart = true;
        return std::int8_t{0};
    };
    WinMain& window = *fixture_->window;
    if (moment == QLatin1String("opening")) window.Event_Opening();
    if (moment == QLatin1String("playing") || moment == QLatin1String("closed")) fixture_->open();
    if (moment == QLatin1String("closed")) QVERIFY(!window.close() && fixture_->app->DrapOkQuit);
    startWork(searching, hintLevel, true);
    if (QTest::currentTestFailed()) return;

    const std::size_t asked = fixture_->calls.prompts.size();
    platform::SessionEnd::instance().loseDisplay();
    window.Event_DisplayLost();
    QCOMPARE(window.ThreadAutoCherchState(), platform::ThreadState::NotRunning);
    QCOMPARE(window.ThreadAffCarreState(), platform::ThreadState::NotRunning);
    QCOMPARE(static_cast<int>(fixture_->calls.autoSaves.size()), autoSaves);
    QCOMPARE(fixture_->calls.prefsSaved, prefsSaved);
    QCOMPARE(fixture_->calls.prompts.size(), asked);
    QVERIFY(fixture_->app->DrapOkQuit);
}

void TestOpeningClosing::workerReportsNeverStack() {
    fixture_->open();
    platform::HandOffGate gate;
    platform::WorkerThread thread(gate);
    WorkerHost host(*fixture_->window, thread);
    auto* timer = fixture_->window->findChild<QTimer*>(QStringLiteral("TimerDebug"));
    int open = 0;
    int mostOpen = 0;
    bool third = false;
    fixture_->doubles->dialogs.onShow = [&](const platform::testing::RecordedDialog&) {
        mostOpen = std::max(mostOpen, ++open);
        if (!third) {
            // A report that comes while the box is open waits for it to close: its timer fires now.
            third = true;
            QSignalSpy fired(timer, &QTimer::timeout);
            host.internalError("third");
            QVERIFY2(fired.wait(5000), "the third report never reached the window");
        }
        --open;
    };
    host.internalError("first");
    host.internalError("second");
    QTRY_COMPARE(fixture_->doubles->dialogs.plainTexts().size(), std::size_t{2});
    // No report is left waiting for a box of its own.
    QVERIFY(!timer->isActive());
    QCOMPARE(fixture_->doubles->dialogs.plainTexts(), (std::vector<QString>{"second", "third"}));
    QCOMPARE(mostOpen, 1);
}

// The opening reads the data folder once and tries the kept-game names found there in their own order,
// whatever order the folder lists them in ("… 10" after "… 9"), and whatever holds them: a folder or
// a link to a file is tried as a file is, a link that leads nowhere is not.
void TestOpeningClosing::keptGamesTriedInTheirNamesOrder() {
    const QDir folder = QFileInfo(writeDataFile(Fncts::KeptGameName(10))).dir();
    writeDataFile(Fncts::KeptGameName(9));
    writeDataFile(Fncts::KeptGameName(2));
    QVERIFY(folder.mkdir(Fncts::KeptGameName(1)));
    QVERIFY(QFile::link(writeDataFile(QStringLiteral("Partie.tessarune")),
                        folder.filePath(Fncts::KeptGameName(3))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("partie")), folder.filePath(Fncts::KeptGameName(4))));
    fixture_->prefs = [](Settings& app) {
        app.SauvPart = false;
        app.DejaDonne = true;
        return std::int8_t{0};
    };
    QStringList read;
    fixture_->charger = [&](const QString& file) {
        read << QFileInfo(file).fileName();
        return false;
    };
    fixture_->window->Event_Opening();
    QCOMPARE(read, (QStringList{Fncts::KeptGameName(1), Fncts::KeptGameName(2), Fncts::KeptGameName(3),
                                Fncts::KeptGameName(9), Fncts::KeptGameName(10)}));
}

void TestOpeningClosing::keptGameFoundWhateverItsCase_data() {
    QTest::addColumn<QString>("listed"); // the name the folder gives back for the second kept game
    const QString second = Fncts::KeptGameName(2);
    QTest::addRow("as written") << second;
    QTest::addRow("in lower case") << second.toLower();
    QTest::addRow("in upper case") << second.toUpper();
}

// A home on a file system that ignores case (a FAT or NTFS volume, a macOS share) gives the data
// folder's names back in the case they were first written in, which need not be the program's, and
// finds a file by its name in any case. Beside an unreadable kept game, a game kept under the second
// name is listed in another case and still comes back. The scratch folder's file system tells case,
// so the test plays the other kind: the opening reads the folder once, before it loads the first kept
// game, and that load gives the listed file the name as written too (a hard link, which the listing
// already read does not hold), as a file system that ignores case finds it.
void TestOpeningClosing::keptGameFoundWhateverItsCase() {
    QFETCH(QString, listed);
    const QString unreadable = writeDataFile(Fncts::kKeptGameName);
    const QDir folder = QFileInfo(unreadable).dir();
    const QString listedPath = writeDataFile(listed);
    const QString written = folder.filePath(Fncts::KeptGameName(2));
    fixture_->prefs = [](Settings& app) {
        app.SauvPart = false;
        app.DejaDonne = true;
        return std::int8_t{0};
    };
    QStringList read;
    bool linkFailed = false;
    fixture_->charger = [&](const QString& file) {
        read << QFileInfo(file).fileName();
        if (file == unreadable && !QFile::exists(written))
            linkFailed = ::link(QFile::encodeName(listedPath).constData(),
                                QFile::encodeName(written).constData()) != 0;
        if (file != written) return false;
        fixture_->window->ChgtModeJeu(boards::kKnight6);
        return true;
    };
    fixture_->window->Event_Opening();
    QVERIFY2(!linkFailed, "the name as written could not be made");
    QCOMPARE(read, (QStringList{Fncts::kKeptGameName, Fncts::KeptGameName(2)}));
    QVERIFY(fixture_->app->ModifPartie);
}

QTEST_MAIN(TestOpeningClosing)
#include "tst_opening_closing.moc"
