// The solver thread's body: position searches, whole-board searches over the start-cell table, their
// suspension and resumption, and what happens with a board or resume point that does not hold together.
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
using engine::SolverOutcome;
using enginetest::FakeHost;
using enginetest::kKnightCompletes;
using enginetest::kKnightExhausts;
using enginetest::PlayBoard;
using Edit = enginetest::StateEditor;

const char* const kOneLeft = "1 34 17 32 23 0\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n"
                             "11 6 13 28 9 4\n14 27 10 5 20 29\n";
const char* const kSolved = "1 34 17 32 23 36\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n"
                            "11 6 13 28 9 4\n14 27 10 5 20 29\n";

// Sets the flag the search loop checks to keep running and zeroes the step counter first, so
// StepCount() after a run counts only that run's steps, which the step-count checks below rely on.
SolverOutcome RunSolver(Engine& game, SearchControl& control, FakeHost& host) {
    control.RechEnCours = true; // the launcher's part
    game.ResetStepCount();
    return game.ThreadAutoCherch_Run(control, host);
}

// A help level of 1 must appear in every level the host shows. The sleeps are pinned to exactly
// two 10s.
TEST(PositionSearchTest, SolvedPositionEndsFullWithTheChime) {
    Engine game;
    PlayBoard(game, 3, kKnightCompletes);
    // A copy taken before the search, so the check below can confirm that each number the player
    // placed is still in its cell on the finished board.
    const Engine player = game;
    FakeHost host;
    SearchControl control;
    host.helpLevel = 1;

    const SolverOutcome outcome = RunSolver(game, control, host);

    EXPECT_EQ(outcome.last, SearchResult::Full);
    EXPECT_TRUE(outcome.positionSolved);
    EXPECT_EQ(game.Nombre(), 36);
    EXPECT_TRUE(game.ControleCarre());
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (player.Carre(r, c) != 0) {
                EXPECT_EQ(game.Carre(r, c), player.Carre(r, c));
            }
        }
    }
    EXPECT_EQ(game.CoulCase(), engine::kHeadComplete);
    // The chime's argument is false, so the search does not wait for it. The solver ends without
    // counting a whole-board solution, so no count text is shown.
    EXPECT_EQ(host.chimes, std::vector<bool>{false}) << "one chime at the end, not waited for";
    EXPECT_FALSE(control.RechEnCours);
    // A position search leaves the start-cell index at its no-search value.
    EXPECT_EQ(game.CaseDepart(), engine::kNoWholeBoardSearch);
    EXPECT_TRUE(host.countTexts.empty());
    EXPECT_TRUE(host.errors.empty());
    ASSERT_FALSE(host.shownLevels.empty());
    EXPECT_EQ(host.shownLevels, std::vector<int>(host.shownLevels.size(), 1));
    EXPECT_EQ(host.sleeps, (std::vector<int>{10, 10}));
}

TEST(PositionSearchTest, UnsolvablePositionReturnsToThePlayersBoard) {
    Engine game;
    PlayBoard(game, 3, kKnightExhausts);
    // The exhausted search must give back this board, changed only in the two fields set below.
    Engine expected = game;
    FakeHost host;
    SearchControl control;

    const SolverOutcome outcome = RunSolver(game, control, host);

    EXPECT_EQ(outcome.last, SearchResult::Blocked);
    EXPECT_FALSE(outcome.positionSolved);
    EXPECT_TRUE(host.chimes.empty());
    // The exhausted search leaves slot 8 of the direction table at -1. The head's colour is free
    // when the head cell still has a direction left, and blocked otherwise.
    Edit::DirNbre(expected)[8] = -1;
    Edit::CoulCase(expected) =
        game.CNbDir(game.CL(), game.CC()) != 0 ? engine::kHeadFree : engine::kHeadBlocked;
    EXPECT_EQ(game, expected);
    EXPECT_FALSE(control.RechEnCours);
}

