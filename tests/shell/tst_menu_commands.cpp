// The menu commands: each item reaches its command, which does its work only while the item is
// enabled and always counts as handled; the mode change asks first and changes nothing when the
// player cancels; the search command starts or stops; the magic-key command runs the game window's
// chooser; the preferences command toggles the window or opens the data folder; the help dialog, the
// donation and the web pages.
#include "about/program_version.h"
#include "about/web_addresses.h"
#include "main_window/win_main.h"
#include "platform/testing/test_services.h"
#include "shell/app.h"
#include "shell/help_text.h"
#include "shell/menubar1.h"
#include "shell/saved_games_link.h"
#include "shell/win_main_link.h"
#include "tests/doubles/fake_game_window.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"
#include "utilities/text_helpers.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>
#include <thread>

using platform::DialogButton;
using platform::testing::TestServices;

// Lets DialogButton serve as a QTest column type and be read with QFETCH.
Q_DECLARE_METATYPE(platform::DialogButton)

namespace {

// The server base from which every expected page address is built. Comparing against it keeps the
// rows independent of the base the build uses.
const QString kBase = about::buildServerBase().toString();

using Command = std::function<bool(App&)>;

// Calls each command directly by label, bypassing the menu item and its enabled state, so
// disabledCommandDoesNothing tests the commands' own checks. The keys JeuNbCases(4) and
// JeuNbCases(-1) name modes outside 0 to 3. The table is a function-local static, built on first
// use.
const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table{
        {"AideAide", [](App& app) { return app.AideAide_Action(); }},
        {"AppleVMaJ", [](App& app) { return app.AppleVMaJ_Action(); }},
        {"AppleApropos", [](App& app) { return app.AppleApropos_Action(); }},
        {"EditRevenir", [](App& app) { return app.EditRevenir_Action(); }},
        {"FichierChargerPartie", [](App& app) { return app.FichierChargerPartie_Action(); }},
        {"FichierNouvellePartie", [](App& app) { return app.FichierNouvellePartie_Action(); }},
        {"ApplePrefs", [](App& app) { return app.ApplePrefs_Action(); }},
        {"FichierSauverPartie", [](App& app) { return app.FichierSauverPartie_Action(); }},
        {"JeuNbCases(0)", [](App& app) { return app.JeuNbCases_Action(0); }},
        {"JeuNbCases(3)", [](App& app) { return app.JeuNbCases_Action(3); }},
        {"JeuNbCases(4)", [](App& app) { return app.JeuNbCases_Action(4); }},
        {"JeuNbCases(-1)", [](App& app) { return app.JeuNbCases_Action(-1); }},
        {"OptionsAuto", [](App& app) { return app.OptionsAuto_Action(); }},
        {"OptionsDefMagic", [](App& app) { return app.OptionsDefMagic_Action(); }},
        {"AppleDon", [](App& app) { return app.AppleDon_Action(); }},
    };
    return table;
}

} // namespace

// Each test gets a fresh App with recording hooks and a FakeGameWindow, and both write into the
// one log_. A row's expected calls are therefore the exact sequence of operations the command
// made.
class TestMenuCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void itemsReachTheirCommands_data();
    void itemsReachTheirCommands();
    void disabledCommandDoesNothing_data();
    void disabledCommandDoesNothing();
    void modeChange_data();
    void modeChange();
    void searchStartsOrStops_data();
    void searchStartsOrStops();
    void magicKeyChosenOnTheGameWindow();
    void preferencesCommand_data();
    void preferencesCommand();
    void helpDialog_data();
    void helpDialog();
    void helpMessageIsAssembled();
    void donation_data();
    void donation();

