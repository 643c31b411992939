// Game modes, new games and the checks of a board read from a file.
#include "engine/engine.h"
#include "tests/engine/board_text.h"
#include "tests/engine/fake_host.h"
#include "tests/engine/state_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using engine::Engine;
using enginetest::PlayBoard;
using enginetest::WriteBoard;
using Edit = enginetest::StateEditor;

// A knight's path 1..6 down the left of the 6x6 board.
const char* const kPath6 = "1 0 0 0 0 0\n0 0 2 0 0 0\n3 0 0 0 0 0\n0 0 4 0 0 0\n5 0 0 0 0 0\n0 0 6 0 0 0\n";

// Each row names a game mode and what it must set up: the largest row and column index (9 makes a
// 10x10 board, 100 cells) and the first entry of the move table, read back through DL(0) and
// DC(0).
struct ModeCase {
    const char* name;
    int mode;
    int maxLC;
    int nbCases;
    engine::Delta firstMove;
};

class ModeTest : public testing::TestWithParam<ModeCase> {};

// The board's edges are checked at one cell on each side: for the 6x6 board (maxLC 5), (5, 5) is
// the bottom-right corner and lies on it, while (6, 0), one row below, does not.
TEST_P(ModeTest, SetsSizeAndRule) {
    const ModeCase& expected = GetParam();
    Engine game;
    ASSERT_TRUE(game.ChgtModeJeu(expected.mode));
    EXPECT_EQ(game.Mode(), expected.mode);
    EXPECT_EQ(game.MaxLC(), expected.maxLC);
    EXPECT_EQ(game.NbCases(), expected.nbCases);
    EXPECT_EQ(game.DL(0), expected.firstMove.row);
    EXPECT_EQ(game.DC(0), expected.firstMove.col);
    EXPECT_TRUE(game.OnBoard(expected.maxLC, expected.maxLC));
    EXPECT_FALSE(game.OnBoard(expected.maxLC + 1, 0));
}

