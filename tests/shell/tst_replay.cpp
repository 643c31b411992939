// The space-bar replay of a complete board, ended by what the player does next: a take-back by key or by
// the magic click, a new game, a load, a mode change and "Recherche…", each through the program's own
// commands on the real game window. Afterwards the board goes on as if no replay had run: no internal
// error, the take-back removes the last number, and a new replay starts again from the 1.
#include "main_window/win_main.h"
#include "platform/modifier_keys.h"
#include "platform/testing/test_services.h"
#include "shell/app.h"
#include "shell/saved_games_link.h"
#include "shell/win_main_link.h"
#include "utilities/module_values.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <thread>

namespace {

QString fixture(const char* name) {
    return QStringLiteral(TESSARUNE_FIXTURES_DIR "/") + QLatin1String(name) + QStringLiteral(".tessarune");
}

// The program as shell::Program wires the game window, its commands and the saved-game layer, on the
// platform doubles.
struct Scene {
    Scene() {
        Fncts::ResetModuleValues();
        doubles.folders.applicationData_ = platform::testing::scratchFolder() + QStringLiteral("/data");
        shell::AppHooks hooks;
        savedGames.FillHooks(hooks);
        app = std::make_unique<App>(std::move(hooks));
        app->BindMenuHandlers();
        app->Event_Opening();
        link = std::make_unique<shell::WinMainLink>(
            *app, [this](shell::WinMainLink& window) { savedGames.Attach(app->settings(), window); });
    }
    ~Scene() {
        link.reset();
        app.reset();
        Fncts::ResetModuleValues();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    WinMain& window() { return link->window(); }
    const engine::Engine& game() { return window().Jeu(); }

    // Start-up has ended, no worker runs and the menus are back.
    bool waitIdle() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (Fncts::AinitProg && Fncts::DrapMenu && !window().RechEnCours() &&
                window().ThreadAffCarreState() == platform::ThreadState::NotRunning &&
                window().ThreadAutoCherchState() == platform::ThreadState::NotRunning)
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    void key(int qtKey, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&window(), &press);
    }
    bool load(const char* name) {
        doubles.dialogs.answerFile(fixture(name));
        app->FichierChargerPartie_Action();
        return waitIdle();
    }
    // The cell that holds `number`.
    QPoint cellOf(int number) {
        for (int r = 0; r <= game().MaxLC(); ++r)
            for (int c = 0; c <= game().MaxLC(); ++c)
                if (game().Carre(r, c) == number) return {c, r};
        return {-1, -1};
    }
    // A click on the cell of `number` with the magic key (Shift) held.
    void magicClick(int number) {
        app->settings().N_Magic = 0;
        const QPoint cell = cellOf(number);
        const int side = window().LHcase();
        const QPoint centre(cell.x() * side + side / 2, cell.y() * side + side / 2);
        auto* canvas = window().findChild<QWidget*>(QStringLiteral("CanvasBid"));
        doubles.modifiers.set(platform::Modifiers{true, false, false});
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, centre);
        doubles.modifiers.set(platform::Modifiers{});
    }
    // The colour the canvas shows inside the mark of the cell of `number`.
    QRgb shown(int number) {
        const QPoint cell = cellOf(number);
        const int side = window().LHcase();
        const int scale = window().PublishedBoard().width() / 331;
        return window().PublishedBoard().pixel((cell.x() * side + 8) * scale,
                                               (cell.y() * side + side / 2) * scale) &
               0xFFFFFF;
    }

    platform::testing::TestServices doubles;
    shell::SavedGamesLink savedGames;
    std::unique_ptr<App> app;
    std::unique_ptr<shell::WinMainLink> link;
};

using Step = std::function<void(Scene&)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class TestReplay : public QObject {
    Q_OBJECT
private slots:
    void endedByWhatComesNext_data();
    void endedByWhatComesNext();
};

void TestReplay::endedByWhatComesNext_data() {
    QTest::addColumn<Step>("next");
    QTest::addColumn<int>("nombre"); // afterwards; -1: whatever the search leaves
    QTest::addColumn<int>("mode");

    QTest::addRow("Backspace") << Step([](Scene& s) { s.key(Qt::Key_Backspace); }) << 35 << 3;
    QTest::addRow("magic take-back to 5") << Step([](Scene& s) { s.magicClick(5); }) << 5 << 3;
    QTest::addRow("new game") << Step([](Scene& s) { s.app->FichierNouvellePartie_Action(); }) << 0 << 3;
    QTest::addRow("load") << Step([](Scene& s) { QVERIFY(s.load("partial_star10")); }) << 12 << 0;
    QTest::addRow("mode change") << Step([](Scene& s) { s.app->JeuNbCases_Action(1); }) << 0 << 1;
    QTest::addRow("Recherche\u2026") << Step([](Scene& s) { s.app->OptionsAuto_Action(); }) << -1 << 3;
}

void TestReplay::endedByWhatComesNext() {
    QFETCH(Step, next);
    QFETCH(int, nombre);
    QFETCH(int, mode);
    Scene s;
    QVERIFY(s.waitIdle());
    QVERIFY(s.load("complete_knight6"));
    QCOMPARE(int(s.game().Nombre()), 36);

    // Three steps of the replay: the cursor on 3.
    for (int step = 0; step < 3; ++step) s.key(Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(s.shown(3), QRgb(0x0080FF));
    QCOMPARE(s.shown(36), QRgb(0x00407E));

    next(s);
    QVERIFY(s.waitIdle());
    QCOMPARE(s.game().Mode(), mode);
    const int after = s.game().Nombre();
    if (nombre >= 0) QCOMPARE(after, nombre);

    // A complete board replays from its first number again.
    s.key(Qt::Key_Space, QStringLiteral(" "));
    if (after == s.game().NbCases() && after > 0) {
        QCOMPARE(int(s.game().Carre(s.game().CL(), s.game().CC())), 1);
        QCOMPARE(s.shown(1), QRgb(0x0080FF));
        QCOMPARE(s.shown(after), QRgb(0x00407E));
    }
    // The take-back removes the last number, whatever the replay had shown.
    s.key(Qt::Key_Backspace);
    QVERIFY(s.waitIdle());
    QCOMPARE(int(s.game().Nombre()), std::max(after - 1, 0));
    if (after > 1) {
        QCOMPARE(int(s.game().Carre(s.game().CL(), s.game().CC())), after - 1);
        QCOMPARE(s.cellOf(after), QPoint(-1, -1));
    }
    // No internal error and no question on the way.
    QCOMPARE(s.doubles.dialogs.plainTexts(), std::vector<QString>{});
    for (const platform::testing::RecordedDialog& dialog : s.doubles.dialogs.dialogs())
        QCOMPARE(dialog.kind, platform::testing::RecordedDialog::Kind::OpenFile);
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