private:
    void setFlags(bool idle, bool dialogOpen);
    // An index below zero picks the item by name alone; any other index picks the indexed item.
    QAction* item(const QString& name, int index = -1);
    // Same order as in the menu-bar tests: modes 0 to 3, then search, then preferences.
    QList<bool> marks();

    // The platform test doubles. They are created before the App and destroyed after it, so every
    // dialog, URL, beep and sound the App issues is recorded.
    std::unique_ptr<TestServices> doubles_;
    QStringList log_;
    std::unique_ptr<FakeGameWindow> window_;
    std::unique_ptr<App> app_;
    // Value the unsaved-game hook returns. true stands for the player cancelling, and the mode
    // change stops there.
    bool promptCancels_ = false;
    // Backing state for the preferences hooks. The App reads and sets the shown state only through
    // PrefsShown and SetPrefsShown.
    bool prefsShown_ = false;
};

void TestMenuCommands::init() {
    doubles_ = std::make_unique<TestServices>();
    log_.clear();
    promptCancels_ = false;
    prefsShown_ = false;
    // Module values are globals shared across rows. Resetting them first keeps a previous row's
    // flags or data folder from leaking in.
    Fncts::ResetModuleValues();
    setFlags(true, false);

    shell::AppHooks hooks;
    // Logs the argument it was given. In the star 6x6 row the hook is called with false, which
    // appears as "DiagSiPartEnCours 0".
    hooks.DiagSiPartEnCours = [this](bool ask) {
        log_ << QStringLiteral("DiagSiPartEnCours %1").arg(ask);
        return promptCancels_;
    };
    hooks.NouvellePartie = [this] { log_ << "NouvellePartie"; };
    hooks.ChargerPartie = [this] { log_ << "ChargerPartie"; };
    hooks.SauverPartie = [this] { log_ << "SauverPartie"; };
    hooks.PrefsShown = [this] { return prefsShown_; };
    hooks.SetPrefsShown = [this](bool shown) {
        log_ << QStringLiteral("SetPrefsShown %1").arg(shown);
        prefsShown_ = shown;
    };
    hooks.ShowAbout = [this](bool reminder) { log_ << QStringLiteral("ShowAbout %1").arg(reminder); };
    hooks.SendUpdateRequest = [this] { log_ << "SendUpdateRequest"; };
    // The hooks capture this, so the test object must outlive the App. cleanup guarantees that by
    // resetting app_ first.
    app_ = std::make_unique<App>(std::move(hooks));
    // After binding, triggering a menu item reaches its *_Action command.
    app_->BindMenuHandlers();
    window_ = std::make_unique<FakeGameWindow>(log_, doubles_->clock);
    // The commands now act on the fake window, whose operations land in the same log_ as the
    // hooks'.
    app_->AttachWindow(window_.get());
}

// Destroyed in this order: the App, then the window, then the doubles. The App goes before the
// window it points to, and both go before the services they used.
void TestMenuCommands::cleanup() {
    app_.reset();
    window_.reset();
    doubles_.reset();
    Fncts::ResetModuleValues();
}

void TestMenuCommands::setFlags(bool idle, bool dialogOpen) {
    Fncts::DrapMenu = idle;
    Fncts::DrapDiagBox = dialogOpen;
}

QAction* TestMenuCommands::item(const QString& name, int index) {
    const std::string itemName = name.toStdString();
    return index < 0 ? app_->menubar().Item(itemName) : app_->menubar().Item(itemName, index);
}

QList<bool> TestMenuCommands::marks() {
    QList<bool> checked;
    for (int mode = 0; mode < 4; ++mode) checked << item("JeuNbCases", mode)->isChecked();
    checked << item("OptionsAuto")->isChecked() << item("ApplePrefs")->isChecked();
    return checked;
}

