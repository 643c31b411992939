// The search step Algorithme: its result states, its stop signals and deadline, resuming after a stop,
// and the magic-key test it makes at every solver step.
#include "engine/engine.h"
#include "tests/engine/board_text.h"
#include "tests/engine/fake_host.h"
#include "tests/engine/state_editor.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Engine;
using engine::SearchControl;
using engine::SearchResult;
using enginetest::FakeHost;
using enginetest::kKnightCompletes;
using enginetest::kKnightExhausts;
using enginetest::PlayBoard;
using Edit = enginetest::StateEditor;

// Star positions whose search from the head takes thousands of steps.
const char* const kStarCompletes =
    "0 0 0 0 0 3\n0 0 0 0 0 0\n5 0 0 4 0 0\n0 0 0 0 0 2\n0 0 0 0 0 0\n0 0 0 1 0 0\n";
// Only five rows are written and the rest of the board starts empty; a search from 8 runs out of
// paths and ends Blocked.
const char* const kStarExhausts = "5 0 0 0 1 0\n8 0 3 0 0 0\n0 0 6 0 0 0\n4 0 0 0 2 0\n7 0 0 0 0 0\n";
// A knight tour with only the top-right cell empty: 35 is at (1,3), a knight's move from (0,5), so
// one step fills the board.
const char* const kKnightOneLeft = "1 34 17 32 23 0\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n"
                                   "11 6 13 28 9 4\n14 27 10 5 20 29\n";

// The first direction the solver and the hint display give a search from the head.
int FirstDirection(const Engine& game) {
    // One cell short of full, the first direction comes from DirSuivante, otherwise from
    // DirPossible; both start at direction 0 from the head (CL, CC).
    return game.Nombre() == game.NbCases() - 1 ? game.DirSuivante(game.CL(), game.CC(), 0)
                                               : game.DirPossible(game.CL(), game.CC(), 0);
}

// A hint evaluation that is not cancelled and whose clock stands still.
void StartHintSearch(Engine& game, SearchControl& control) {
    // ThrAffParam 3 marks a live hint search, while -1, set in other tests, cancels it; the step
    // counter is zeroed so StepCount counts only this test's Algorithme calls.
    control.ThrAffParam = 3;
    game.ResetStepCount();
}

// takeBackFirst passes direction -1 instead of the first direction, and result is what Algorithme
// must return.
struct ResultCase {
    const char* name;
    int mode;
    const char* board;
    bool takeBackFirst;
    SearchResult result;
};

class ResultStateTest : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultStateTest, LeavesTheBoardTheResultDescribes) {
    const ResultCase& test = GetParam();
    Engine game;
    PlayBoard(game, test.mode, test.board);
    SearchControl control;
    StartHintSearch(game, control);
    FakeHost host;
    const Engine before = game;
    // floor is the current Nombre: a Full result must keep every number already played, and any
    // other result must unwind back to exactly this position.
    const int floor = game.Nombre();

    // Direction -1 takes back the head, but nothing may be taken back at the floor, so even
    // kKnightCompletes then ends Blocked.
    ASSERT_EQ(game.Algorithme(floor, test.takeBackFirst ? -1 : FirstDirection(game), control, host),
              test.result);

