// The solver thread's body: position searches, whole-board searches over the start-cell table, their
// suspension and resumption, and what happens with a board or resume point that does not hold together.
#include "engine/engine.h"
#include "tests/engine/board_text.h"
#include "tests/engine/fake_host.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Engine;
using engine::SearchResult;
using engine::SolverOutcome;
using enginetest::FakeHost;
using enginetest::kKnightCompletes;
using enginetest::kKnightExhausts;
using enginetest::PlayBoard;
using enginetest::Snapshot;
using enginetest::TakeSnapshot;

const char* const kOneLeft = "1 34 17 32 23 0\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n"
                             "11 6 13 28 9 4\n14 27 10 5 20 29\n";
const char* const kSolved = "1 34 17 32 23 36\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n"
                            "11 6 13 28 9 4\n14 27 10 5 20 29\n";

SolverOutcome RunSolver(Engine& game, FakeHost& host) {
    game.RechEnCours = true; // the launcher's part
    game.ResetStepCount();
    return game.ThreadAutoCherch_Run(host);
}

TEST(PositionSearchTest, SolvedPositionEndsFullWithTheChime) {
    Engine game;
    PlayBoard(game, 3, kKnightCompletes);
    const Snapshot player = TakeSnapshot(game);
    FakeHost host;
    host.helpLevel = 1;

    const SolverOutcome outcome = RunSolver(game, host);

    EXPECT_EQ(outcome.last, SearchResult::Full);
    EXPECT_TRUE(outcome.positionSolved);
    EXPECT_EQ(game.Nombre, 36);
    EXPECT_TRUE(game.ControleCarre());
    for (std::size_t cell = 0; cell < player.carre.size(); ++cell) {
        if (player.carre[cell] != 0) {
            EXPECT_EQ(TakeSnapshot(game).carre[cell], player.carre[cell]);
        }
    }
    EXPECT_EQ(game.CoulCase, engine::kHeadComplete);
    EXPECT_EQ(host.chimes, std::vector<bool>{false}) << "one chime at the end, not waited for";
    EXPECT_FALSE(game.RechEnCours);
    EXPECT_EQ(game.CaseDepart, engine::kNoWholeBoardSearch);
    EXPECT_TRUE(host.countTexts.empty());
    EXPECT_TRUE(host.errors.empty());
    ASSERT_FALSE(host.shownLevels.empty());
    EXPECT_EQ(host.shownLevels, std::vector<int>(host.shownLevels.size(), 1));
    EXPECT_EQ(host.sleeps, (std::vector<int>{10, 10}));
}

TEST(PositionSearchTest, UnsolvablePositionReturnsToThePlayersBoard) {
    Engine game;
    PlayBoard(game, 3, kKnightExhausts);
    Snapshot expected = TakeSnapshot(game);
    FakeHost host;

    const SolverOutcome outcome = RunSolver(game, host);

    EXPECT_EQ(outcome.last, SearchResult::Blocked);
    EXPECT_FALSE(outcome.positionSolved);
    EXPECT_TRUE(host.chimes.empty());
    expected.dirNbre[8] = -1;
    expected.coulCase = game.CNbDir(game.CL, game.CC) != 0 ? engine::kHeadFree : engine::kHeadBlocked;
    expected.thrAutRecNbre = game.ThrAutRecNbre;
    EXPECT_EQ(TakeSnapshot(game), expected);
}

TEST(PositionSearchTest, MagicKeyAtTheStartLetsTheSearchTakeBackThePlayersNumbers) {
    Engine game;
    PlayBoard(game, 3, kKnightExhausts);
    FakeHost host;
    const Snapshot player = TakeSnapshot(game);
    host.modifiers = engine::kControlKey;
    host.onShow = [&] { host.modifiers = 0; }; // released once the search shows its first position

    const SolverOutcome outcome = RunSolver(game, host);

    EXPECT_EQ(outcome.last, SearchResult::Full);
    EXPECT_TRUE(game.ControleCarre());
    EXPECT_EQ(game.Carre(3, 4), 1) << "the floor is 1: the first number stays";
    int moved = 0;
    for (std::size_t cell = 0; cell < player.carre.size(); ++cell) {
        if (player.carre[cell] != 0 && TakeSnapshot(game).carre[cell] != player.carre[cell]) ++moved;
    }
    EXPECT_GT(moved, 0) << "the player's position has no completion, so some of its numbers moved";
}