// calls lists the log entries in order, and dialogs counts the recorded dialogs.
void TestMenuCommands::itemsReachTheirCommands_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("dialogs");
    QTest::addRow("new game") << "FichierNouvellePartie" << -1 << QStringList{"NouvellePartie"} << 0;
    QTest::addRow("load") << "FichierChargerPartie" << -1 << QStringList{"ChargerPartie"} << 0;
    QTest::addRow("save") << "FichierSauverPartie" << -1 << QStringList{"SauverPartie"} << 0;
    QTest::addRow("take back") << "EditRevenir" << -1 << QStringList{"Revenir"} << 0;
    QTest::addRow("preferences") << "ApplePrefs" << -1 << QStringList{"SetPrefsShown 1"} << 0;
    // The mode change runs in this order: the unsaved-game hook is called with false, the mode is
    // set to 1, the board is initialised, the directions are counted, and the display thread
    // starts at level 0.
    QTest::addRow("star 6x6") << "JeuNbCases" << 1
                              << QStringList{"DiagSiPartEnCours 0", "ChgtModeJeu 1", "InitCarre 1",
                                             "CptNbreDir", "L_ThreadAffCarre 0 1"}
                              << 0;
    // From idle, a display-thread call with level -2 and start false comes before the search
    // thread starts.
    QTest::addRow("search") << "OptionsAuto" << -1
                            << QStringList{"L_ThreadAffCarre -2 0", "L_ThreadAutoCherch 1"} << 0;
    QTest::addRow("magic key") << "OptionsDefMagic" << -1 << QStringList{"TouchMagic_C"} << 0;
    // Help logs nothing and records one dialog, with no answer queued.
    QTest::addRow("help") << "AideAide" << -1 << QStringList{} << 1;
    QTest::addRow("about") << "AppleApropos" << -1 << QStringList{"ShowAbout 0"} << 0;
    QTest::addRow("update check") << "AppleVMaJ" << -1 << QStringList{"SendUpdateRequest"} << 0;
}

// Triggering the item goes through the bar's binding. A command that played a sound or beeped
// would fail the last two checks.
void TestMenuCommands::itemsReachTheirCommands() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QStringList, calls);
    QFETCH(int, dialogs);
    item(name, index)->trigger();
    QCOMPARE(log_, calls);
    QCOMPARE(int(doubles_->dialogs.dialogs().size()), dialogs);
    QCOMPARE(doubles_->sound.playCount(), 0);
    QCOMPARE(doubles_->beeper.count(), 0);
}

// Every Idle-rule command appears both busy and under a dialog. The Dialog-rule commands appear
// only under a dialog, since they stay enabled while busy. The idle-with-a-dialog row shows that
// the dialog rule wins, and modes 4 and -1 must be refused even when idle.
void TestMenuCommands::disabledCommandDoesNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("idle");
    QTest::addColumn<bool>("dialogOpen");
    for (const char* idleItem : {"AideAide", "AppleVMaJ", "AppleApropos", "EditRevenir",
                                 "FichierChargerPartie", "FichierNouvellePartie", "FichierSauverPartie",
                                 "JeuNbCases(0)", "JeuNbCases(3)", "OptionsDefMagic", "AppleDon"}) {
        QTest::addRow("%s while busy", idleItem) << idleItem << false << false;
        QTest::addRow("%s under a dialog", idleItem) << idleItem << false << true;
    }
    QTest::addRow("ApplePrefs under a dialog") << "ApplePrefs" << false << true;
    QTest::addRow("OptionsAuto under a dialog") << "OptionsAuto" << false << true;
    QTest::addRow("ApplePrefs idle with a dialog") << "ApplePrefs" << true << true;
    QTest::addRow("mode 4 does not exist") << "JeuNbCases(4)" << true << false;
    QTest::addRow("mode -1 does not exist") << "JeuNbCases(-1)" << true << false;
}

void TestMenuCommands::disabledCommandDoesNothing() {
    QFETCH(QString, command);
    QFETCH(bool, idle);
    QFETCH(bool, dialogOpen);
    // Puts in place the states a running command would change: magic key 1, an unsaved game with
    // alerts on, and Shift and Alt held. The assertions below then show that none of them moved.
    app_->settings().N_Magic = 1;
    app_->settings().ModifPartie = true;
    app_->settings().DiagAlert = true;
    doubles_->modifiers.set({true, false, true});
    setFlags(idle, dialogOpen);
    const QList<bool> marksBefore = marks();

    // Every command reports the event handled even when it does nothing.
    QVERIFY(commands().at(command)(*app_));

    QCOMPARE(log_, QStringList{});
    QVERIFY(doubles_->dialogs.dialogs().empty());
    QVERIFY(doubles_->urls.opened().empty());
    QCOMPARE(doubles_->sound.playCount(), 0);
    QCOMPARE(doubles_->beeper.count(), 0);
    QVERIFY(!app_->settings().DejaDonne);
    QCOMPARE(int(app_->settings().N_Magic), 1);
    QCOMPARE(marks(), marksBefore);
}

