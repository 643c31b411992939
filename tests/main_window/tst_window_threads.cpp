// The window's two workers under stress: a cancel while the hint thread is paused at a hand-off, a stop
// while the solver is paused, end timers that come after a new worker or a new search has started, a
// launcher that waits for the solver's last redraw, two workers that never run at once, and a start
// the system gives no thread for.
#include "boards.h"
#include "repeat.h"
#include "window_fixture.h"

#include "platform/worker_thread.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <system_error>
#include <thread>

using platform::ThreadState;

namespace {

// Every box shown so far, by its text.
std::vector<QString> shownTexts(const platform::testing::ScriptedDialogPresenter& dialogs) {
    std::vector<QString> texts;
    for (const auto& dialog : dialogs.dialogs()) texts.push_back(dialog.message.text);
    return texts;
}

} // namespace

class TestWindowThreads : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { fixture_.reset(); }

    void cancelWhileTheHintThreadIsPaused();
    void stopWhileTheSolverIsPaused();
    void staleEndTimerLeavesTheNewWorkerAlone();
    void staleSearchEndLeavesTheNewSearchAlone();
    void launcherWaitsForTheSolversLastRedraw();
    void escStopsTheSearchAndShowsItsDuration();
    void refusedStartEndsThePass_data();
    void refusedStartEndsThePass();

private:
    std::unique_ptr<WindowFixture> fixture_;
};

void TestWindowThreads::init() {
    fixture_ = std::make_unique<WindowFixture>();
    fixture_->open();
}

void TestWindowThreads::cancelWhileTheHintThreadIsPaused() {
    WinMain& window = *fixture_->window;
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    const engine::Engine before = window.Jeu();
    for (int round = 0; round < threadRepeats(); ++round) {
        window.L_ThreadAffCarre(3, true);
        // Without the event loop nobody publishes the quick pass: the worker pauses at its hand-off.
        QVERIFY2(pollUntil([&] { return window.ThreadAffCarreState() != ThreadState::Running; }),
                 "the hint thread never paused at its hand-off");
        window.L_ThreadAffCarre(-2, false);
        QCOMPARE(window.ThreadAffCarreState(), ThreadState::NotRunning);
        QCOMPARE(window.Control().ThrAffParam.load(), std::int16_t{-1});
        QVERIFY(window.Jeu() == before);
    }
    QVERIFY(fixture_->waitIdle());
}

void TestWindowThreads::stopWhileTheSolverIsPaused() {
    WinMain& window = *fixture_->window;
    for (int round = 0; round < threadRepeats(); ++round) {
        QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kEmpty));
        window.L_ThreadAutoCherch(true);
        QVERIFY(window.SearchMarked());
        QVERIFY2(pollUntil([&] { return window.ThreadAutoCherchState() == ThreadState::Paused; }),
                 "the solver never paused at a hand-off");
        window.L_ThreadAutoCherch(false);
        QCOMPARE(window.ThreadAutoCherchState(), ThreadState::NotRunning);
        QVERIFY(!window.RechEnCours());
        // The whole-board search is suspended, not lost.
        QVERIFY(window.Jeu().CaseDepart() < engine::kNoWholeBoardSearch);
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("StaticTextTpsRech"))->isVisible());
        QVERIFY(fixture_->waitIdle());
        QVERIFY(fixture_->spinUntil([&] { return !window.SearchMarked(); }));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("ProgWheelThr"))->isHidden());
    }
}

void TestWindowThreads::staleEndTimerLeavesTheNewWorkerAlone() {
    WinMain& window = *fixture_->window;
    fixture_->app->Aide = 1;
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    auto* wheel = window.findChild<QWidget*>(QStringLiteral("ProgWheelThr"));
    for (int round = 0; round < threadRepeats(); ++round) {
        int publishedWhenIdle = -1;
        int published = 0;
        bool wheelHiddenEarly = false;
        const auto onPublish = connect(&window, &WinMain::boardPublished, this, [&] { ++published; });
        const auto onIdle =
            connect(Fncts::DrapMenu.notifier(), &Fncts::FlagSignal::changed, this, [&](bool idle) {
                if (idle && publishedWhenIdle < 0) publishedWhenIdle = published;
            });
        const auto onTimer = connect(
            window.findChild<QTimer*>(QStringLiteral("TimerFinAffCarre")), &QTimer::timeout, this, [&] {
                if (window.ThreadAffCarreState() != ThreadState::NotRunning && wheel->isHidden())
                    wheelHiddenEarly = true;
            });
        // The first pass ends at once (nobody waits for its picture but the second launcher, which
        // publishes it); its end timer then fires while the second pass waits for the event loop.
        window.L_ThreadAffCarre(1, true);
        window.L_ThreadAffCarre(1, true);
        QVERIFY(fixture_->waitIdle());
        disconnect(onPublish);
        disconnect(onIdle);
        disconnect(onTimer);
        QCOMPARE(publishedWhenIdle, 2);
        QVERIFY(!wheelHiddenEarly);
        QVERIFY(wheel->isHidden());
    }
}