TEST(PositionSearchTest, FullBoardLooksForTheNextSolution) {
    Engine game;
    PlayBoard(game, 3, kSolved);
    const std::string first = enginetest::BoardText(game);
    FakeHost host;

    const SolverOutcome outcome = RunSolver(game, host);

    EXPECT_EQ(outcome.last, SearchResult::Full);
    EXPECT_TRUE(game.ControleCarre());
    EXPECT_NE(enginetest::BoardText(game), first);
    EXPECT_EQ(game.Carre(0, 0), 1);
}

TEST(PositionSearchTest, OneEmptyCellLeftIsFilledWithoutPruning) {
    Engine game;
    PlayBoard(game, 3, kOneLeft);
    FakeHost host;
    EXPECT_EQ(RunSolver(game, host).last, SearchResult::Full);
    EXPECT_EQ(game.StepCount(), 1U);
    EXPECT_EQ(game.Carre(0, 5), 36);
}

TEST(PositionSearchTest, MissingHeadIsReportedAndTheSearchEnds) {
    Engine game;
    PlayBoard(game, 3, "1 0 0\n0 0 2\n");
    game.Nombre = 3;
    Snapshot expected = TakeSnapshot(game);
    FakeHost host;

    const SolverOutcome outcome = RunSolver(game, host);

    EXPECT_EQ(host.errors,
              std::vector<std::string>{"Error ! Please contact the authors.\nAutoCherche, where is 3 ?"});
    EXPECT_EQ(outcome.last, SearchResult::Stopped);
    EXPECT_FALSE(outcome.positionSolved);
    EXPECT_EQ(game.StepCount(), 0U);
    expected.cl = engine::kNoCell;
    expected.cc = engine::kNoCell;
    expected.thrAutRecNbre = game.ThrAutRecNbre;
    EXPECT_EQ(TakeSnapshot(game), expected) << "nothing else read or written";
    EXPECT_FALSE(outcome.elapsedText.empty());
}

TEST(PositionSearchTest, WrongCountIsReportedAndTheSearchGoesOn) {
    Engine game;
    PlayBoard(game, 3, kOneLeft);
    game.SetCarre(0, 5, 77); // a stray number in the last empty cell: the count no longer matches
    game.CptNbreDir();
    FakeHost host;

    RunSolver(game, host);

    EXPECT_EQ(host.errors,
              std::vector<std::string>{"Error ! Please contact the authors.\nAutoCherche, where is 35 ?"});
}

TEST(SolverTest, ElapsedTimeIsCountedInTicks) {
    Engine game;
    PlayBoard(game, 3, kOneLeft);
    FakeHost host;
    host.onShow = [&] { host.clock += 69; };
    EXPECT_EQ(RunSolver(game, host).elapsedText, "0000:00:01'15");
}

// A whole-board search on the 6x6 knight board, stopped by the host after a chosen event.
class WholeBoardTest : public testing::Test {
protected:
    void StopAtSolution(std::uint32_t count) {
        host.onCount = [this, count] {
            if (game.NbSol >= count) game.RechEnCours = false;
        };
    }

    Engine game;
    FakeHost host;
};

TEST_F(WholeBoardTest, EmptyBoardStartsOnTheFirstStartCellAndCountsFromNbSol) {
    PlayBoard(game, 3, "");
    game.NbSol = 7;
    StopAtSolution(10);

    const SolverOutcome outcome = RunSolver(game, host);

    EXPECT_EQ(host.countTexts, (std::vector<std::string>{"7", "8", "9", "10"}));
    EXPECT_EQ(game.NbSol, 10U);
    EXPECT_EQ(game.CaseDepart, 0) << "suspended on its first start cell";
    EXPECT_EQ(game.Carre(0, 0), 1);
    EXPECT_EQ(game.DirNbre[0], 0);
    EXPECT_FALSE(outcome.positionSolved);
    EXPECT_EQ(host.chimes, (std::vector<bool>{true, true, true, false}))
        << "each counted solution waits for its chime; the full board at the end chimes once more";
}