// changes means the mode ends at chosen. Chosen 3 is the loaded game's own mode, so choosing it
// again still starts a new game unless the player cancels.
void TestMenuCommands::modeChange_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("alerts");
    QTest::addColumn<DialogButton>("answer"); // to the unsaved-game question, when it is asked
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("changes");
    QTest::addRow("nothing to lose: no question") << false << true << DialogButton::None << 0 << true;
    QTest::addRow("alerts off: no question") << true << false << DialogButton::None << 0 << true;
    QTest::addRow("unsaved, player goes on") << true << true << DialogButton::Alternate << 0 << true;
    QTest::addRow("unsaved, player cancels") << true << true << DialogButton::Cancel << 0 << false;
    QTest::addRow("current mode: a new game") << false << true << DialogButton::None << 3 << true;
    QTest::addRow("current mode, cancelled") << true << true << DialogButton::Cancel << 3 << false;
}

// What the player sees of a mode change on the real window: the question, the board, the title, the
// check marks and the solution count of a suspended whole-board search.
void TestMenuCommands::modeChange() {
    QFETCH(bool, modified);
    QFETCH(bool, alerts);
    QFETCH(DialogButton, answer);
    QFETCH(int, chosen);
    QFETCH(bool, changes);
    // Replaces the fake with the real game window. The App takes its hooks from SavedGamesLink,
    // and the data folder must exist, because the window's opening stops the program without one.
    app_.reset();
    window_.reset();
    doubles_->folders.applicationData_ = platform::testing::scratchFolder() + QStringLiteral("/data");
    shell::SavedGamesLink savedGames;
    shell::AppHooks hooks;
    savedGames.FillHooks(hooks);
    app_ = std::make_unique<App>(std::move(hooks));
    app_->BindMenuHandlers();
    // The link builds the real window and calls this lambda, which attaches the saved-games part
    // to the settings and to that window.
    shell::WinMainLink link(*app_, [&](shell::WinMainLink& w) { savedGames.Attach(app_->settings(), w); });
    WinMain& window = link.window();
    // Idle means initialised, the idle flag set and the display thread stopped. Loading and mode
    // changes finish on other threads, so each step waits for this state.
    const auto idle = [&] {
        return Fncts::AinitProg && Fncts::DrapMenu &&
               window.ThreadAffCarreState() == platform::ThreadState::NotRunning;
    };
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
    // A knight 6x6 game with a whole-board search suspended after 1 234 567 solutions.
    doubles_->dialogs.answerFile(QStringLiteral(TESSARUNE_FIXTURES_DIR "/suspended_search.tessarune"));
    app_->FichierChargerPartie_Action();
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
    // Snapshots of the game and board, compared after a cancelled change.
    const engine::SavedGame before = window.Jeu().Sauvegarde();
    QVERIFY(window.Jeu().Nombre() > 0);
    const QImage pictureBefore = window.PublishedBoard().copy();
    const auto* count = window.findChild<QLabel*>(QStringLiteral("StaticTextNbSol"));
    QCOMPARE(count->text(), QStringLiteral("1 234 567"));
    // Drops the load's dialogs, so shown ends up holding only the mode-change question.
    doubles_->dialogs.clear();
    app_->settings().ModifPartie = modified;
    app_->settings().DiagAlert = alerts;
    // An answer is queued only when the question will be asked.
    if (modified && alerts) doubles_->dialogs.answer(answer);

    item("JeuNbCases", chosen)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);

    const QStringList asked =
        modified && alerts ? QStringList{Localisation::Txt_PartieEnCours()} : QStringList{};
    QStringList shown;
    for (const platform::testing::RecordedDialog& dialog : doubles_->dialogs.dialogs())
        shown << dialog.message.text;
    QCOMPARE(shown, asked);
    // A cancelled change keeps the fixture's mode 3. The title and marks follow the mode, so a row
    // choosing 0 and cancelling expects titles[3] and only mark 3.
    const int mode = changes ? chosen : 3;
    const QString titles[] = {Localisation::Menu_OptionsJeuEtoile10(), Localisation::Menu_OptionsJeuEtoile6(),
                              Localisation::Menu_OptionsJeuCavalier10(),
                              Localisation::Menu_OptionsJeuCavalier6()};
    QCOMPARE(window.windowTitle(), titles[mode]);
    for (int index = 0; index < 4; ++index) QCOMPARE(item("JeuNbCases", index)->isChecked(), index == mode);
    if (changes) {
        // A new game: an empty board, no search to resume, nothing unsaved.
        QCOMPARE(window.Jeu().Mode(), chosen);
        QCOMPARE(int(window.Jeu().Nombre()), 0);
        // A starting square equal to kNoWholeBoardSearch means no whole-board search is left to
        // resume.
        QCOMPARE(int(window.Jeu().CaseDepart()), int(engine::kNoWholeBoardSearch));
        QVERIFY(window.PublishedBoard() != pictureBefore);
        QCOMPARE(count->text(), QString());
        QCOMPARE(count->toolTip(), Localisation::Txt_Attente());
        QVERIFY(!app_->settings().ModifPartie);
    } else {
        QVERIFY(window.Jeu().Sauvegarde() == before);
        QCOMPARE(window.PublishedBoard(), pictureBefore);
        QCOMPARE(count->text(), QStringLiteral("1 234 567"));
        QVERIFY(app_->settings().ModifPartie);
    }
    // Detaches the window from the App before the link's destructor frees it at the end of the
    // function.
    app_->AttachWindow(nullptr);
}