void TestWindowThreads::staleSearchEndLeavesTheNewSearchAlone() {
    WinMain& window = *fixture_->window;
    auto* wheel = window.findChild<QWidget*>(QStringLiteral("ProgWheelThr"));
    auto* endTimer = window.findChild<QTimer*>(QStringLiteral("TimerFinAutoCherch"));
    for (int round = 0; round < threadRepeats(); ++round) {
        QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kEmpty));
        int ends = 0;
        bool endedEarly = false;
        const auto onMark = connect(&window, &WinMain::searchMarkChanged, this, [&](bool marked) {
            if (!marked && window.ThreadAutoCherchState() != ThreadState::NotRunning) endedEarly = true;
        });
        const auto onEnd = connect(endTimer, &QTimer::timeout, this, [&] {
            ++ends;
            if (window.ThreadAutoCherchState() != ThreadState::NotRunning && wheel->isHidden())
                endedEarly = true;
        });
        // The first search stops and a second one starts before the event loop runs: the first one's end
        // comes while the second searches (a whole-board search of the empty board, far longer than this).
        window.L_ThreadAutoCherch(true);
        window.L_ThreadAutoCherch(false);
        window.L_ThreadAutoCherch(true);
        const bool firstEndCame = fixture_->spinUntil([&] { return ends > 0; });
        const bool stillMarked = window.SearchMarked();
        window.L_ThreadAutoCherch(false);
        QVERIFY(fixture_->waitIdle());
        QVERIFY(fixture_->spinUntil([&] { return !window.SearchMarked(); }));
        disconnect(onMark);
        disconnect(onEnd);
        QVERIFY2(firstEndCame, "the first search's end never came");
        QVERIFY(stillMarked);
        QVERIFY(!endedEarly);
        QVERIFY(wheel->isHidden());
    }
}

void TestWindowThreads::launcherWaitsForTheSolversLastRedraw() {
    WinMain& window = *fixture_->window;
    for (int round = 0; round < threadRepeats(); ++round) {
        QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kThirtyFive));
        window.L_ThreadAutoCherch(true);
        // The position search clears RechEnCours before its last redraw; a click would now pass.
        QVERIFY2(fixture_->spinUntil([&] { return !window.RechEnCours(); }),
                 "the position search never ended");
        window.L_ThreadAffCarre(-2, false);
        QCOMPARE(window.ThreadAutoCherchState(), ThreadState::NotRunning);
        QCOMPARE(static_cast<int>(window.Jeu().Nombre()), 36);
        QVERIFY(fixture_->waitIdle());
        QVERIFY(fixture_->spinUntil([&] { return !window.SearchMarked(); }));
        QVERIFY(!fixture_->app->ModifPartie);
    }
}

void TestWindowThreads::escStopsTheSearchAndShowsItsDuration() {
    WinMain& window = *fixture_->window;
    for (int round = 0; round < threadRepeats(); ++round) {
        QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kEmpty));
        QSignalSpy published(&window, &WinMain::boardPublished);
        window.L_ThreadAutoCherch(true);
        // Esc comes once the solver is well under way: it has shown a position.
        QVERIFY2(fixture_->spinUntil([&] { return !published.isEmpty(); }),
                 "the solver never showed a position");
        // The solver's chimes may have used the sound throttle's slots: the time frees them.
        fixture_->doubles->clock.advanceTicks(1000);
        fixture_->takeSounds();
        fixture_->key(Qt::Key_Escape);
        QVERIFY(!window.RechEnCours());
        QCOMPARE(window.ThreadAutoCherchState(), ThreadState::NotRunning);
        const std::vector<QString> sounds = fixture_->takeSounds();
        QVERIFY(!sounds.empty());
        QCOMPARE(sounds.front(), QStringLiteral("Zoum"));
        auto* duration = window.findChild<QLabel*>(QStringLiteral("StaticTextTpsRech"));
        QVERIFY(duration->isVisible());
        QVERIFY(duration->text().endsWith(QStringLiteral(" ms")));
        QVERIFY(fixture_->waitIdle());
        QVERIFY(fixture_->spinUntil([&] { return !window.SearchMarked(); }));
        // Starting again resumes the suspended whole-board search.
        QVERIFY(window.Jeu().CaseDepart() < engine::kNoWholeBoardSearch);
    }
}

