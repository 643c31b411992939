// The board redraw's look per cell at hint levels 0 to 3, and the level-3 look-ahead: its colours, its
// time limit, its cancellation and the game state it leaves behind.
#include "engine/engine.h"
#include "tests/engine/board_text.h"
#include "tests/engine/fake_host.h"
#include "tests/engine/state_editor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::BoardLook;
using engine::Colour;
using engine::Engine;
using engine::TextColour;
using enginetest::FakeHost;
using enginetest::PlayBoard;
using Edit = enginetest::StateEditor;

// Knight 6x6, head 6 at (3,1): candidates (4,3) and (1,2) leave a dead position, (5,0) wins, (1,0) blocks.
const char* const kMixed = "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 1 0 0\n0 6 3 0 0 0\n4 0 0 0 2 0\n0 0 5 0 0 0\n";
// Head 6 at (0,3): both candidates, (2,2) and (1,1), need thousands of steps to be decided.
const char* const kLongLookAheads = "0 0 0 6 0 4\n0 0 0 3 0 1\n0 0 0 0 5 0\n0 0 0 0 2 0\n";
// Head 6 at (2,1) and the corner (0,0) isolated: no move passes the pruning.
const char* const kIsolatedCorner = "0 0 0 0 0 0\n0 0 2 0 0 0\n3 6 0 0 0 0\n0 1 0 5 0 0\n0 4 0 0 0 0\n";
// A knight path 1..35 with only (0,5) empty: it is one knight move from the head 35 at (1,3).
const char* const kOneLeftReachable = "1 34 17 32 23 0\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n"
                                      "11 6 13 28 9 4\n14 27 10 5 20 29\n";
// Only (0,0) is empty, and it is not a knight move from the head 35 at (0,5).
const char* const kOneLeftUnreachable =
    "0 33 16 31 22 35\n15 24 1 34 17 30\n6 11 32 23 2 21\n25 14 7 20 29 18\n"
    "10 5 12 27 8 3\n13 26 9 4 19 28\n";
// kOneLeftReachable completed with 36 at (0,5).
const char* const kSolved = "1 34 17 32 23 36\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n"
                            "11 6 13 28 9 4\n14 27 10 5 20 29\n";

// Every cell of the active board that DirPrise reaches from the head. The OnBoard check leaves an
// empty board, which has no head, with no candidates.
std::set<std::pair<int, int>> Candidates(const Engine& game) {
    std::set<std::pair<int, int>> cells;
    for (int r = 0; r <= game.MaxLC(); ++r) {
        for (int c = 0; c <= game.MaxLC(); ++c) {
            if (game.OnBoard(game.CL(), game.CC()) && game.DirPrise(game.CL(), game.CC(), r, c) >= 0)
                cells.insert({r, c});
        }
    }
    return cells;
}

class LooksTest : public testing::Test {
protected:
    // Each call starts a new mode-3 game from the drawing and resets the step count, so StepCount
    // afterwards counts only this ComputeLooks; the level also goes into ThrAffParam.
    BoardLook Looks(const char* board, int level, bool showExitCounts = false) {
        PlayBoard(game, 3, board);
        control.ThrAffParam = static_cast<std::int16_t>(level);
        game.ResetStepCount();
        return game.ComputeLooks(level, showExitCounts, control, host);
    }

    Engine game;
    engine::SearchControl control;
    FakeHost host;
};

// On an empty board every cell shows its knight exit count, e.g. 2 in the corner and 8 at (2,2),
// whatever the level; without showExitCounts, level 3 shows no text.
TEST_F(LooksTest, EmptyBoardShowsOnlyExitCounts) {
    for (int level = 0; level <= 3; ++level) {
        const BoardLook look = Looks("", level, true);
        ASSERT_EQ(look.size, 6);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(look.at(r, c).fill, engine::kNoFill);
                EXPECT_EQ(look.at(r, c).text, std::to_string(game.NbreDir(r, c)));
                EXPECT_EQ(look.at(r, c).textColour, TextColour::ExitCount);
            }
        }
        EXPECT_EQ(look.at(0, 0).text, "2");
        EXPECT_EQ(look.at(2, 2).text, "8");
    }
    EXPECT_EQ(Looks("", 3, false).at(2, 2).text, "");
}

