// The whole program as it ships, on Qt's offscreen platform with a fresh home folder: clicks and keys
// on the real window, a whole-board search run for a moment and stopped with Esc, and a quit through
// the menu that ends the event loop with exit code 0 and leaves the auto-save file (the game as the
// window held it) and the preferences file (a first run's settings, which it left as they were).
#include "launcher.h"

#include "main_window/win_main.h"
#include "preferences/prefs_reader.h"
#include "preferences/prefs_writer.h"
#include "saved_games/saved_game_format.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestE2e : public QObject {
    Q_OBJECT
private slots:
    void playSearchAndQuit();

private:
    void play();
    void search();
    void verifyAutoSave(const engine::SavedGame& game);
    void verifyPrefs(const prefs::WindowBounds& gameWindow);
    bool idle() { return e2e::Launcher::waitIdle(*program_); }
    QLabel* label(const char* name) const {
        return program_->window().findChild<QLabel*>(QLatin1String(name));
    }
    void click(int row, int col);
    QStringList soundsSince(std::size_t first) const;

    std::unique_ptr<e2e::Launcher> launcher_;
    std::unique_ptr<shell::Program> program_;
};

void TestE2e::click(int row, int col) {
    QVERIFY(e2e::Launcher::clickCell(*program_, row, col));
}

QStringList TestE2e::soundsSince(std::size_t first) const {
    QStringList names;
    const auto plays = launcher_->sounds.plays();
    for (std::size_t i = first; i < plays.size(); ++i) names << plays[i].name;
    return names;
}

void TestE2e::playSearchAndQuit() {
    launcher_ = std::make_unique<e2e::Launcher>();
    QVERIFY(launcher_->valid());
    program_ = launcher_->launch();
    QVERIFY(program_);
    QVERIFY(idle());
    // A first launch shows the plain About window, which the player dismisses with "Ok".
    QCOMPARE(launcher_->abouts.size(), 1u);
    QVERIFY(!launcher_->abouts.front().reminder);
    WinMain& window = program_->window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Jeu Cavalier 6x6 cases"));
    QCOMPARE(window.Jeu().Mode(), 3);

    play();
    if (QTest::currentTestFailed()) return;
    search();
    if (QTest::currentTestFailed()) return;
    // One question: the new game asked about the started one (and was told not to save it).
    QCOMPARE(launcher_->dialogs.dialogs().size(), 1u);
    QCOMPARE(launcher_->dialogs.dialogs().front().message.text, Localisation::Txt_PartieEnCours());

    // The menu's quit goes through the window's close: the quit is validated, then the loop ends.
    const engine::SavedGame game = window.Jeu().Sauvegarde();
    const prefs::WindowBounds bounds{window.x(), window.y(), window.width(), window.height()};
    QCOMPARE(e2e::Launcher::quitThroughMenu(*program_), 0);
    QVERIFY(program_->app().settings().DrapOkQuit);
    QCOMPARE(launcher_->abouts.size(), 1u);
    verifyAutoSave(game);
    if (QTest::currentTestFailed()) return;
    verifyPrefs(bounds);
}