// A search chosen during a replay ends it (the engine does): tests/shell/tst_replay.cpp.
void TestMenuCommands::searchStartsOrStops_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<QStringList>("calls");
    QTest::addRow("running: stop it") << true << QStringList{"L_ThreadAutoCherch 0"};
    QTest::addRow("idle: start") << false << QStringList{"L_ThreadAffCarre -2 0", "L_ThreadAutoCherch 1"};
}

void TestMenuCommands::searchStartsOrStops() {
    QFETCH(bool, running);
    QFETCH(QStringList, calls);
    // A running search leaves the idle flag False; the command stays available.
    setFlags(!running, false);
    // The fake reports the search state, and SyncMarks copies it onto OptionsAuto's mark, so the
    // item starts checked when a search is running.
    window_->searchMarked = running;
    app_->SyncMarks();

    item("OptionsAuto")->trigger();

    QCOMPARE(log_, calls);
    // After the trigger the mark still follows the fake's unchanged state, not Qt's flip.
    QCOMPARE(item("OptionsAuto")->isChecked(), running);
}

// The item reaches the chooser of the real game window, which stores the key chosen.
void TestMenuCommands::magicKeyChosenOnTheGameWindow() {
    // Uses the real game window with no hooks, so the chooser runs on it.
    app_.reset();
    window_.reset();
    doubles_->folders.applicationData_ = platform::testing::scratchFolder() + QStringLiteral("/data");
    app_ = std::make_unique<App>();
    app_->BindMenuHandlers();
    shell::WinMainLink link(*app_);
    QTRY_VERIFY_WITH_TIMEOUT(Fncts::AinitProg && Fncts::DrapMenu, 10000);
    app_->settings().N_Magic = 1;
    // The single chooser dialog is answered with the alternate button.
    doubles_->dialogs.answer(DialogButton::Alternate);

    item("OptionsDefMagic")->trigger();

    QCOMPARE(doubles_->dialogs.dialogs().size(), 1u);
    QCOMPARE(doubles_->dialogs.dialogs().front().message.text, Localisation::Txt_SelectTouchMagic());
    // Control first, then Alt and Shift: the alternate button is Shift.
    QCOMPARE(int(app_->settings().N_Magic), 0);
}