TEST(PositionSearchTest, MagicKeyAtTheStartLetsTheSearchTakeBackThePlayersNumbers) {
    Engine game;
    PlayBoard(game, 3, kKnightExhausts);
    FakeHost host;
    SearchControl control;
    const Engine player = game;
    host.modifiers = engine::kControlKey;
    // Control is held only until the first position is shown, so the key counts only at the start
    // of the search.
    host.onShow = [&] { host.modifiers = 0; }; // released once the search shows its first position

    const SolverOutcome outcome = RunSolver(game, control, host);

    EXPECT_EQ(outcome.last, SearchResult::Full);
    EXPECT_TRUE(game.ControleCarre());
    EXPECT_EQ(game.Carre(3, 4), 1) << "the floor is 1: the first number stays";
    int moved = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (player.Carre(r, c) != 0 && game.Carre(r, c) != player.Carre(r, c)) ++moved;
        }
    }
    // With the key held, the search may change the player's numbers above the floor of 1. It
    // reaches a full board that an untouched search of this position could not.
    EXPECT_GT(moved, 0) << "the player's position has no completion, so some of its numbers moved";
}

// A board that is already full is taken as a solution to step past. The search goes on to a
// different full board that still starts with 1 at (0,0).
TEST(PositionSearchTest, FullBoardLooksForTheNextSolution) {
    Engine game;
    PlayBoard(game, 3, kSolved);
    const std::string first = enginetest::BoardText(game);
    FakeHost host;
    SearchControl control;

    const SolverOutcome outcome = RunSolver(game, control, host);

    EXPECT_EQ(outcome.last, SearchResult::Full);
    EXPECT_TRUE(game.ControleCarre());
    EXPECT_NE(enginetest::BoardText(game), first);
    EXPECT_EQ(game.Carre(0, 0), 1);
}

// The only empty cell is (0,5) and 36 is the only missing number, so one step finishes the board.
// No other branch is tried.
TEST(PositionSearchTest, OneEmptyCellLeftIsFilledWithoutPruning) {
    Engine game;
    PlayBoard(game, 3, kOneLeft);
    FakeHost host;
    SearchControl control;
    EXPECT_EQ(RunSolver(game, control, host).last, SearchResult::Full);
    EXPECT_EQ(game.StepCount(), 1U);
    EXPECT_EQ(game.Carre(0, 5), 36);
}

// Nombre is forced to 3, but the board holds only 1 and 2. The search cannot find its head, so it
// reports the number, takes no step and stops.
TEST(PositionSearchTest, MissingHeadIsReportedAndTheSearchEnds) {
    Engine game;
    PlayBoard(game, 3, "1 0 0\n0 0 2\n");
    Edit::Nombre(game) = 3;
    Engine expected = game;
    FakeHost host;
    SearchControl control;

    const SolverOutcome outcome = RunSolver(game, control, host);

    EXPECT_EQ(host.errors,
              std::vector<std::string>{"Error ! Please contact the authors.\nAutoCherche, where is 3 ?"});
    EXPECT_EQ(outcome.last, SearchResult::Stopped);
    EXPECT_FALSE(outcome.positionSolved);
    EXPECT_EQ(game.StepCount(), 0U);
    // The only change the failed search makes is to move the head to kNoCell.
    Edit::Head(expected, engine::kNoCell, engine::kNoCell);
    EXPECT_EQ(game, expected) << "nothing else read or written";
    EXPECT_FALSE(control.RechEnCours);
    EXPECT_FALSE(outcome.elapsedText.empty());
}

TEST(PositionSearchTest, WrongCountIsReportedAndTheSearchGoesOn) {
    Engine game;
    PlayBoard(game, 3, kOneLeft);
    // CptNbreDir recounts the free directions after the stray 77, so the direction counts match
    // the edited board while the numbers do not.
    game.SetCarre(0, 5, 77); // a stray number in the last empty cell: the count no longer matches
    game.CptNbreDir();
    FakeHost host;
    SearchControl control;

    RunSolver(game, control, host);

    // Only the report is checked. It names 35, and no outcome is asserted.
    EXPECT_EQ(host.errors,
              std::vector<std::string>{"Error ! Please contact the authors.\nAutoCherche, where is 35 ?"});
}

TEST(SolverTest, ElapsedTimeIsCountedInTicks) {
    Engine game;
    PlayBoard(game, 3, kOneLeft);
    FakeHost host;
    SearchControl control;
    // This one-step search shows one position, so the fake clock moves 69 ticks. At 60 ticks a
    // second that is 1.15 s, shown as 01'15.
    host.onShow = [&] { host.clock += 69; };
    EXPECT_EQ(RunSolver(game, control, host).elapsedText, "0000:00:01'15");
}