    if (test.result == SearchResult::Full) {
        EXPECT_EQ(game.Nombre(), game.NbCases());
        // A full board records no direction out of its last number.
        EXPECT_EQ(game.DirNbre(game.NbCases()), -1);
        EXPECT_TRUE(game.ControleCarre()) << enginetest::BoardText(game);
        for (int r = 0; r < engine::kStoredSide; ++r) {
            for (int c = 0; c < engine::kStoredSide; ++c) {
                if (before.Carre(r, c) != 0) {
                    EXPECT_EQ(game.Carre(r, c), before.Carre(r, c));
                }
            }
        }
    } else {
        // Apart from the floor's outgoing direction, which is reset to -1, an unwound search
        // leaves the engine equal to the starting position.
        Engine expected = before;
        Edit::DirNbre(expected)[static_cast<std::size_t>(floor)] = -1;
        EXPECT_EQ(game, expected);
    }
    const Engine counted = game;
    // CptNbreDir recomputes the exit counts from the board; equality means the search kept them
    // right move by move.
    game.CptNbreDir();
    EXPECT_EQ(game, counted) << "the exit counts agree with the board";
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ResultStateTest,
    testing::Values(ResultCase{"knight_completes", 3, kKnightCompletes, false, SearchResult::Full},
                    ResultCase{"knight_exhausts", 3, kKnightExhausts, false, SearchResult::Blocked},
                    ResultCase{"star_completes", 1, kStarCompletes, false, SearchResult::Full},
                    ResultCase{"star_exhausts", 1, kStarExhausts, false, SearchResult::Blocked},
                    ResultCase{"last_cell", 3, kKnightOneLeft, false, SearchResult::Full},
                    ResultCase{"take_back_at_the_floor", 3, kKnightCompletes, true, SearchResult::Blocked}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchStepTest, LastCellTakesOneStep) {
    Engine game;
    PlayBoard(game, 3, kKnightOneLeft);
    SearchControl control;
    StartHintSearch(game, control);
    FakeHost host;
    EXPECT_EQ(game.Algorithme(game.Nombre(), FirstDirection(game), control, host), SearchResult::Full);
    EXPECT_EQ(game.StepCount(), 1U);
}

TEST(SearchStepTest, CancelledHintSearchMakesOneStepAndLeavesItsResumePoint) {
    Engine game;
    PlayBoard(game, 3, kKnightCompletes);
    SearchControl control;
    StartHintSearch(game, control);
    // The hint search is cancelled before it starts, yet one step is still made: Nombre goes from
    // 6 to 7, and DirNbre(7) holds where the next step from the new head would begin.
    control.ThrAffParam = -1;
    FakeHost host;

    EXPECT_EQ(game.Algorithme(game.Nombre(), FirstDirection(game), control, host), SearchResult::Stopped);
    EXPECT_EQ(game.StepCount(), 1U);
    EXPECT_EQ(game.Nombre(), 7);
    EXPECT_EQ(game.DirNbre(7), game.DirPossible(game.CL(), game.CC(), 0))
        << "the next direction from the new head";
}

// Stops a search in one of two ways, so that it can be resumed from DirNbre(Nombre).
enum class Interruption { Deadline, SolverStopAtEachShow };

struct ResumeCase {
    const char* name;
    int mode;
    const char* board;
    Interruption interruption;
};

class ResumeTest : public testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeTest, ResumingAfterStopsEndsAsAnUninterruptedSearch) {
    const ResumeCase& test = GetParam();
    // In solver mode the RechEnCours flag drives the search and the host clears it at each redraw;
    // otherwise a moving clock passes the deadline.
    const bool solver = test.interruption == Interruption::SolverStopAtEachShow;
    const auto prepare = [&](Engine& game, SearchControl& control) {
        PlayBoard(game, test.mode, test.board);
        StartHintSearch(game, control);
        control.RechEnCours = solver;
        // ThrAutRecNbre starts at the starting depth in both runs and is compared at the end, so
        // stops must not disturb how far it has been raised.
        control.ThrAutRecNbre = game.Nombre();
    };

    Engine whole;
    SearchControl wholeControl;
    prepare(whole, wholeControl);
    FakeHost wholeHost;
    const int floor = whole.Nombre();
    // The uninterrupted run gives the reference result, step count and final state.
    const SearchResult wholeResult = whole.Algorithme(floor, FirstDirection(whole), wholeControl, wholeHost);

    Engine parts;
    SearchControl partsControl;
    prepare(parts, partsControl);
    FakeHost partsHost;
    if (solver)
        partsHost.onShow = [&] { partsControl.RechEnCours = false; };
    else {
        // Each clock reading advances one tick and tps 0 allows no time, so every resumed call
        // soon passes its deadline again.
        partsHost.tickStep = 1;
        partsHost.tps = 0;
    }
    int stops = 0;
    SearchResult result = parts.Algorithme(floor, FirstDirection(parts), partsControl, partsHost);
    // Each resume passes DirNbre at the head, the point the stop left; the cap of 100000 stops
    // bounds the loop if a resume never gets further.
    while (result == SearchResult::Stopped && stops < 100000) {
        ++stops;
        // The flag is set again because the last redraw cleared it.
        partsControl.RechEnCours = solver;
        result = parts.Algorithme(floor, parts.DirNbre(parts.Nombre()), partsControl, partsHost);
    }