// The name field becomes each instance's suffix, so a failure names the mode rather than an index;
// gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTest,
                         testing::Values(ModeCase{"star_10x10", 0, 9, 100, {0, 3}},
                                         ModeCase{"star_6x6", 1, 5, 36, {0, 3}},
                                         ModeCase{"knight_10x10", 2, 9, 100, {1, 2}},
                                         ModeCase{"knight_6x6", 3, 5, 36, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mode change keeps every number of the stored array, even one the new board does not show: the
// 7 at (8, 8) survives the 6x6 mode and counts again once the 10x10 mode is back.
TEST(ModeChangeTest, KeepsTheNumbersOfTheStoredArray) {
    Engine game;
    PlayBoard(game, 2, "1 0 0\n0 0 2\n");
    game.SetCarre(8, 8, 7); // a number the 6x6 board does not hold

    ASSERT_TRUE(game.ChgtModeJeu(3));
    EXPECT_EQ(game.Carre(0, 0), 1);
    EXPECT_EQ(game.Carre(1, 2), 2);
    EXPECT_EQ(game.Carre(8, 8), 7);
    EXPECT_FALSE(game.OnBoard(8, 8));

    ASSERT_TRUE(game.ChgtModeJeu(0));
    EXPECT_EQ(game.Carre(8, 8), 7);
    // The exit counts are recounted for the 10x10 board before DirPrise is asked about (8, 8).
    game.CptNbreDir();
    EXPECT_EQ(game.DirPrise(8, 5, 8, 8), -1) << "the cell is filled on the 10x10 board";
}

// Both a number past the last mode and a negative one are refused, and the engine still compares
// equal to its copy from before, so a refused change touches no compared field.
TEST(ModeChangeTest, RefusesAnUnknownMode) {
    Engine game;
    PlayBoard(game, 3, "1");
    const Engine before = game;
    EXPECT_FALSE(game.ChgtModeJeu(4));
    EXPECT_FALSE(game.ChgtModeJeu(-1));
    EXPECT_EQ(game.Mode(), 3);
    EXPECT_EQ(game, before);
}

// An engine is a value: a copy is the same game, and each field of the game makes a difference; the steps a
// search has counted and the padding around the board do not.
struct EqualityCase {
    const char* name;
    std::function<void(Engine&)> change;
    bool equal;
};

// gtest prints a parameter with this when a case fails; otherwise it would dump the bytes of the
// std::function.
void PrintTo(const EqualityCase& c, std::ostream* out) {
    *out << c.name;
}

class EqualityTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(EqualityTest, ComparesTheGame) {
    Engine game;
    PlayBoard(game, 3, kPath6);
    Engine copy = game;
    // The copy is equal before the change, so any difference found afterwards comes from the
    // change alone.
    ASSERT_EQ(copy, game);
    GetParam().change(copy);
    EXPECT_EQ(copy == game, GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EqualityTest,
    testing::Values(EqualityCase{"nothing", [](Engine&) {}, true},
                    EqualityCase{"look_ahead_steps",
                                 [](Engine& g) {
                                     engine::SearchControl control;
                                     control.ThrAffParam = 3;
                                     enginetest::FakeHost host;
                                     g.ComputeLooks(3, false, control, host);
                                     // The search must have counted steps, or the case would pass
                                     // without testing that counted steps are left out of the
                                     // comparison.
                                     ASSERT_GT(g.StepCount(), 0U);
                                 },
                                 true},
                    EqualityCase{"fresh_exit_counts", [](Engine& g) { g.CptNbreDir(); }, true},
                    EqualityCase{"mode", [](Engine& g) { g.ChgtModeJeu(1); }, false},
                    EqualityCase{"a_number", [](Engine& g) { g.SetCarre(5, 5, 9); }, false},
                    EqualityCase{"a_number_off_the_6x6_board", [](Engine& g) { g.SetCarre(8, 8, 9); }, false},
                    EqualityCase{"an_exit_count", [](Engine& g) { g.Recule(3, 3); }, false},
                    EqualityCase{"nombre", [](Engine& g) { Edit::Nombre(g) = 5; }, false},
                    EqualityCase{"head", [](Engine& g) { Edit::Head(g, 0, 0); }, false},
                    EqualityCase{"resume_point", [](Engine& g) { Edit::DirNbre(g)[6] = 3; }, false},
                    EqualityCase{"started_mark", [](Engine& g) { Edit::DirNbre(g)[0] = 0; }, false},
                    EqualityCase{"head_colour", [](Engine& g) { Edit::CoulCase(g) = engine::kHeadBlocked; },
                                 false},
                    EqualityCase{"replay_cursor", [](Engine& g) { Edit::AffEnCours(g) = 3; }, false},
                    EqualityCase{"start_cell", [](Engine& g) { Edit::CaseDepart(g) = 2; }, false},
                    EqualityCase{"solution_count", [](Engine& g) { Edit::NbSol(g) = 1; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every field the reset covers is first moved off its empty value, including a number at (9, 9)
// outside the 6x6 board, so each expectation below proves the reset cleared it.
TEST(InitCarreTest, FullResetEmptiesTheWholeStoredArray) {
    Engine game;
    PlayBoard(game, 3, kPath6);
    game.SetCarre(9, 9, 50);
    Edit::CaseDepart(game) = 2;
    Edit::NbSol(game) = 12;
    Edit::CoulCase(game) = engine::kHeadBlocked;

    game.InitCarre(true);

    for (int r = 0; r < engine::kStoredSide; ++r) {
        for (int c = 0; c < engine::kStoredSide; ++c) EXPECT_EQ(game.Carre(r, c), 0) << r << ',' << c;
    }
    for (int n = 0; n < engine::kDirNbreSize; ++n) EXPECT_EQ(game.DirNbre(n), -1) << n;
    EXPECT_EQ(game.Nombre(), 0);
    EXPECT_EQ(game.CL(), engine::kNoCell);
    EXPECT_EQ(game.CC(), engine::kNoCell);
    EXPECT_EQ(game.CaseDepart(), engine::kNoWholeBoardSearch);
    EXPECT_EQ(game.NbSol(), 0U);
    EXPECT_EQ(game.CoulCase(), engine::kHeadFree);
}

// With Nombre lowered to 3 on a path of 1 to 6, only 4, 5 and 6 leave the board, and directions
// from 4 upwards become -1 while those of 1 to 3 stay.
TEST(InitCarreTest, PartialResetRemovesOnlyTheNumbersAboveNombre) {
    Engine game;
    PlayBoard(game, 3, kPath6);
    const auto d2 = game.DirNbre(2);
    Edit::Nombre(game) = 3;
    Edit::CL(game) = 2;
    Edit::CC(game) = 0;

    game.InitCarre(false);

    EXPECT_EQ(enginetest::BoardText(game), "1 0 0 0 0 0\n0 0 2 0 0 0\n3 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
                                           "0 0 0 0 0 0\n");
    EXPECT_EQ(game.DirNbre(2), d2);
    EXPECT_GE(game.DirNbre(3), 0) << "the head's own direction stays";
    for (int n = 4; n <= 100; ++n) EXPECT_EQ(game.DirNbre(n), -1) << n;

    // With Nombre at 0 the partial reset empties the board just as a full one would, direction of
    // 1 included.
    Edit::Nombre(game) = 0;
    game.InitCarre(false);
    EXPECT_EQ(enginetest::BoardText(game), "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
                                           "0 0 0 0 0 0\n");
    EXPECT_EQ(game.DirNbre(1), -1);
}

// TrouveNbre puts the head on the cell holding the number and returns whether the count of numbers
// on the board still fits the game.
TEST(TrouveNbreTest, FindsTheCellAndChecksTheCount) {
    Engine game;
    PlayBoard(game, 3, "1 0 0\n0 0 2\n");
    EXPECT_TRUE(game.TrouveNbre(2));
    EXPECT_EQ(game.CL(), 1);
    EXPECT_EQ(game.CC(), 2);

    // A number absent from the board is not a failure: the head is set to kNoCell and the answer
    // is still true.
    EXPECT_TRUE(game.TrouveNbre(9));
    EXPECT_EQ(game.CL(), engine::kNoCell);
    EXPECT_EQ(game.CC(), engine::kNoCell);

    game.SetCarre(5, 5, 30); // a stray number: the count no longer matches
    EXPECT_FALSE(game.TrouveNbre(2));
    EXPECT_EQ(game.CL(), 1) << "the cell is found all the same";
}

// setUp builds the board; valid is the verdict ControleCarre must give on it.
struct ControleCase {
    const char* name;
    std::function<void(Engine&)> setUp;
    bool valid;
};

class ControleCarreTest : public testing::TestWithParam<ControleCase> {};

TEST_P(ControleCarreTest, JudgesTheBoard) {
    Engine game;
    GetParam().setUp(game);
    EXPECT_EQ(game.ControleCarre(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ControleCarreTest,
    testing::Values(
        ControleCase{"empty_board", [](Engine& g) { WriteBoard(g, 3, ""); }, true},
        ControleCase{"number_on_an_empty_game",
                     [](Engine& g) {
                         // The board holds a 4 although the game has no move played, which
                         // ControleCarre rejects.
                         WriteBoard(g, 3, "0 0 0\n0 0 4\n");
                         g.CptNbreDir();
                     },
                     false},
        ControleCase{"number_outside_the_6x6_board_of_an_empty_game",
                     [](Engine& g) {
                         WriteBoard(g, 3, "");
                         // A number outside the 6x6 board but inside the stored array still makes
                         // an empty game invalid.
                         g.SetCarre(7, 8, 1);
                     },
                     false},
        ControleCase{"played_path", [](Engine& g) { PlayBoard(g, 3, kPath6); }, true},
        ControleCase{"played_10x10_path",
                     [](Engine& g) { PlayBoard(g, 0, "1 0 0 2\n0 0 0 0\n0 0 0 0\n0 0 0 3\n"); }, true},
        ControleCase{"one_missing",
                     [](Engine& g) {
                         PlayBoard(g, 3, kPath6);
                         // Number 1 at (0, 0) is removed, leaving the path 2 to 6 without its
                         // start.
                         g.SetCarre(0, 0, 0);
                     },
                     false},
        ControleCase{"no_direction_below_nombre",
                     [](Engine& g) {
                         PlayBoard(g, 3, kPath6);
                         // Number 3, below Nombre, loses the direction that links it to 4.
                         Edit::DirNbre(g)[3] = -1;
                     },
                     false},
        ControleCase{"direction_out_of_range",
                     [](Engine& g) {
                         PlayBoard(g, 3, kPath6);
                         // 9 lies outside the range of directions ControleCarre accepts.
                         Edit::DirNbre(g)[3] = 9;
                     },
                     false},
        ControleCase{"link_off_the_stored_array",
                     [](Engine& g) {
                         // In the 10x10 mode 1 sits at (0, 9) and 2 at (0, 6), so only a leftward
                         // link reaches it.
                         WriteBoard(g, 0, "0 0 0 0 0 0 2 0 0 1");
                         Edit::Nombre(g) = 2;
                         Edit::DirNbre(g)[1] = 0; // (0, 3) from the last column
                     },
                     false},
        ControleCase{"last_link_to_another_cell",
                     [](Engine& g) {
                         PlayBoard(g, 3, kPath6);
                         // Number 5 sits at (4, 0), so (-2, 1) leads to the empty (2, 1) while 6
                         // lies at (5, 2).
                         Edit::DirNbre(g)[5] = 6; // (-2, 1): an empty cell
                     },
                     false},
        ControleCase{"stray_number",
                     [](Engine& g) {
                         PlayBoard(g, 3, kPath6);
                         // An unlinked 20 raises the count of numbers above what the path
                         // explains.
                         g.SetCarre(5, 5, 20);
                     },
                     false},
        // The walk stays inside the stored array but leaves the 6x6 board, and a stray number on the board
        // makes up the count: the head would lie where no move reaches it.
        ControleCase{"path_leaving_the_6x6_board",
                     [](Engine& g) {
                         // 1 lies at (3, 0) and 2 at (4, 2); the link (2, 1) takes 2 to (6, 3), a
                         // row below the 6x6 board.
                         PlayBoard(g, 3, "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n1 0 0 0 0 0\n0 0 2 0 0 0\n");
                         g.SetCarre(6, 3, 3);
                         Edit::DirNbre(g)[2] = 1; // (2, 1)
                         Edit::Nombre(g) = 3;
                         // With this 9 the board shows three numbers, matching Nombre, so only the
                         // walk leaving the board can make the verdict false.
                         g.SetCarre(0, 5, 9);
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// With the head cleared, a valid check puts it back on the last number of the path, 6 at (5, 2).
TEST(ControleCarreTest, LeavesTheHeadOnTheLastNumber) {
    Engine game;
    PlayBoard(game, 3, kPath6);
    Edit::CL(game) = engine::kNoCell;
    Edit::CC(game) = engine::kNoCell;
    ASSERT_TRUE(game.ControleCarre());
    EXPECT_EQ(game.CL(), 5);
    EXPECT_EQ(game.CC(), 2);
}

} // namespace