// A whole-board search on the 6x6 knight board, stopped by the host after a chosen event.
class WholeBoardTest : public testing::Test {
protected:
    // The stop takes effect at a count report. The search is suspended on the solution that brings
    // NbSol to count, not ended.
    void StopAtSolution(std::uint32_t count) {
        host.onCount = [this, count] {
            if (game.NbSol() >= count) control.RechEnCours = false;
        };
    }

    Engine game;
    FakeHost host;
    SearchControl control;
};

TEST_F(WholeBoardTest, EmptyBoardStartsOnTheFirstStartCellAndCountsFromNbSol) {
    PlayBoard(game, 3, "");
    Edit::NbSol(game) = 7;
    StopAtSolution(10);

    const SolverOutcome outcome = RunSolver(game, control, host);

    // The first text is the count loaded before any solution, 7. After it comes one text for each
    // new solution, 8, 9 and 10.
    EXPECT_EQ(host.countTexts, (std::vector<std::string>{"7", "8", "9", "10"}));
    EXPECT_EQ(game.NbSol(), 10U);
    EXPECT_EQ(game.CaseDepart(), 0) << "suspended on its first start cell";
    EXPECT_EQ(game.Carre(0, 0), 1);
    // The suspended state keeps 1 on the first start cell (0,0), with direction slot 0 at 0.
    EXPECT_EQ(game.DirNbre(0), 0);
    EXPECT_FALSE(outcome.positionSolved);
    EXPECT_EQ(host.chimes, (std::vector<bool>{true, true, true, false}))
        << "each counted solution waits for its chime; the full board at the end chimes once more";
}

TEST_F(WholeBoardTest, SuspendedSearchResumesWhereItStopped) {
    PlayBoard(game, 3, "");
    int shows = 0;
    host.onShow = [&] {
        // The search is suspended partway into the first start cell, before any solution is
        // counted.
        if (++shows == 20) control.RechEnCours = false;
    };
    RunSolver(game, control, host);
    ASSERT_EQ(game.CaseDepart(), 0);
    ASSERT_EQ(game.NbSol(), 0U);
    ASSERT_GT(game.Nombre(), 1);
    const auto firstPart = game.StepCount();
    host.onShow = nullptr;
    host.countTexts.clear();
    StopAtSolution(4);
    RunSolver(game, control, host);
    // The resumed run's first count text is the count it was suspended with, 0.
    EXPECT_EQ(host.countTexts.front(), "0") << "the count label starts at the suspended count";

    Engine whole;
    FakeHost wholeHost;
    SearchControl wholeControl;
    PlayBoard(whole, 3, "");
    wholeHost.onCount = [&] {
        if (whole.NbSol() >= 4) wholeControl.RechEnCours = false;
    };
    RunSolver(whole, wholeControl, wholeHost);

    // The suspended run and the resumed run together must take the same steps as one unbroken run
    // to the fourth solution, and end in the same state.
    EXPECT_EQ(firstPart + game.StepCount(), whole.StepCount());
    EXPECT_EQ(game, whole);
    EXPECT_EQ(control.ThrAutRecNbre, wholeControl.ThrAutRecNbre);
    EXPECT_EQ(control.RechEnCours, wholeControl.RechEnCours);
}

// A game loaded with a whole-board search suspended on start cell `entry`, the number 1 on it.
void LoadSuspended(Engine& game, int entry, int resumeDirection, std::uint32_t count) {
    // The entry is an index into kStartCells6, so it must be 0 to 5.
    const engine::Cell cell = engine::kStartCells6[static_cast<std::size_t>(entry)];
    PlayBoard(game, 3, "");
    game.PlayCell(cell.row, cell.col);
    Edit::CaseDepart(game) = static_cast<std::int16_t>(entry);
    // Slot 0 is set to 0 and slot 1 is set to the direction the search resumes from after the 1.
    Edit::DirNbre(game)[0] = 0;
    Edit::DirNbre(game)[1] = static_cast<std::int16_t>(resumeDirection);
    Edit::NbSol(game) = count;
}

TEST_F(WholeBoardTest, SolutionsFromTheLastStartCellAreCountedAndTheSearchGoesOn) {
    // Entry 5 is the last start cell. Counting starts at 100, and the run is stopped at 102.
    LoadSuspended(game, 5, 0, 100);
    StopAtSolution(102);

    RunSolver(game, control, host);

    EXPECT_EQ(host.countTexts, (std::vector<std::string>{"100", "101", "102"}));
    // A solution found from the last start cell does not end the whole-board search.
    EXPECT_EQ(game.CaseDepart(), 5) << "still suspended, not ended by its first solution";
}

