// The preferences in the whole program as it ships, on a home folder of the test's own. Each control
// is changed and its effect looked for in the game window; then the program quits and starts again
// and gets back the same settings and window places.
#include "launcher.h"

#include "main_window/win_main.h"
#include "preferences/preview_square.h"
#include "preferences/radio_group.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "tests/preferences/settings_view.h"
#include "utilities/module_values.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

class TestPrefsE2e : public QObject {
    Q_OBJECT
private slots:
    void controlsActOnTheGameAndSurviveARestart();

private:
    // Makes the change and waits until the game window has shown a new board and is idle again.
    QImage redrawnAfter(shell::Program& run, const std::function<void()>& change);
    bool waitIdle(shell::Program& run) { return e2e::Launcher::waitIdle(run); }
};

QImage TestPrefsE2e::redrawnAfter(shell::Program& run, const std::function<void()>& change) {
    QSignalSpy published(&run.window(), &WinMain::boardPublished);
    change();
    if (!QTest::qWaitFor([&] { return !published.isEmpty() && e2e::Launcher::isIdle(run); }, 5000)) return {};
    return run.window().PublishedBoard().copy();
}

void TestPrefsE2e::controlsActOnTheGameAndSurviveARestart() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    SettingsView closing;
    QDateTime firstLaunch;
    {
        const auto program = launcher.launch();
        QVERIFY(program);
        shell::Program& run = *program;
        QVERIFY(waitIdle(run));
        QVERIFY(!run.preferences().Window().isVisible());
        WinMain& game = run.window();
        const QPoint start = e2e::Launcher::cellCentre(run, 2, 2);
        game.CanvasBid_MouseDown(start.x(), start.y(), false);
        game.CanvasBid_MouseUp(start.x(), start.y());
        QVERIFY(waitIdle(run));
        const QImage level1 = game.PublishedBoard().copy();
        const int scale = run.app().settings().EcrFdpi;
        // A cell a knight's move from the 1, where the hint marks show.
        const QPoint reachable = e2e::Launcher::cellCentre(run, 0, 3) * scale;

        run.app().ApplePrefs_Action();
        prefs::WinPrefs& w = run.preferences().Window();
        QVERIFY(w.isVisible());
        QVERIFY(run.app().menubar().Item("ApplePrefs")->isChecked());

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
        const QPoint next = e2e::Launcher::cellCentre(run, 0, 3);
        const auto playsBefore = launcher.sounds.plays().size();
        game.CanvasBid_MouseDown(next.x(), next.y(), false);
        game.CanvasBid_MouseUp(next.x(), next.y());
        QVERIFY(waitIdle(run));
        QCOMPARE(int(game.Jeu().Nombre()), 2);
        QVERIFY(launcher.sounds.plays().size() > playsBefore);
        QCOMPARE(launcher.sounds.plays().back().volume, 17);

        game.move(50, 60);
        w.move(400, 300);
        closing = viewOf(run.app().settings());
        firstLaunch = *run.app().settings().DateDuJour;
        QCOMPARE(e2e::Launcher::quitThroughMenu(run), 0);
        QVERIFY(run.app().settings().DrapOkQuit);
        QVERIFY(QFileInfo::exists(launcher.prefsFile()));
    }

    const auto program = launcher.launch();
    QVERIFY(program);
    shell::Program& again = *program;
    QVERIFY(waitIdle(again));
    SettingsView expected = closing;
    expected.DateDerLaunch = firstLaunch.addMSecs(-firstLaunch.time().msec());
    QCOMPARE(describe(viewOf(again.app().settings())), describe(expected));
    QCOMPARE(again.window().pos(), QPoint(50, 60));
    // It was open at the close, so it opens again, where it was.
    QVERIFY(again.preferences().Window().isVisible());
    QVERIFY(again.app().menubar().Item("ApplePrefs")->isChecked());
    QCOMPARE(again.preferences().Window().pos(), QPoint(400, 300));
    QCOMPARE(again.preferences().Window().SliderVol()->value(), 17);
    QCOMPARE(again.preferences().Window().RadGrpAide()->selectedIndex(), 3);
}

QTEST_MAIN(TestPrefsE2e)
#include "tst_prefs_e2e.moc"