    // At least three stops show that the interruption really split the search.
    EXPECT_GE(stops, 3);
    EXPECT_EQ(result, wholeResult);
    // Equal step counts mean a resume neither repeats nor skips a step.
    EXPECT_EQ(parts.StepCount(), whole.StepCount());
    EXPECT_EQ(parts, whole);
    EXPECT_EQ(partsControl.ThrAutRecNbre, wholeControl.ThrAutRecNbre);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ResumeTest,
    testing::Values(
        ResumeCase{"knight_completes_deadline", 3, kKnightCompletes, Interruption::Deadline},
        ResumeCase{"knight_exhausts_deadline", 3, kKnightExhausts, Interruption::Deadline},
        ResumeCase{"star_completes_deadline", 1, kStarCompletes, Interruption::Deadline},
        ResumeCase{"knight_completes_solver_stops", 3, kKnightCompletes, Interruption::SolverStopAtEachShow},
        ResumeCase{"star_exhausts_solver_stops", 1, kStarExhausts, Interruption::SolverStopAtEachShow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolverStepTest, ShowsEachNewDepthWithTheHeadColourOfItsPosition) {
    Engine game;
    PlayBoard(game, 3, kKnightExhausts);
    SearchControl control;
    control.RechEnCours = true;
    // Each show sees ThrAutRecNbre equal to the new depth, so the search raises it as it reaches
    // each deeper position.
    control.ThrAutRecNbre = game.Nombre();
    FakeHost host;
    // The host asks for help level 3, but every solver redraw is shown at level 2.
    host.helpLevel = 3;
    std::vector<int> depths;
    host.onShow = [&] {
        depths.push_back(game.Nombre());
        EXPECT_EQ(control.ThrAutRecNbre, game.Nombre());
        EXPECT_EQ(game.Carre(game.CL(), game.CC()), game.Nombre())
            << "the fields are published before the show";
        EXPECT_EQ(game.CoulCase(),
                  game.CNbDir(game.CL(), game.CC()) != 0 ? engine::kHeadFree : engine::kHeadBlocked);
    };

    ASSERT_EQ(game.Algorithme(game.Nombre(), FirstDirection(game), control, host), SearchResult::Blocked);
    ASSERT_FALSE(depths.empty());
    for (std::size_t i = 1; i < depths.size(); ++i) EXPECT_EQ(depths[i], depths[i - 1] + 1);
    // kKnightExhausts holds 8 numbers, so the first new depth shown is 9.
    EXPECT_EQ(depths.front(), 9);
    EXPECT_EQ(host.shownLevels, std::vector<int>(depths.size(), 2))
        << "a solver redraw goes no higher than 2";
}

TEST(SolverStepTest, ShowsEveryStepWhileTheMagicKeyIsHeld) {
    Engine game;
    PlayBoard(game, 3, kKnightExhausts);
    SearchControl control;
    control.RechEnCours = true;
    // With ThrAutRecNbre at NbCases no deeper position is shown, so every show here comes from the
    // held Control key: one show per step, at help level 0.
    control.ThrAutRecNbre = static_cast<std::int16_t>(game.NbCases());
    FakeHost host;
    host.helpLevel = 0;
    host.modifiers = engine::kControlKey;

    ASSERT_EQ(game.Algorithme(game.Nombre(), FirstDirection(game), control, host), SearchResult::Blocked);
    EXPECT_EQ(host.shownLevels, std::vector<int>(game.StepCount(), 0));
}

TEST(SolverStepTest, StopDuringARedrawEndsThatStep) {
    Engine game;
    PlayBoard(game, 3, kKnightCompletes);
    SearchControl control;
    control.RechEnCours = true;
    control.ThrAutRecNbre = game.Nombre();
    FakeHost host;
    // Clearing RechEnCours inside the redraw ends the search after that step, with one step and
    // one show.
    host.onShow = [&] { control.RechEnCours = false; };

    EXPECT_EQ(game.Algorithme(game.Nombre(), FirstDirection(game), control, host), SearchResult::Stopped);
    EXPECT_EQ(game.StepCount(), 1U);
    EXPECT_EQ(host.shownLevels.size(), 1U);
}

class DeadlineTest : public testing::Test {
protected:
    // tps is the time allowed, and tickStep is how far each clock reading moves the tick counter.
    SearchResult Run(int tps, int tickStep) {
        PlayBoard(game, 3, kKnightCompletes);
        StartHintSearch(game, control);
        host.tps = tps;
        host.tickStep = tickStep;
        return game.Algorithme(game.Nombre(), FirstDirection(game), control, host);
    }

    Engine game;
    SearchControl control;
    FakeHost host;
};

TEST_F(DeadlineTest, StandingClockNeverStopsTheSearch) {
    // With tickStep 0 the counter never passes the deadline, so even a zero-time search runs to
    // Full.
    EXPECT_EQ(Run(0, 0), SearchResult::Full);
}

TEST_F(DeadlineTest, MovingClockStopsAZeroTimeSearchWithinAFewHundredSteps) {
    // The clock is not read at every step, so a zero-time search still makes some steps before it
    // stops.
    EXPECT_EQ(Run(0, 1), SearchResult::Stopped);
    EXPECT_GT(game.StepCount(), 0U);
    EXPECT_LE(game.StepCount(), 1000U);
}

// The deadline is read once, at the start, and passed only when the tick counter is beyond it: one tick
// more doubles the steps when every clock reading moves the counter by one.
TEST_F(DeadlineTest, OneTickMoreDoublesTheSteps) {
    ASSERT_EQ(Run(0, 1), SearchResult::Stopped);
    const auto zeroTime = game.StepCount();
    Engine again;
    SearchControl againControl;
    FakeHost moving;
    moving.tps = 1;
    moving.tickStep = 1;
    PlayBoard(again, 3, kKnightCompletes);
    StartHintSearch(again, againControl);
    ASSERT_EQ(again.Algorithme(again.Nombre(), FirstDirection(again), againControl, moving),
              SearchResult::Stopped);
    // If the clock is read every N steps, tps 0 stops at the first reading inside the search (N
    // steps) and tps 1 at the second (2N).
    EXPECT_EQ(again.StepCount(), 2 * zeroTime);
}

TEST_F(DeadlineTest, CancelArrivingMidSearchStopsOneStepLater) {
    ASSERT_EQ(Run(0, 1), SearchResult::Stopped);
    const auto stepsToFirstClockReading = game.StepCount();

    Engine cancelled;
    SearchControl cancelledControl;
    FakeHost cancelling;
    cancelling.onTicks = [&] {
        // The first clock reading sets the deadline at the start, so the second is the first one
        // inside the search; the cancel set there is seen one step later.
        if (cancelling.tickCalls == 2) cancelledControl.ThrAffParam = -1;
    };
    PlayBoard(cancelled, 3, kKnightCompletes);
    StartHintSearch(cancelled, cancelledControl);
    ASSERT_EQ(
        cancelled.Algorithme(cancelled.Nombre(), FirstDirection(cancelled), cancelledControl, cancelling),
        SearchResult::Stopped);
    EXPECT_EQ(cancelled.StepCount(), stepsToFirstClockReading + 1);
}

// A floor no real call uses, replaced in the test by the position's Nombre.
constexpr int kAtNombre = -100;

struct BadCallCase {
    const char* name;
    std::function<void(Engine&)> spoil;
    int floor; // kAtNombre: the position's Nombre
    int dir;
};

class BadCallTest : public testing::TestWithParam<BadCallCase> {};

TEST_P(BadCallTest, ChangesNothing) {
    Engine game;
    PlayBoard(game, 3, "1 0 0\n0 0 2\n3 0 0\n");
    GetParam().spoil(game);
    SearchControl control;
    StartHintSearch(game, control);
    FakeHost host;
    const Engine before = game;
    const int floor = GetParam().floor == kAtNombre ? game.Nombre() : GetParam().floor;

    // Every bad call is refused before any step: Stopped, a zero step count and an unchanged
    // engine.
    EXPECT_EQ(game.Algorithme(floor, GetParam().dir, control, host), SearchResult::Stopped);
    EXPECT_EQ(game.StepCount(), 0U);
    EXPECT_EQ(game, before);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, BadCallTest,
    // The position: 1 (0,0), 2 (1,2), 3 (2,0); from (2,0) direction 3 leaves the board and 7 leads to 2.
    testing::Values(BadCallCase{"floor_zero", [](Engine&) {}, 0, -1},
                    BadCallCase{"floor_above_nombre", [](Engine&) {}, 4, -1},
                    BadCallCase{"direction_past_the_table", [](Engine&) {}, kAtNombre, 8},
                    BadCallCase{"direction_below_minus_one", [](Engine&) {}, kAtNombre, -2},
                    BadCallCase{"direction_off_the_board", [](Engine&) {}, kAtNombre, 3},
                    BadCallCase{"direction_to_a_filled_cell", [](Engine&) {}, kAtNombre, 7},
                    BadCallCase{"empty_board", [](Engine& g) { g.InitCarre(true); }, 1, -1},
                    BadCallCase{"head_not_on_nombre",
                                [](Engine& g) {
                                    // (1,2) holds 2, so the head no longer points at the cell
                                    // numbered Nombre (3).
                                    Edit::CL(g) = 1;
                                    Edit::CC(g) = 2;
                                },
                                kAtNombre, -1},
                    BadCallCase{"broken_link_below_nombre", [](Engine& g) { Edit::DirNbre(g)[1] = 5; }, 1,
                                -1},
                    BadCallCase{"nombre_beyond_the_board", [](Engine& g) { Edit::Nombre(g) = 40; }, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// setting selects the key (0 Shift, 1 Control, 2 Alt in these cases), keys are the modifier bits
// held, rightClick counts only for Control, and held is the expected answer.
struct MagicCase {
    const char* name;
    int setting;
    unsigned keys;
    bool rightClick;
    bool held;
};

class TouchMagicTest : public testing::TestWithParam<MagicCase> {};

TEST_P(TouchMagicTest, ReadsTheChosenKey) {
    SearchControl control;
    FakeHost host;
    host.magicKey = GetParam().setting;
    host.modifiers = GetParam().keys;
    host.rightClick = GetParam().rightClick;
    EXPECT_EQ(Engine::TouchMagic_P(control, host), GetParam().held);
}

// Other modifiers held alongside do not count, and the settings outside 0..2 tried here (7, -1, 3)
// never report the key as held.
INSTANTIATE_TEST_SUITE_P(
    Keys, TouchMagicTest,
    testing::Values(MagicCase{"shift_held", 0, engine::kShiftKey, false, true},
                    MagicCase{"shift_with_control_and_alt_only", 0, engine::kControlKey | engine::kAltKey,
                              true, false},
                    MagicCase{"control_held", 1, engine::kControlKey, false, true},
                    MagicCase{"control_by_right_click", 1, 0, true, true},
                    MagicCase{"control_with_shift_only", 1, engine::kShiftKey, false, false},
                    MagicCase{"alt_held", 2, engine::kAltKey, false, true},
                    MagicCase{"alt_ignores_right_click", 2, 0, true, false},
                    MagicCase{"unknown_setting_ignores_control", 7, engine::kControlKey, false, false},
                    MagicCase{"unknown_setting_ignores_right_click", -1, 0, true, false},
                    MagicCase{"unknown_setting_ignores_every_key", 3,
                              engine::kShiftKey | engine::kControlKey | engine::kAltKey, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchMagicTest, UnknownSettingIsReportedOnce) {
    Engine game;
    PlayBoard(game, 3, kKnightExhausts);
    SearchControl control;
    control.RechEnCours = true;
    control.ThrAutRecNbre = static_cast<std::int16_t>(game.NbCases());
    FakeHost host;
    // Setting 5 is outside 0..2, so it is reported as an error.
    host.magicKey = 5;

    // This direct call tests the key once before the search; afterwards errors still holds a
    // single message, although the key is tested at each of more than 1000 steps.
    Engine::TouchMagic_P(control, host);
    ASSERT_EQ(game.Algorithme(game.Nombre(), FirstDirection(game), control, host), SearchResult::Blocked);
    ASSERT_GT(game.StepCount(), 1000U) << "the key was tested at every step";
    EXPECT_EQ(
        host.errors,
        std::vector<std::string>{
            "Error ! Please contact the authors.\nTouchMagic, should be Shift or Alt (Option) or Control !"});
}

} // namespace
