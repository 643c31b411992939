// The saved-game layer as shell::Program wires it: the game window's auto-save hooks and the App's file
// commands and shell documents reaching the saved-game code and the real window.
#include "main_window/win_main.h"
#include "platform/testing/test_services.h"
#include "saved_games/saved_game_file.h"
#include "shell/app.h"
#include "shell/saved_games_link.h"
#include "shell/win_main_link.h"
#include "utilities/module_values.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixture(const QString& name) {
    return QStringLiteral(TESSARUNE_FIXTURES_DIR "/") + name + QStringLiteral(".tessarune");
}

} // namespace

class TestSavedGamesLink : public QObject {
    Q_OBJECT
private slots:
    void wiredAsMainWiresIt();
};

void TestSavedGamesLink::wiredAsMainWiresIt() {
    platform::testing::TestServices doubles;
    // The window's opening stops the program when it finds no application-data folder.
    doubles.folders.applicationData_ = platform::testing::scratchFolder() + QStringLiteral("/data");
    QTemporaryDir place(platform::testing::scratchFolder() + QStringLiteral("/link-XXXXXX"));
    QVERIFY(place.isValid());

    shell::SavedGamesLink savedGames;
    shell::AppHooks hooks;
    savedGames.FillHooks(hooks);
    App app(std::move(hooks));
    app.BindMenuHandlers();
    app.Event_Opening();
    shell::WinMainLink link(app,
                            [&](shell::WinMainLink& window) { savedGames.Attach(app.settings(), window); });
    QVERIFY(savedGames.files());

    // The window's auto-save hooks read and write saved-game files.
    const WinMainHooks windowHooks = app.MainWindowHooks();
    QVERIFY(windowHooks.ChargerPartie(fixture("blocked_star6")));
    QCOMPARE(link.window().Jeu().Mode(), 1);
    QCOMPARE(link.Mode(), 1);
    QVERIFY(windowHooks.SauverPartie(place.filePath("auto.tessarune")));
    QFile written(place.filePath("auto.tessarune"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QFile original(fixture("blocked_star6"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), original.readAll());

    // A document from the desktop waits for the end of start-up, then loads.
    Fncts::AinitProg = false;
    app.Event_DocumentOpened(Fncts::FileItem(fixture("complete_knight6")));
    QCOMPARE(link.Mode(), 1);
    Fncts::AinitProg = true;
    Fncts::DrapMenu = true;
    windowHooks.EvOpDocPending();
    QCOMPARE(link.Mode(), 3);
    QCOMPARE(link.window().Jeu().Nombre(), 36);
    QCOMPARE(app.settings().FichPartie->path(), fixture("complete_knight6"));
    // The load redisplays the board on the window's hint thread; the menu follows the idle flag again
    // once that display has ended.
    QTRY_VERIFY(Fncts::DrapMenu);

    // The menu's save command goes through the save dialog and the writer.
    doubles.dialogs.answerFile(place.filePath("saved.tessarune"));
    app.FichierSauverPartie_Action();
    QCOMPARE(savedgames::ReadSavedGameFile(place.filePath("saved.tessarune")).game,
             link.window().Jeu().Sauvegarde());
    Fncts::ResetModuleValues();
}

QTEST_MAIN(TestSavedGamesLink)
#include "tst_saved_games_link.moc"