void TestWindowThreads::refusedStartEndsThePass_data() {
    QTest::addColumn<bool>("search");
    QTest::addColumn<int>("level");       // the hint level
    QTest::addColumn<QString>("board");   // the game the refused display brings
    QTest::addColumn<bool>("againInBox"); // another pass refused while the box is open
    QTest::addRow("a board display") << false << 1 << boards::kThirtyFive << false;
    // A dead position: level 2 marks the moves from the head as blocking, level 1 as possible.
    QTest::addRow("a board display at level 2") << false << 2 << boards::kFive << false;
    QTest::addRow("a second refusal while the box is open") << false << 1 << boards::kThirtyFive << true;
    QTest::addRow("a search") << true << 1 << QString() << false;
}

// The system gives no thread: the player is told so in French, once however many passes are refused
// while the box is open, and the pass ends at once, so the wheel stops and the menus come back; the
// board still shows the game (a display is drawn on the interface thread, as the worker would have drawn
// it; a search changes nothing). The next pass starts as usual.
void TestWindowThreads::refusedStartEndsThePass() {
    QFETCH(bool, search);
    QFETCH(int, level);
    QFETCH(QString, board);
    QFETCH(bool, againInBox);
    WinMain& window = *fixture_->window;
    fixture_->app->Aide = level;
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    const QImage shownBefore = window.PublishedBoard();
    auto* wheel = window.findChild<QWidget*>(QStringLiteral("ProgWheelThr"));
    auto* notes = window.findChild<QLabel*>(QStringLiteral("StTextNotes"));
    window.setThreadMakerForTests([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    int boxes = 0;
    if (againInBox)
        fixture_->doubles->dialogs.onShow = [&](const platform::testing::RecordedDialog&) {
            if (++boxes > 1) return;
            // The box's own event loop runs the refusal's report.
            window.L_ThreadAffCarre(fixture_->app->Aide, true);
            QCoreApplication::processEvents();
        };
    if (search) {
        window.L_ThreadAutoCherch(true);
        QVERIFY(!Fncts::DrapMenu);
    } else {
        // A game of its own comes to the board: its display pass is the one refused.
        const std::optional<engine::SavedGame> game =
            WindowFixture::gameOf(boards::kKnight6, board.toStdString());
        QVERIFY(game);
        QVERIFY(window.RestoreGame(*game));
        window.L_ThreadAffCarre(fixture_->app->Aide, true);
    }
    const engine::Engine game = window.Jeu();

    QVERIFY(fixture_->waitIdle());
    QVERIFY(wheel->isHidden());
    QVERIFY(!window.SearchMarked());
    QCOMPARE(notes->text(), Localisation::StTextNotes_a());
    const std::vector<QString> report{Localisation::Txt_FilRefuse()};
    QTRY_COMPARE(shownTexts(fixture_->doubles->dialogs), report);
    fixture_->doubles->dialogs.onShow = nullptr;
    const QImage shown = window.PublishedBoard();
    QCOMPARE(shown == shownBefore, search);

    window.setThreadMakerForTests({});
    QSignalSpy published(&window, &WinMain::boardPublished);
    window.L_ThreadAffCarre(fixture_->app->Aide, true);
    QVERIFY(fixture_->waitIdle());
    // Above level 1, the quick picture of level 1 first.
    QCOMPARE(published.count(), level > 1 ? 2 : 1);
    QVERIFY(wheel->isHidden());
    QVERIFY(window.Jeu() == game);
    // The picture drawn without a worker is the worker's own.
    QVERIFY2(window.PublishedBoard() == shown, "the board drawn without a worker is not the worker's");
    QCOMPARE(shownTexts(fixture_->doubles->dialogs), report);
}

QTEST_MAIN(TestWindowThreads)
#include "tst_window_threads.moc"