// Auto-save is on by default: the quit wrote the game where the next launch restores it, the stopped
// whole-board search of the 6x6 knight's board included.
void TestE2e::verifyAutoSave(const engine::SavedGame& game) {
    QFile file(launcher_->autoSaveFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const savedgames::ReadOutcome saved = savedgames::ParseSavedGame(file.readAll());
    QVERIFY(saved.game);
    QCOMPARE(saved.game->mode, 3);
    QVERIFY(saved.game->caseDepart < engine::kNoWholeBoardSearch);
    QVERIFY2(*saved.game == game, (savedgames::SavedGameText(*saved.game) + "---- the game at the quit:\n" +
                                   savedgames::SavedGameText(game))
                                      .constData());
}

// A first launch finds no preferences file and takes the defaults; the player changed none, so the
// quit wrote them back, with this launch's date and the game window's place.
void TestE2e::verifyPrefs(const prefs::WindowBounds& gameWindow) {
    const prefs::PrefsLines lines = prefs::ReadPrefsFile(launcher_->prefsFile());
    QVERIFY(lines.ok);
    const prefs::PrefsRecord written = prefs::ParsePrefs(lines.lines);
    prefs::PrefsRecord expected;
    const Settings& settings = program_->app().settings();
    QVERIFY(settings.DateDuJour && written.DateLaunch);
    QCOMPARE(written.DateLaunch->toString(Qt::ISODate), settings.DateDuJour->toString(Qt::ISODate));
    expected.DateLaunch = written.DateLaunch;
    expected.PartieEnCours = QString(); // no saved-game file: an empty text
    // The file keeps the window's place and size; the reader takes back its place only.
    QVERIFY(lines.lines.contains(QStringLiteral("Fenetre Jeu :@: %1,%2,%3,%4")
                                     .arg(gameWindow.left)
                                     .arg(gameWindow.top)
                                     .arg(gameWindow.width)
                                     .arg(gameWindow.height)));
    expected.FenetreJeu = {gameWindow.left, gameWindow.top};
    expected.FenetrePref = written.FenetrePref; // the preferences window was never shown
    // Shown as the files would be when they differ.
    QVERIFY2(written == expected,
             (prefs::PrefsText(written) + "\n---- expected:\n" + prefs::PrefsText(expected)).constData());
}

void TestE2e::play() {
    const std::size_t before = launcher_->sounds.plays().size();
    click(0, 0);
    click(1, 2);
    click(2, 4);
    click(0, 1); // not a knight's move from the head
    WinMain& window = program_->window();
    const engine::Engine& game = window.Jeu();
    QVERIFY(game.Nombre() == 3 && game.Carre(0, 0) == 1 && game.Carre(1, 2) == 2 && game.Carre(2, 4) == 3);
    QTest::keyClick(&window, Qt::Key_Backspace);
    QVERIFY(idle());
    QVERIFY(game.Nombre() == 2 && game.Carre(2, 4) == 0);
    QCOMPARE(soundsSince(before), (QStringList{"SonCarte2", "SonCarte2", "SonCarte2", "Bop", "Zoum"}));
    QVERIFY(program_->app().settings().ModifPartie);
    // A new game from the menu empties the board, once the player has said not to save this one.
    launcher_->dialogs.answer(platform::DialogButton::Alternate);
    program_->app().menubar().Item("FichierNouvellePartie")->trigger();
    QVERIFY(idle());
    QCOMPARE(int(game.Nombre()), 0);
}

void TestE2e::search() {
    WinMain& window = program_->window();
    QWidget* wheel = window.findChild<QWidget*>(QStringLiteral("ProgWheelThr"));
    QAction* searchItem = program_->app().menubar().Item("OptionsAuto");
    QSignalSpy shown(&window, &WinMain::boardPublished);
    searchItem->trigger();
    QVERIFY(window.RechEnCours());
    QVERIFY(wheel->isVisible());
    QVERIFY(searchItem->isChecked());
    QCOMPARE(label("StTextNotes")->text(), Localisation::StTextNotes_b());
    // The whole-board search is under way once it has shown a position and its solution count.
    const auto counted = [&] {
        bool number = false;
        label("StaticTextNbSol")->text().remove(QLatin1Char(' ')).toInt(&number);
        return number;
    };
    QVERIFY2(QTest::qWaitFor([&] { return !shown.isEmpty() && counted(); }, 15000),
             "the search never showed a position and its count");
    QVERIFY(window.RechEnCours());
    QVERIFY(window.Jeu().CaseDepart() < engine::kNoWholeBoardSearch);

    const std::size_t before = launcher_->sounds.plays().size();
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.RechEnCours());
    QCOMPARE(window.ThreadAutoCherchState(), platform::ThreadState::NotRunning);
    // The solver's chime for a solution may come just before it.
    QVERIFY(soundsSince(before).contains(QStringLiteral("Zoum")));
    QVERIFY(label("StaticTextTpsRech")->isVisible());
    QVERIFY(label("StaticTextTpsRech")->text().endsWith(QStringLiteral(" ms")));
    QVERIFY(QTest::qWaitFor([&] { return Fncts::DrapMenu && !searchItem->isChecked(); }, 10000));
    QVERIFY(idle());
    QVERIFY(wheel->isHidden());
    QCOMPARE(label("StTextNotes")->text(), Localisation::StTextNotes_a());
    QVERIFY(label("StaticTextNbSol")->toolTip().startsWith(QStringLiteral("0000:00:0")));
    // The stopped whole-board search stays suspended on the board.
    QVERIFY(window.Jeu().CaseDepart() < engine::kNoWholeBoardSearch);
    QVERIFY(QTest::qWaitFor([&] { return label("StaticTextTpsRech")->isHidden(); }, 3000));
}

QTEST_MAIN(TestE2e)
#include "tst_e2e.moc"