void TestMenuCommands::preferencesCommand_data() {
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("folder"); // "" none, "made" an existing folder, "gone" a missing one
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("shownAfter");
    QTest::addColumn<QString>("opened"); // "", or "folder"
    QTest::addColumn<int>("beeps");
    // Without both Shift and Alt held, the command toggles the window. With both, it opens the
    // data folder and leaves the shown state as it was. It beeps once when no folder is set, the
    // folder is missing, or opening fails.
    QTest::addRow("hidden: shown") << false << false << "made" << true << false << true << "" << 0;
    QTest::addRow("shown: hidden") << false << false << "made" << true << true << false << "" << 0;
    QTest::addRow("Shift alone toggles") << true << false << "made" << true << false << true << "" << 0;
    QTest::addRow("Alt alone toggles") << false << true << "made" << true << true << false << "" << 0;
    QTest::addRow("Shift+Alt: data folder")
        << true << true << "made" << true << false << false << "folder" << 0;
    QTest::addRow("Shift+Alt, shown stays")
        << true << true << "made" << true << true << true << "folder" << 0;
    QTest::addRow("Shift+Alt, no data folder") << true << true << "" << true << false << false << "" << 1;
    QTest::addRow("Shift+Alt, folder gone") << true << true << "gone" << true << true << true << "" << 1;
    QTest::addRow("Shift+Alt, no file manager")
        << true << true << "made" << false << false << false << "folder" << 1;
}

void TestMenuCommands::preferencesCommand() {
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(QString, folder);
    QFETCH(bool, opens);
    QFETCH(bool, shownBefore);
    QFETCH(bool, shownAfter);
    QFETCH(QString, opened);
    QFETCH(int, beeps);
    // A fresh path for every row. removeRecursively makes sure the "gone" rows really find no
    // folder.
    const QString dataFolder = platform::testing::scratchFolder() + QStringLiteral("/prefs-command");
    QDir(dataFolder).removeRecursively();
    if (folder == u"made") QVERIFY(QDir().mkpath(dataFolder));
    // An empty column leaves DossierPref as init's reset left it.
    if (!folder.isEmpty()) Fncts::DossierPref = Fncts::FileItem(dataFolder);
    // The first and third values are Shift and Alt, matching this table's columns.
    doubles_->modifiers.set({shift, false, alt});
    // What the URL double reports as the result of opening the folder.
    doubles_->urls.setResult(opens);
    prefsShown_ = shownBefore;
    // Copies prefsShown_ onto the mark, so the mark starts at shownBefore.
    app_->SyncMarks();
    // The preferences item stays available while a search runs.
    setFlags(false, false);

    item("ApplePrefs")->trigger();

    QCOMPARE(prefsShown_, shownAfter);
    QCOMPARE(item("ApplePrefs")->isChecked(), shownAfter);
    const std::vector<QUrl> expectedUrls =
        opened.isEmpty() ? std::vector<QUrl>{} : std::vector<QUrl>{QUrl::fromLocalFile(dataFolder)};
    // The folder is opened as a file URL and never as a web address.
    QCOMPARE(doubles_->urls.opened(), expectedUrls);
    if (!opened.isEmpty()) QCOMPARE(doubles_->urls.opened().front().scheme(), QStringLiteral("file"));
    QCOMPARE(doubles_->beeper.count(), beeps);
}

void TestMenuCommands::helpDialog_data() {
    QTest::addColumn<DialogButton>("pressed");
    QTest::addColumn<bool>("browser"); // a browser takes the pages opened
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("opened");
    // The FAQ page address, built from the same base as the other pages.
    const QString faq = kBase + QStringLiteral("/Kavo/PgAide/Tessarune_FAQ.html");
    QTest::addRow("Lire \u00C0 propos") << DialogButton::Action << true << QStringList{"ShowAbout 0"} << "";
    QTest::addRow("Fermer") << DialogButton::Cancel << true << QStringList{} << "";
    QTest::addRow("FAQ") << DialogButton::Alternate << true << QStringList{} << faq;
    // Opening the page reports nothing, not even one beep.
    QTest::addRow("FAQ, no browser") << DialogButton::Alternate << false << QStringList{} << faq;
    QTest::addRow("closed otherwise") << DialogButton::None << true << QStringList{} << "";
}