// The board comes from PlayBoard directly, without Looks; a step count of 0 shows that no
// look-ahead ran when no candidate is left.
TEST_F(LooksTest, FullBoardHasNoCandidate) {
    PlayBoard(game, 3, kSolved);
    control.ThrAffParam = 3;
    const BoardLook look = game.ComputeLooks(3, true, control, host);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const bool head = r == game.CL() && c == game.CC();
            EXPECT_EQ(look.at(r, c).fill, head ? engine::kHeadComplete : engine::kFilledCell);
            EXPECT_EQ(look.at(r, c).text, std::to_string(game.Carre(r, c)));
            EXPECT_EQ(look.at(r, c).textColour, TextColour::White);
        }
    }
    EXPECT_EQ(game.StepCount(), 0U);
}

// Level 0 leaves the four candidates unfilled, levels 1 and 2 mark them possible, and the head
// keeps CoulCase.
TEST_F(LooksTest, LevelsMarkTheCandidates) {
    for (int level = 0; level <= 2; ++level) {
        const BoardLook look = Looks(kMixed, level);
        const auto candidates = Candidates(game);
        ASSERT_EQ(candidates.size(), 4U);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                const engine::CellLook& cell = look.at(r, c);
                if (r == game.CL() && c == game.CC()) {
                    EXPECT_EQ(cell.fill, game.CoulCase());
                    EXPECT_EQ(cell.text, "6");
                } else if (candidates.count({r, c}) != 0) {
                    EXPECT_EQ(cell.fill, level == 0 ? engine::kNoFill : engine::kHintPossible) << level;
                    EXPECT_EQ(cell.textColour, TextColour::ExitCount);
                } else if (game.Carre(r, c) != 0) {
                    EXPECT_EQ(cell.fill, engine::kFilledCell);
                    EXPECT_EQ(cell.textColour, TextColour::White);
                } else {
                    EXPECT_EQ(cell.fill, engine::kNoFill);
                }
            }
        }
        EXPECT_EQ(game.StepCount(), 0U) << "no look-ahead below level 3";
    }
}

// Each candidate judged on a board of its own: the move played, then a search that keeps it.
Colour Judge(const char* board, int row, int col) {
    // The reference verdict on a fresh game: after the candidate, the first free direction is
    // taken, or the first pruned one while more than one empty cell remains; no direction means
    // blocking, otherwise Algorithme's Full means winning.
    Engine game;
    PlayBoard(game, 3, board);
    game.PlayCell(row, col);
    const int first = game.DirSuivante(row, col, 0);
    const int next =
        first >= 0 && game.Nombre() < game.NbCases() - 1 ? game.DirPossible(row, col, first) : first;
    if (next < 0) return engine::kHintBlocking;
    engine::SearchControl control;
    control.ThrAffParam = 3;
    FakeHost host;
    return game.Algorithme(game.Nombre(), next, control, host) == engine::SearchResult::Full
               ? engine::kHintWinning
               : engine::kHintBlocking;
}

// kMixed has both kinds of candidate, so the seen set must hold both verdicts.
TEST_F(LooksTest, LevelThreeJudgesEachCandidate) {
    const BoardLook look = Looks(kMixed, 3);
    std::set<Colour> seen;
    for (const auto& [r, c] : Candidates(game)) {
        EXPECT_EQ(look.at(r, c).fill, Judge(kMixed, r, c)) << r << ',' << c;
        seen.insert(look.at(r, c).fill);
    }
    EXPECT_EQ(seen, (std::set<Colour>{engine::kHintBlocking, engine::kHintWinning}));
}

// One empty cell one move away: level 2 marks it possible, level 3 winning, with no search step.
TEST_F(LooksTest, OneEmptyCellLeftOneMoveAway) {
    EXPECT_EQ(Looks(kOneLeftReachable, 2).at(0, 5).fill, engine::kHintPossible);
    EXPECT_EQ(Looks(kOneLeftReachable, 3).at(0, 5).fill, engine::kHintWinning);
    EXPECT_EQ(game.StepCount(), 0U);
}

// (0,0) is not a candidate, so no level fills it.
TEST_F(LooksTest, OneEmptyCellLeftOutOfReach) {
    for (int level = 1; level <= 3; ++level) {
        const BoardLook look = Looks(kOneLeftUnreachable, level);
        EXPECT_EQ(look.at(0, 0).fill, engine::kNoFill) << level;
    }
}