TEST_F(WholeBoardTest, ExhaustedStartCellHandsOverToTheNextOne) {
    LoadSuspended(game, 4, 7, 0); // (1,2), only the paths through (0,4) left
    host.onShow = [&] {
        // The run stops at the first show after the search has moved on to start cell 5.
        if (game.CaseDepart() == 5) control.RechEnCours = false;
    };

    RunSolver(game, control, host);

    EXPECT_EQ(game.CaseDepart(), 5);
    EXPECT_EQ(game.Carre(2, 2), 1) << "stopped at the first solution from the next start cell";
    // The 1 has left the previous start cell (1,2).
    EXPECT_NE(game.Carre(1, 2), 1);
    EXPECT_GT(game.NbSol(), 0U);
}

// With no start cell after 5, running out of its paths ends the search. The flag is cleared and
// CaseDepart goes back to its no-search value.
TEST_F(WholeBoardTest, ExhaustedLastStartCellEndsTheSearch) {
    LoadSuspended(game, 5, 7, 0); // (2,2), only the paths through (1,4) left

    const SolverOutcome outcome = RunSolver(game, control, host);

    EXPECT_EQ(outcome.last, SearchResult::Blocked);
    EXPECT_FALSE(control.RechEnCours);
    EXPECT_EQ(game.CaseDepart(), engine::kNoWholeBoardSearch);
    EXPECT_GT(game.NbSol(), 0U) << "its own solutions were counted";
    // The board is left with only the 1 on (2,2), and the head is free.
    EXPECT_EQ(game.Nombre(), 1);
    EXPECT_EQ(game.Carre(2, 2), 1);
    EXPECT_EQ(game.CoulCase(), engine::kHeadFree);
    EXPECT_FALSE(outcome.positionSolved);
}

// A resume point read from a file is used only when it leads to an empty cell of the board; otherwise the
// search goes on as the pruning would from that direction.
struct ResumeCase {
    const char* name;
    const char* board;
    // The direction written into the head's slot of the direction table, as a loaded file would
    // hold it.
    int loaded;
    // The direction whose run the loaded one must match. Here -1 gives the same boards as an
    // unusable loaded value.
    int meant;
};

class LoadedResumePointTest : public testing::TestWithParam<ResumeCase> {};

TEST_P(LoadedResumePointTest, OnlyLeadsToAnEmptyCell) {
    // Each run records the first 40 boards shown, then suspends. Two runs match when both shorter
    // lists are equal.
    const auto run = [](int resume, std::vector<std::string>& boards) {
        Engine game;
        PlayBoard(game, 3, GetParam().board);
        // A start-cell index of 2 makes the run a whole-board search, so it reads the resume
        // direction from the table.
        Edit::CaseDepart(game) = 2;
        // Nombre is the head's number, so this slot holds the direction the search resumes from at
        // the head.
        Edit::DirNbre(game)[static_cast<std::size_t>(game.Nombre())] = static_cast<std::int16_t>(resume);
        FakeHost host;
        SearchControl control;
        host.onShow = [&] {
            boards.push_back(enginetest::BoardText(game));
            if (boards.size() == 40) control.RechEnCours = false;
        };
        RunSolver(game, control, host);
        EXPECT_TRUE(host.errors.empty());
    };
    std::vector<std::string> loaded;
    std::vector<std::string> meant;
    run(GetParam().loaded, loaded);
    run(GetParam().meant, meant);
    EXPECT_EQ(loaded, meant);
}

// Head 3 at (2,0) after 1 (0,0) and 2 (1,2): direction 3 leaves the board, 7 leads back to 2.
const char* const kThree = "1 0 0\n0 0 2\n3 0 0\n";

// An off-board direction of 3 must act as 6. A direction back onto the filled 2, one past the
// table, or one below -1 must act as -1. A sound direction of 1 is used as loaded.
INSTANTIATE_TEST_SUITE_P(Loaded, LoadedResumePointTest,
                         testing::Values(ResumeCase{"off_the_board", kThree, 3, 6},
                                         ResumeCase{"onto_a_filled_cell", kThree, 7, -1},
                                         ResumeCase{"past_the_table", kThree, 12, -1},
                                         ResumeCase{"below_minus_one", kThree, -5, -1},
                                         ResumeCase{"sound", kThree, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
