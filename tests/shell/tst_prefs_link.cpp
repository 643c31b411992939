// The preferences wired into the App: the Preferences command shows and hides the one window and
// the check mark follows it, whoever hid it; the window's changes reach the game window; Esc stops
// its search; the App's reader and writer use the file.
#include "platform/testing/test_services.h"
#include "preferences/radio_group.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "shell/prefs_link.h"
#include "tests/doubles/fake_game_window.h"
#include "utilities/module_values.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

// Drives the preferences link through a real App and a fake game window, with platform doubles and
// a temporary preferences folder per test.
class TestPrefsLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandTogglesTheWindowAndItsMark();
    void changesReachTheGameWindow();
    void escapeStopsTheGameWindowsSearch();
    void readerAndWriterUseTheFile();

private:
    // The check mark is read from the menu bar's "ApplePrefs" item, so it reflects what the App
    // shows and not the window's own state.
    bool marked() const { return app_->menubar().Item("ApplePrefs")->isChecked(); }
    prefs::WinPrefs& window() { return link_->preferences().Window(); }

    std::unique_ptr<platform::testing::TestServices> doubles_;
    std::unique_ptr<QTemporaryDir> data_;
    QStringList log_;
    std::unique_ptr<shell::PrefsLink> link_;
    std::unique_ptr<App> app_;
    std::unique_ptr<FakeGameWindow> game_;
};

// Order matters: the module values are reset before the preferences folder is pointed at the fresh
// temporary directory. The link fills the hooks before the App takes them by move, and it binds
// once the App exists.
void TestPrefsLink::init() {
    doubles_.reset();
    doubles_ = std::make_unique<platform::testing::TestServices>();
    data_ =
        std::make_unique<QTemporaryDir>(platform::testing::scratchFolder() + QStringLiteral("/data-XXXXXX"));
    Fncts::ResetModuleValues();
    Fncts::DossierPref = Fncts::FileItem(data_->path());
    Fncts::DrapMenu = true;
    log_.clear();
    link_ = std::make_unique<shell::PrefsLink>();
    shell::AppHooks hooks;
    link_->FillHooks(hooks);
    app_ = std::make_unique<App>(std::move(hooks));
    link_->Bind(*app_);
    app_->BindMenuHandlers();
    game_ = std::make_unique<FakeGameWindow>(log_, doubles_->clock);
    app_->AttachWindow(game_.get());
    app_->settings().DateDuJour = QDateTime(QDate(2026, 5, 1), QTime(8, 0));
    app_->settings().EcrFdpi = 1;
    // The folder is new and holds no preferences file yet; here PrefsCharger must return 1, unlike
    // the 2 expected after a save.
    QCOMPARE(int(app_->PrefsCharger()), 1);
    Fncts::AinitProg = true;
    // Clears whatever attaching and loading logged, so each test sees only its own calls.
    log_.clear();
}

void TestPrefsLink::cleanup() {
    // Detaching first leaves the App without a pointer to the fake window, which is destroyed
    // after it.
    app_->AttachWindow(nullptr);
    app_.reset();
    link_.reset();
    game_.reset();
    doubles_.reset();
    Fncts::ResetModuleValues();
}

void TestPrefsLink::commandTogglesTheWindowAndItsMark() {
    QVERIFY(!window().isVisible());
    QVERIFY(!marked());
    app_->ApplePrefs_Action();
    QVERIFY(window().isVisible());
    QVERIFY(marked());
    app_->ApplePrefs_Action();
    QVERIFY(!window().isVisible());
    QVERIFY(!marked());
    // The close button hides the same window, and the mark goes with it.
    app_->ApplePrefs_Action();
    prefs::WinPrefs* shown = &window();
    // close() returns false: the window only hides, and the same object comes back when the
    // command runs again.
    QVERIFY(!window().close());
    QVERIFY(!window().isVisible());
    QVERIFY(!marked());
    app_->ApplePrefs_Action();
    QCOMPARE(&window(), shown);
    QVERIFY(marked());
}

void TestPrefsLink::changesReachTheGameWindow() {
    window().RadGrpAide()->setSelectedIndex(3);
    window().SliderTransp()->setValue(100);
    window().CheckBoxAffNbDir()->setChecked(true);
    // Each of the three changes forwards one identical call to the game window.
    QCOMPARE(log_, (QStringList{"L_ThreadAffCarre 3 1", "L_ThreadAffCarre 3 1", "L_ThreadAffCarre 3 1"}));
    QCOMPARE(int(app_->settings().Aide), 3);
    // A slider value of 100 is stored as 155.
    QCOMPARE(int(app_->settings().Transp), 155);
    QVERIFY(app_->settings().AffNbDir);

    log_.clear();
    // While the game window's search is marked, a change is stored but not forwarded.
    game_->searchMarked = true;
    window().RadGrpAide()->setSelectedIndex(2);
    QVERIFY(log_.isEmpty());
    QCOMPARE(int(app_->settings().Aide), 2);
}

void TestPrefsLink::escapeStopsTheGameWindowsSearch() {
    game_->searchMarked = true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape goes straight to the preferences window, which stops the search and plays "Zoum".
    QApplication::sendEvent(&window(), &escape);
    QCOMPARE(log_, QStringList{"L_ThreadAutoCherch 0"});
    QCOMPARE(doubles_->sound.plays().front().name, QStringLiteral("Zoum"));
}

void TestPrefsLink::readerAndWriterUseTheFile() {
    window().SliderVol()->setValue(7);
    // Showing the window before saving is what makes AffPref written as True.
    app_->ApplePrefs_Action();
    app_->PrefsSauver();
    QFile file(data_->filePath("Tessarune Prefs.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("\r\nAffPref :@: True\r\n"));
    QVERIFY(text.contains("\r\nVol :@: 7\r\n"));

    // AinitProg is cleared and VolSons zeroed, so the 7 can only come from the file.
    Fncts::AinitProg = false;
    app_->settings().VolSons = 0;
    QCOMPARE(int(app_->PrefsCharger()), 2);
    QCOMPARE(int(app_->settings().VolSons), 7);
}

QTEST_MAIN(TestPrefsLink)
#include "tst_prefs_link.moc"