void TestMenuCommands::helpDialog() {
    QFETCH(DialogButton, pressed);
    QFETCH(bool, browser);
    QFETCH(QStringList, calls);
    QFETCH(QString, opened);
    // Queues the button the help dialog returns.
    doubles_->dialogs.answer(pressed);
    doubles_->urls.setResult(browser);

    // Called directly rather than through the item, and it must still report handled.
    QVERIFY(app_->AideAide_Action());

    QCOMPARE(doubles_->dialogs.dialogs().size(), 1u);
    const platform::MessageRequest& shown = doubles_->dialogs.dialogs().front().message;
    QCOMPARE(shown.text, shell::HelpMessage());
    QCOMPARE(shown.actionCaption, QStringLiteral("Lire \u00C0 propos"));
    QCOMPARE(shown.cancelCaption, QStringLiteral("Fermer"));
    QCOMPARE(shown.alternateCaption, QStringLiteral("FAQ"));
    QCOMPARE(shown.icon, platform::DialogIcon::Note);
    QCOMPARE(log_, calls);
    const std::vector<QUrl> expectedUrls =
        opened.isEmpty() ? std::vector<QUrl>{} : std::vector<QUrl>{QUrl(opened)};
    QCOMPARE(doubles_->urls.opened(), expectedUrls);
    QCOMPARE(doubles_->beeper.count(), 0);
    // The dialog gave the idle flag back.
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(!Fncts::DrapDiagBox);
}

// The stamp is a four-digit year, month and day, then hours and minutes, with no-break spaces
// between the parts and UTC at the end.
void TestMenuCommands::helpMessageIsAssembled() {
    const QString stamp = about::thisBuild().BuildStamp;
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}\u00A0\\d{2}:\\d{2}\u00A0UTC$"))
                 .match(stamp)
                 .hasMatch(),
             qPrintable(stamp));
    QVERIFY(Fncts::TypeCompil().startsWith(QStringLiteral("Linux 64-bit (Qt ")));
    // The full help text, built from the fixed lines, the build type and the stamp.
    QCOMPARE(shell::HelpMessage(), QStringLiteral("L'aide n'est pas disponible pour Tessarune.\n"
                                                  "Veuillez lire \u201C\u00C0 propos de Tessarune\u201D.\n"
                                                  " \n"
                                                  "Cette version a \u00E9t\u00E9 compil\u00E9e pour ") +
                                       Fncts::TypeCompil() + QStringLiteral(" le ") + stamp +
                                       QStringLiteral("."));
    // Assembling the message shows nothing.
    QVERIFY(doubles_->dialogs.plainTexts().empty());
}

void TestMenuCommands::donation_data() {
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("beeps");
    QTest::addRow("browser opens the pay page") << true << 0;
    // Both rows expect no beep: a failed open reports nothing.
    QTest::addRow("no browser: no beep, donation still recorded") << false << 0;
}

void TestMenuCommands::donation() {
    QFETCH(bool, opens);
    QFETCH(int, beeps);
    doubles_->urls.setResult(opens);

    item("AppleDon")->trigger();

    // The donation is recorded whatever the browser reported.
    QVERIFY(app_->settings().DejaDonne);
    // Exactly one address is opened: the pay page, with the program name as its query.
    QCOMPARE(doubles_->urls.opened(),
             std::vector<QUrl>{QUrl(kBase + QStringLiteral("/site/PayPage.html?Tessarune"))});
    QCOMPARE(doubles_->urls.opened().front().query(), QStringLiteral("Tessarune"));
    QCOMPARE(doubles_->beeper.count(), beeps);
    QCOMPARE(log_, QStringList{});
}

QTEST_MAIN(TestMenuCommands)
#include "tst_menu_commands.moc"
