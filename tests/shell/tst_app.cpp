// The application object at start-up: every setting at zero, the version data of the build, the
// opening's encoding and locale, the menu bar's enabling rules on its event, and the game window
// sharing the App's menu bar and moving its check marks through its signals.
#include "main_window/win_main.h"
#include "platform/testing/test_services.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "shell/win_main_link.h"
#include "utilities/module_values.h"

#include <QAction>
#include <QTest>

class TestApp : public QObject {
    Q_OBJECT
private slots:
    void settingsStartAtZero();
    void versionData();
    void openingSetsEncodingAndLocale();
    void menuBarSelectedAppliesTheEnablingRules();
    void gameWindowSharesTheMenuBar();
};

void TestApp::settingsStartAtZero() {
    App app;
    const Settings& s = app.settings();
    QVERIFY(!s.SauvPart);
    QVERIFY(!s.DiagAlert);
    QCOMPARE(s.VolSons.load(), 0);
    QCOMPARE(s.Aide.load(), 0);
    QCOMPARE(s.Transp.load(), 0);
    QCOMPARE(s.TpsCalcul.load(), 0);
    QVERIFY(!s.ModifPartie.load());
    QVERIFY(!s.FichPartie);
    QVERIFY(!s.AffNbDir.load());
    QCOMPARE(s.N_Magic.load(), 0);
    QVERIFY(!s.AutoCheckUpdt);
    QVERIFY(!s.DateDuJour);
    QVERIFY(!s.DateDerLaunch);
    QVERIFY(!s.DejaDonne);
    QVERIFY(!s.DrapOkQuit);
    QCOMPARE(s.EcrFdpi, 0);
}

void TestApp::versionData() {
    App app;
    const about::ProgramVersion& v = app.version();
    QCOMPARE(v.ShortVersion, QStringLiteral(TESSARUNE_VERSION));
    QCOMPARE(v.ShortVersion,
             QStringLiteral("%1.%2.%3").arg(v.MajorVersion).arg(v.MinorVersion).arg(v.BugVersion));
    QCOMPARE(v.NonReleaseVersion, 0);
    QCOMPARE(v.StageCode, 3);
    QCOMPARE(v.PackageInfo, QStringLiteral("Tessarune"));
    QVERIFY(v.LongVersion.startsWith(QStringLiteral("\u00A9 ")));
}

void TestApp::openingSetsEncodingAndLocale() {
    Fncts::DefAppEncod = QStringConverter::Latin1;
    Fncts::AlocaleProg = QLocale(QLocale::French);
    App app;
    app.Event_Opening();
    QCOMPARE(Fncts::DefAppEncod, std::optional(QStringConverter::Utf8));
    QVERIFY(!Fncts::AlocaleProg);
}

void TestApp::menuBarSelectedAppliesTheEnablingRules() {
    App app;
    Fncts::DrapMenu = true;
    QAction* newGame = app.menubar().Item("FichierNouvellePartie");
    newGame->setEnabled(false);
    app.Event_MenuBarSelected();
    QVERIFY(newGame->isEnabled());
    Fncts::ResetModuleValues();
}

void TestApp::gameWindowSharesTheMenuBar() {
    platform::testing::TestServices doubles;
    // The window's opening stops the program when it finds no application-data folder.
    doubles.folders.applicationData_ = platform::testing::scratchFolder() + QStringLiteral("/data");
    bool prefsShown = false;
    shell::AppHooks hooks;
    hooks.PrefsShown = [&] { return prefsShown; };
    hooks.SetPrefsShown = [&](bool shown) { prefsShown = shown; };
    App app(std::move(hooks));
    app.BindMenuHandlers();
    app.Event_Opening();
    Menubar1* bar = &app.menubar();
    {
        shell::WinMainLink link(app);
        QCOMPARE(link.window().menuBar(), bar);
        // The window's opening starts a knight 6x6 game; its mode change marks the item.
        QVERIFY(bar->Item("JeuNbCases", 3)->isChecked());
        QCOMPARE(link.Mode(), 3);

        emit link.window().modeChanged(1);
        QVERIFY(bar->Item("JeuNbCases", 1)->isChecked());
        QVERIFY(!bar->Item("JeuNbCases", 3)->isChecked());
        emit link.window().searchMarkChanged(true);
        QVERIFY(bar->Item("OptionsAuto")->isChecked());
        emit link.window().searchMarkChanged(false);
        QVERIFY(!bar->Item("OptionsAuto")->isChecked());

        // The window's opening shows the preferences window through its hook; the mark follows.
        app.MainWindowHooks().ShowPrefsWindow();
        QVERIFY(bar->Item("ApplePrefs")->isChecked());
    }
    // The game window is gone; the App keeps its menu bar, and the commands find no window.
    QCOMPARE(&app.menubar(), bar);
    QVERIFY(!bar->parent());
    Fncts::DrapMenu = true;
    QVERIFY(app.EditRevenir_Action());
    Fncts::ResetModuleValues();
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
