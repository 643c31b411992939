// The preferences in the whole program: the App, the game window and the preferences window wired
// as main() wires them, on the platform doubles and a temporary data folder. Each control is changed
// and its effect looked for in the game window; then the program closes and starts again and gets
// back the same settings and window places.
#include "main_window/win_main.h"
#include "platform/testing/test_services.h"
#include "preferences/preview_square.h"
#include "preferences/radio_group.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "shell/prefs_link.h"
#include "shell/win_main_link.h"
#include "tests/preferences/settings_view.h"
#include "utilities/module_values.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

// The program from App to game window, started as main() starts it.
struct Run {
    Run() {
        shell::AppHooks hooks;
        prefs.FillHooks(hooks);
        app = std::make_unique<App>(std::move(hooks));
        prefs.Bind(*app);
        app->BindMenuHandlers();
        app->Event_Opening();
        link = std::make_unique<shell::WinMainLink>(*app);
    }
    ~Run() {
        link.reset();
        app.reset();
    }
    WinMain& window() { return link->window(); }
    prefs::WinPrefs& prefsWindow() { return prefs.preferences().Window(); }
    bool idle() {
        return Fncts::AinitProg && Fncts::DrapMenu && !window().RechEnCours() &&
               window().Jeu().ThrAffParam.load() == -1;
    }

    shell::PrefsLink prefs;
    std::unique_ptr<App> app;
    std::unique_ptr<shell::WinMainLink> link;
};

// The centre of a cell of a 6 × 6 board, in canvas pixels.
QPoint cellCentre(int row, int col) { return {col * 55 + 27, row * 55 + 27}; }

} // namespace

class TestPrefsE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsActOnTheGameAndSurviveARestart();

private:
    // Makes the change and waits until the game window has shown a new board and is idle again.
    QImage redrawnAfter(Run& run, const std::function<void()>& change);
    bool waitIdle(Run& run) { return QTest::qWaitFor([&] { return run.idle(); }, 5000); }

    std::unique_ptr<platform::testing::TestServices> doubles_;
    QString data_;
};

void TestPrefsE2e::init() {
    doubles_.reset();
    doubles_ = std::make_unique<platform::testing::TestServices>();
    // The sound throttle is shared by the whole run: give it time to free every slot.
    doubles_->clock.advanceTicks(1000000);
    const QString home = platform::testing::scratchFolder() + QStringLiteral("/home");
    QDir(home).removeRecursively();
    QVERIFY(QDir().mkpath(home + QStringLiteral("/data")));
    doubles_->folders.applicationData_ = home + QStringLiteral("/data");
    doubles_->folders.preferences_ = home + QStringLiteral("/config");
    doubles_->folders.documents_ = home + QStringLiteral("/documents");
    data_ = home + QStringLiteral("/data/org.tessarune.Tessarune Datas");
    Fncts::DrapMenu = false;
    Fncts::DrapDiagBox = false;
    Fncts::AinitProg = false;
    Fncts::DossierPref.reset();
}

void TestPrefsE2e::cleanup() {
    doubles_.reset();
    Fncts::DrapMenu = false;
    Fncts::AinitProg = false;
    Fncts::DossierPref.reset();
}

QImage TestPrefsE2e::redrawnAfter(Run& run, const std::function<void()>& change) {
    QSignalSpy published(&run.window(), &WinMain::boardPublished);
    change();
    if (!QTest::qWaitFor([&] { return !published.isEmpty() && run.idle(); }, 5000)) return {};
    return run.window().PublishedBoard().copy();
}