// Level 1 does not apply the pruning, so the isolated corner is still marked possible; from level
// 2 on, every candidate is blocking without a step.
TEST_F(LooksTest, NoMovePassingThePruningMarksEveryCandidateBlocking) {
    EXPECT_EQ(Looks(kIsolatedCorner, 1).at(0, 0).fill, engine::kHintPossible);
    for (int level = 2; level <= 3; ++level) {
        const BoardLook look = Looks(kIsolatedCorner, level);
        for (const auto& [r, c] : Candidates(game)) EXPECT_EQ(look.at(r, c).fill, engine::kHintBlocking);
        EXPECT_EQ(game.StepCount(), 0U);
    }
}

// With RechEnCours set, level 3 gives the level-2 marks, takes no step and leaves the whole engine
// unchanged.
TEST_F(LooksTest, LevelThreeDrawsAsLevelTwoWhileTheSolverRuns) {
    PlayBoard(game, 3, kMixed);
    control.RechEnCours = true;
    const Engine before = game;
    const BoardLook look = game.ComputeLooks(3, false, control, host);
    for (const auto& [r, c] : Candidates(game)) EXPECT_EQ(look.at(r, c).fill, engine::kHintPossible);
    EXPECT_EQ(game.StepCount(), 0U);
    EXPECT_EQ(game, before);
}

// The head holds 6, so DirNbre[6] is the resume point; the look-ahead leaves every other part of
// the state as it found it and clears that entry to -1.
TEST_F(LooksTest, LookAheadRestoresTheStateButTheResumePoint) {
    PlayBoard(game, 3, kMixed);
    Edit::DirNbre(game)[6] = 2; // a stopped search's resume point, as a loaded game keeps it
    control.ThrAffParam = 3;
    Engine expected = game;
    Edit::DirNbre(expected)[6] = -1;

    game.ComputeLooks(3, true, control, host);

    EXPECT_GT(game.StepCount(), 0U);
    EXPECT_EQ(game, expected);
}

// A ThrAffParam of -1 stops each look-ahead after one step: two candidates give 2 steps, and both
// stay undecided, i.e. possible.
TEST_F(LooksTest, CancelledLookAheadsMakeOneStepEach) {
    PlayBoard(game, 3, kLongLookAheads);
    control.ThrAffParam = -1;
    Engine expected = game;
    Edit::DirNbre(expected)[6] = -1;

    const BoardLook look = game.ComputeLooks(3, false, control, host);

    EXPECT_EQ(game.StepCount(), 2U);
    EXPECT_EQ(look.at(2, 2).fill, engine::kHintPossible);
    EXPECT_EQ(look.at(1, 1).fill, engine::kHintPossible);
    EXPECT_EQ(game, expected);
}

// The clock moves one tick per reading with tps 1, so each look-ahead runs out of time after a
// number of steps; equal counts for the two show that the second did not inherit the first's
// deadline.
TEST_F(LooksTest, EachLookAheadGetsItsOwnTime) {
    PlayBoard(game, 3, kLongLookAheads);
    control.ThrAffParam = 3;
    host.tps = 1;
    host.tickStep = 1;
    // The step count moves only when a search returns, so its values at the clock readings mark where each
    // look-ahead began.
    std::vector<std::uint64_t> starts;
    host.onTicks = [&] {
        if (starts.empty() || starts.back() != game.StepCount()) starts.push_back(game.StepCount());
    };

    const BoardLook look = game.ComputeLooks(3, false, control, host);

    EXPECT_EQ(look.at(2, 2).fill, engine::kHintPossible);
    EXPECT_EQ(look.at(1, 1).fill, engine::kHintPossible);
    ASSERT_EQ(starts.size(), 2U);
    // starts[1] is the count when the second look-ahead began, so the first took starts[1] -
    // starts[0] steps and the second took the rest.
    const auto first = starts[1] - starts[0];
    const auto second = game.StepCount() - starts[1];
    EXPECT_GT(first, 0U);
    EXPECT_EQ(first, second);
}

struct ColourCase {
    int transp;
    Colour colour;
};

class ExitCountColourTest : public testing::TestWithParam<ColourCase> {};

// The middle byte is half the transparency, rounded down, e.g. 195 gives 97 (0x61) and 255 gives
// 127 (0x7F); the outer bytes stay fixed.
TEST_P(ExitCountColourTest, GreenIsHalfTheTransparency) {
    EXPECT_EQ(engine::ExitCountColour(GetParam().transp), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Transparencies, ExitCountColourTest,
                         testing::Values(ColourCase{0, 0xF0008C}, ColourCase{195, 0xF0618C},
                                         ColourCase{235, 0xF0758C}, ColourCase{255, 0xF07F8C}),
                         [](const auto& info) { return "transp_" + std::to_string(info.param.transp); });

} // namespace