TEST_F(WholeBoardTest, SuspendedSearchResumesWhereItStopped) {
    PlayBoard(game, 3, "");
    int shows = 0;
    host.onShow = [&] {
        if (++shows == 20) game.RechEnCours = false;
    };
    RunSolver(game, host);
    ASSERT_EQ(game.CaseDepart, 0);
    ASSERT_EQ(game.NbSol, 0U);
    ASSERT_GT(game.Nombre, 1);
    const auto firstPart = game.StepCount();
    host.onShow = nullptr;
    host.countTexts.clear();
    StopAtSolution(4);
    RunSolver(game, host);
    EXPECT_EQ(host.countTexts.front(), "0") << "the count label starts at the suspended count";

    Engine whole;
    FakeHost wholeHost;
    PlayBoard(whole, 3, "");
    wholeHost.onCount = [&] {
        if (whole.NbSol >= 4) whole.RechEnCours = false;
    };
    RunSolver(whole, wholeHost);

    EXPECT_EQ(firstPart + game.StepCount(), whole.StepCount());
    EXPECT_EQ(TakeSnapshot(game), TakeSnapshot(whole));
}

// A game loaded with a whole-board search suspended on start cell `entry`, the number 1 on it.
void LoadSuspended(Engine& game, int entry, int resumeDirection, std::uint32_t count) {
    const engine::Cell cell = engine::kStartCells6[static_cast<std::size_t>(entry)];
    PlayBoard(game, 3, "");
    game.PlayCell(cell.row, cell.col);
    game.CaseDepart = static_cast<std::int16_t>(entry);
    game.DirNbre[0] = 0;
    game.DirNbre[1] = static_cast<std::int16_t>(resumeDirection);
    game.NbSol = count;
}

TEST_F(WholeBoardTest, SolutionsFromTheLastStartCellAreCountedAndTheSearchGoesOn) {
    LoadSuspended(game, 5, 0, 100);
    StopAtSolution(102);

    RunSolver(game, host);

    EXPECT_EQ(host.countTexts, (std::vector<std::string>{"100", "101", "102"}));
    EXPECT_EQ(game.CaseDepart, 5) << "still suspended, not ended by its first solution";
}

TEST_F(WholeBoardTest, ExhaustedStartCellHandsOverToTheNextOne) {
    LoadSuspended(game, 4, 7, 0); // (1,2), only the paths through (0,4) left
    host.onShow = [&] {
        if (game.CaseDepart == 5) game.RechEnCours = false;
    };

    RunSolver(game, host);

    EXPECT_EQ(game.CaseDepart, 5);
    EXPECT_EQ(game.Carre(2, 2), 1) << "stopped at the first solution from the next start cell";
    EXPECT_NE(game.Carre(1, 2), 1);
    EXPECT_GT(game.NbSol, 0U);
}

TEST_F(WholeBoardTest, ExhaustedLastStartCellEndsTheSearch) {
    LoadSuspended(game, 5, 7, 0); // (2,2), only the paths through (1,4) left

    const SolverOutcome outcome = RunSolver(game, host);

    EXPECT_EQ(outcome.last, SearchResult::Blocked);
    EXPECT_FALSE(game.RechEnCours);
    EXPECT_EQ(game.CaseDepart, engine::kNoWholeBoardSearch);
    EXPECT_GT(game.NbSol, 0U) << "its own solutions were counted";
    EXPECT_EQ(game.Nombre, 1);
    EXPECT_EQ(game.Carre(2, 2), 1);
    EXPECT_EQ(game.CoulCase, engine::kHeadFree);
    EXPECT_FALSE(outcome.positionSolved);
}

// A resume point read from a file is used only when it leads to an empty cell of the board; otherwise the
// search goes on as the pruning would from that direction.
struct ResumeCase {
    const char* name;
    const char* board;
    int loaded;
    int meant;
};

class LoadedResumePointTest : public testing::TestWithParam<ResumeCase> {};

TEST_P(LoadedResumePointTest, OnlyLeadsToAnEmptyCell) {
    const auto run = [](int resume, std::vector<std::string>& boards) {
        Engine game;
        PlayBoard(game, 3, GetParam().board);
        game.CaseDepart = 2;
        game.DirNbre[static_cast<std::size_t>(game.Nombre)] = static_cast<std::int16_t>(resume);
        FakeHost host;
        host.onShow = [&] {
            boards.push_back(enginetest::BoardText(game));
            if (boards.size() == 40) game.RechEnCours = false;
        };
        RunSolver(game, host);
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

INSTANTIATE_TEST_SUITE_P(Loaded, LoadedResumePointTest,
                         testing::Values(ResumeCase{"off_the_board", kThree, 3, 6},
                                         ResumeCase{"onto_a_filled_cell", kThree, 7, -1},
                                         ResumeCase{"past_the_table", kThree, 12, -1},
                                         ResumeCase{"below_minus_one", kThree, -5, -1},
                                         ResumeCase{"sound", kThree, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