void TestPrefsE2e::controlsActOnTheGameAndSurviveARestart() {
    SettingsView closing;
    QDateTime firstLaunch;
    {
        Run run;
        QVERIFY(waitIdle(run));
        QVERIFY(!run.prefsWindow().isVisible());
        WinMain& game = run.window();
        const QPoint start = cellCentre(2, 2);
        game.CanvasBid_MouseDown(start.x(), start.y(), false);
        game.CanvasBid_MouseUp(start.x(), start.y());
        QVERIFY(waitIdle(run));
        const QImage level1 = game.PublishedBoard().copy();
        const int scale = run.app->settings().EcrFdpi;
        // A cell a knight's move from the 1, where the hint marks show.
        const QPoint reachable = cellCentre(0, 3) * scale;

        run.app->_ApplePrefs_Action();
        prefs::WinPrefs& w = run.prefsWindow();
        QVERIFY(w.isVisible());
        QVERIFY(run.app->menubar().Item("ApplePrefs")->isChecked());

        const QImage level0 = redrawnAfter(run, [&] { w.RadGrpAide()->setSelectedIndex(0); });
        QVERIFY(!level0.isNull());
        QVERIFY(level0.pixelColor(reachable) != level1.pixelColor(reachable));
        QVERIFY(!w.EditFieldTpsCalcul()->isEnabled());

        const QImage level3 = redrawnAfter(run, [&] { w.RadGrpAide()->setSelectedIndex(3); });
        QVERIFY(!level3.isNull());
        QVERIFY(w.EditFieldTpsCalcul()->isEnabled());
        QVERIFY(level3.pixelColor(reachable) != level0.pixelColor(reachable));

        const QColor previewBefore = w.grab().toImage().pixelColor(w.Canvas3a()->geometry().center());
        const QImage opaque = redrawnAfter(run, [&] { w.SliderTransp()->setValue(255); });
        QVERIFY(!opaque.isNull());
        QVERIFY(opaque.pixelColor(reachable) != level3.pixelColor(reachable));
        QVERIFY(w.grab().toImage().pixelColor(w.Canvas3a()->geometry().center()) != previewBefore);

        const QImage counts = redrawnAfter(run, [&] { w.CheckBoxAffNbDir()->setChecked(true); });
        QVERIFY(!counts.isNull());
        QVERIFY(counts != opaque);

        w.EditFieldTpsCalcul()->setText(QStringLiteral("90"));
        w.CheckBoxSauvPart()->setChecked(false);
        w.CheckBoxDiagAlert()->setChecked(false);
        w.CheckBoxAutoUpdt()->setChecked(true);

        // The game's own sounds play at the new volume.
        w.SliderVol()->setValue(17);
        const QPoint next = cellCentre(0, 3);
        const auto playsBefore = doubles_->sound.plays().size();
        game.CanvasBid_MouseDown(next.x(), next.y(), false);
        game.CanvasBid_MouseUp(next.x(), next.y());
        QVERIFY(waitIdle(run));
        QCOMPARE(int(game.Jeu().Nombre), 2);
        QVERIFY(doubles_->sound.plays().size() > playsBefore);
        QCOMPARE(doubles_->sound.plays().back().volume, 17);

        game.move(50, 60);
        w.move(400, 300);
        closing = viewOf(run.app->settings());
        firstLaunch = *run.app->settings().DateDuJour;
        game.close();
        QVERIFY(run.app->settings().DrapOkQuit);
        QVERIFY(QFileInfo::exists(data_ + QStringLiteral("/Tessarune Prefs.txt")));
    }
    Fncts::DrapMenu = false;
    Fncts::AinitProg = false;
    Fncts::DossierPref.reset();

    Run again;
    QVERIFY(waitIdle(again));
    SettingsView expected = closing;
    expected.DateDerLaunch = firstLaunch.addMSecs(-firstLaunch.time().msec());
    QCOMPARE(describe(viewOf(again.app->settings())), describe(expected));
    QCOMPARE(again.window().pos(), QPoint(50, 60));
    // It was open at the close, so it opens again, where it was.
    QVERIFY(again.prefsWindow().isVisible());
    QVERIFY(again.app->menubar().Item("ApplePrefs")->isChecked());
    QCOMPARE(again.prefsWindow().pos(), QPoint(400, 300));
    QCOMPARE(again.prefsWindow().SliderVol()->value(), 17);
    QCOMPARE(again.prefsWindow().RadGrpAide()->selectedIndex(), 3);
}

QTEST_MAIN(TestPrefsE2e)
#include "tst_prefs_e2e.moc"
