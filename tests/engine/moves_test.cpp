// Move queries, the dead-end pruning, the incremental exit counts, the player's move and click, the
// take-backs and the replay of a full board.
#include "engine/engine.h"
#include "tests/engine/board_text.h"
#include "tests/engine/fake_host.h"
#include "tests/engine/state_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::ClickOutcome;
using engine::Engine;
using engine::MoveOutcome;
using enginetest::BoardText;
using enginetest::PlayBoard;
using Edit = enginetest::StateEditor;

struct QueryCase {
    const char* name;
    int mode;
    const char* board;
    std::function<int(const Engine&)> query;
    int expected;
};

class MoveQueryTest : public testing::TestWithParam<QueryCase> {};

TEST_P(MoveQueryTest, Answers) {
    Engine game;
    PlayBoard(game, GetParam().mode, GetParam().board);
    EXPECT_EQ(GetParam().query(game), GetParam().expected);
}

// Knight 6x6 positions: the head 6 at (2,1) with the corner (0,0) isolated; the head 6 at (2,0) with three
// dead-end cells; the head 6 at (3,1) with two dead-end cells, (5,0) and (1,0).
const char* const kIsolatedCorner = "0 0 0 0 0 0\n0 0 2 0 0 0\n3 6 0 0 0 0\n0 1 0 5 0 0\n0 4 0 0 0 0\n";
const char* const kThreeDeadEnds =
    "0 0 0 0 0 0\n0 0 5 0 0 0\n6 0 0 0 4 0\n0 0 0 0 1 0\n0 0 0 0 0 3\n0 0 0 2 0 0\n";
const char* const kTwoDeadEnds =
    "0 0 2 0 0 0\n0 0 0 0 3 0\n0 0 0 1 0 0\n0 6 0 4 0 0\n0 0 0 0 0 0\n0 0 5 0 0 0\n";

INSTANTIATE_TEST_SUITE_P(
    Queries, MoveQueryTest,
    testing::Values(
        QueryCase{"star_corner_exits", 0, "", [](const Engine& g) { return g.NbreDir(0, 0); }, 3},
        QueryCase{"star_centre_exits", 0, "", [](const Engine& g) { return g.NbreDir(4, 4); }, 8},
        QueryCase{"knight_6x6_corner_exits", 3, "", [](const Engine& g) { return g.NbreDir(0, 0); }, 2},
        QueryCase{"star_first_free_direction", 0, "", [](const Engine& g) { return g.DirSuivante(0, 0, 0); },
                  0},
        QueryCase{"star_no_free_direction_from_3", 0, "",
                  [](const Engine& g) { return g.DirSuivante(0, 0, 3); }, -1},
        QueryCase{"next_direction_past_the_table", 0, "",
                  [](const Engine& g) { return g.DirSuivante(4, 4, 8); }, -1},
        QueryCase{"possible_direction_past_the_table", 0, "",
                  [](const Engine& g) { return g.DirPossible(4, 4, 8); }, -1},
        QueryCase{"no_direction_from_the_empty_head", 3, "",
                  [](const Engine& g) { return g.DirSuivante(g.CL(), g.CC(), 0); }, -1},
        QueryCase{"empty_board_has_no_dead_end", 0, "",
                  [](const Engine& g) { return g.NbTerm() + g.NbIsolee(); }, 0},
        QueryCase{"taken_towards_a_filled_cell", 3, "1 0 0\n0 0 2\n",
                  [](const Engine& g) { return g.DirPrise(1, 2, 0, 0); }, -1},
        QueryCase{"taken_towards_an_unreachable_cell", 3, "1 0 0\n0 0 2\n",
                  [](const Engine& g) { return g.DirPrise(1, 2, 1, 3); }, -1},
        QueryCase{"taken_towards_an_empty_cell", 3, "1 0 0\n0 0 2\n",
                  [](const Engine& g) { return g.DirPrise(1, 2, 3, 3); }, 1},
        QueryCase{"isolated_cell_counted", 3, kIsolatedCorner, [](const Engine& g) { return g.NbIsolee(); },
                  1},
        QueryCase{"isolated_cell_blocks_every_move", 3, kIsolatedCorner,
                  [](const Engine& g) { return g.DirPossible(2, 1, 0); }, -1},
        QueryCase{"isolated_cell_leaves_free_moves", 3, kIsolatedCorner,
                  [](const Engine& g) { return g.DirSuivante(2, 1, 0); }, 1},
        QueryCase{"three_dead_ends_counted", 3, kThreeDeadEnds, [](const Engine& g) { return g.NbTerm(); },
                  3},
        QueryCase{"three_dead_ends_block_every_move", 3, kThreeDeadEnds,
                  [](const Engine& g) { return g.DirPossible(2, 0, 0); }, -1},
        QueryCase{"three_dead_ends_leave_free_moves", 3, kThreeDeadEnds,
                  [](const Engine& g) { return g.DirSuivante(2, 0, 0) >= 0; }, 1},
        QueryCase{"two_dead_ends_counted", 3, kTwoDeadEnds, [](const Engine& g) { return g.NbTerm(); }, 2},
        QueryCase{"two_dead_ends_skip_a_free_cell", 3, kTwoDeadEnds,
                  [](const Engine& g) { return g.DirPossible(3, 1, 0); }, 2},
        QueryCase{"two_dead_ends_second_one", 3, kTwoDeadEnds,
                  [](const Engine& g) { return g.DirPossible(3, 1, 3); }, 5},
        QueryCase{"two_dead_ends_none_after", 3, kTwoDeadEnds,
                  [](const Engine& g) { return g.DirPossible(3, 1, 6); }, -1},
        QueryCase{"two_dead_ends_free_cell_after", 3, kTwoDeadEnds,
                  [](const Engine& g) { return g.DirSuivante(3, 1, 6); }, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The counts kept by Avance and Recule must equal a fresh count after any mix of plays and take-backs.
class ExitCountTest : public testing::TestWithParam<int> {};

TEST_P(ExitCountTest, IncrementalCountsMatchAFreshCount) {
    const int mode = GetParam();
    Engine game;
    PlayBoard(game, mode, "");
    std::mt19937 random(20240611U + static_cast<unsigned>(mode));
    int plays = 0;
    int takeBacks = 0;
    for (int i = 0; i < 4000; ++i) {
        const bool stuck = game.Nombre() > 0 && game.DirSuivante(game.CL(), game.CC(), 0) < 0;
        if (stuck || (game.Nombre() > 0 && random() % 3 == 0)) {
            ASSERT_TRUE(game.TakeBackLast().empty());
            ++takeBacks;
        } else if (game.Nombre() == 0) {
            // One draw a statement: the order in which a call's arguments are evaluated differs between
            // compilers, and the walk must be the same whichever builds the test.
            const int side = game.MaxLC() + 1;
            const int startRow = static_cast<int>(random() % side);
            const int startCol = static_cast<int>(random() % side);
            ASSERT_NE(game.PlayCell(startRow, startCol), MoveOutcome::Refused);
            ++plays;
        } else {
            const int first = game.DirSuivante(game.CL(), game.CC(), static_cast<int>(random() % 8));
            const int d = first >= 0 ? first : game.DirSuivante(game.CL(), game.CC(), 0);
            ASSERT_NE(game.PlayCell(game.CL() + static_cast<int>(game.DL(d)),
                                    game.CC() + static_cast<int>(game.DC(d))),
                      MoveOutcome::Refused);
            ++plays;
        }
        const Engine incremental = game;
        game.CptNbreDir();
        ASSERT_EQ(incremental, game) << "after " << i + 1 << " changes";
    }
    EXPECT_GT(plays, 1000);
    EXPECT_GT(takeBacks, 500);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitCountTest, testing::Values(0, 1, 2, 3));

TEST(ExitCountTest, AvanceOnTheLastEmptyCell) {
    Engine game;
    PlayBoard(game, 3,
              "1 34 17 32 23 0\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n11 6 13 28 9 4\n"
              "14 27 10 5 20 29\n");
    game.SetCarre(0, 5, 36);
    EXPECT_EQ(game.Avance(0, 5), -1);
    EXPECT_EQ(game.NbTerm(), 0);
    EXPECT_EQ(game.NbIsolee(), 0);
    EXPECT_EQ(game.CNbDir(0, 5), 0);
}

// The move rules of a position worked out from its numbers alone, as a player reads them: which cells one
// move away are empty cells of the board, how many exits each empty cell has, and which moves the dead-end
// pruning lets the path take. A dead-end cell (one exit) can only be the next cell of the path or its
// last, an isolated one (no exit) only its last: so no move is left with an isolated cell or three dead
// ends, and with two the next move must enter one of them.
class MoveRules {
public:
    explicit MoveRules(const Engine& game) : game_(game) {
        for (int r = 0; r <= game.MaxLC(); ++r) {
            for (int c = 0; c <= game.MaxLC(); ++c) {
                if (!Empty(r, c)) continue;
                const int exits = Exits(r, c);
                if (exits == 0) ++isolated_;
                if (exits == 1) ++deadEnds_;
            }
        }
    }

    bool Empty(int row, int col) const {
        return row >= 0 && col >= 0 && row <= game_.MaxLC() && col <= game_.MaxLC() &&
               game_.Carre(row, col) == 0;
    }
    engine::Cell Target(int row, int col, int d) const {
        return {row + static_cast<int>(game_.DL(d)), col + static_cast<int>(game_.DC(d))};
    }
    bool Leads(int row, int col, int d) const {
        const engine::Cell to = Target(row, col, d);
        return Empty(to.row, to.col);
    }
    int Exits(int row, int col) const {
        int exits = 0;
        for (int d = 0; d < engine::kDirections; ++d) exits += Leads(row, col, d) ? 1 : 0;
        return exits;
    }
    bool Allowed(int row, int col, int d) const {
        if (!Leads(row, col, d) || isolated_ > 0 || deadEnds_ > 2) return false;
        const engine::Cell to = Target(row, col, d);
        return deadEnds_ < 2 || Exits(to.row, to.col) == 1;
    }
    // The lowest direction from `from` on that `passes`, -1 when none does.
    template <typename Passes> static int First(int from, Passes passes) {
        for (int d = from; d < engine::kDirections; ++d) {
            if (passes(d)) return d;
        }
        return -1;
    }

    int deadEnds() const { return deadEnds_; }
    int isolated() const { return isolated_; }

private:
    const Engine& game_;
    int deadEnds_ = 0;
    int isolated_ = 0;
};

// The move queries and the search's own choice of its next move against those rules, on the positions of
// random play in each mode: the queries read the numbers and the exit counts, the search its packed state
// words and tallies, and both must give the moves the rules give.
class MoveRulesTest : public testing::TestWithParam<int> {};

TEST_P(MoveRulesTest, QueriesAndSearchStepsFollowTheRulesOnRandomPositions) {
    const int mode = GetParam();
    Engine game;
    PlayBoard(game, mode, "");
    std::mt19937 random(20250117U + static_cast<unsigned>(mode));
    int dead = 0;
    int twoDeadEnds = 0;
    int free = 0;
    for (int i = 0; i < 3000; ++i) {
        // A new board now and then: a walk can wander into a corner of two dead ends and spend the rest of
        // its steps there.
        if (i % 500 == 0) PlayBoard(game, mode, "");
        // The walk: mostly a move the pruning allows, now and then a take-back or any move, and a take-back
        // at once from a dead position, so that it spends its time in live positions and their edges.
        const MoveRules before(game);
        std::vector<int> allowed;
        std::vector<int> any;
        for (int d = 0; d < engine::kDirections && game.Nombre() > 0; ++d) {
            if (before.Allowed(game.CL(), game.CC(), d)) allowed.push_back(d);
            if (before.Leads(game.CL(), game.CC(), d)) any.push_back(d);
        }
        const unsigned choice = random() % 8;
        if (game.Nombre() == 0) {
            // One draw a statement: the order in which a call's arguments are evaluated differs between
            // compilers, and the walk must be the same whichever builds the test.
            const int side = game.MaxLC() + 1;
            const int startRow = static_cast<int>(random() % side);
            const int startCol = static_cast<int>(random() % side);
            ASSERT_NE(game.PlayCell(startRow, startCol), MoveOutcome::Refused);
        } else if (allowed.empty() || choice == 0) {
            ASSERT_TRUE(game.TakeBackLast().empty());
        } else {
            const std::vector<int>& moves = choice == 1 ? any : allowed;
            const int d = moves[random() % moves.size()];
            ASSERT_NE(game.PlayCell(game.CL() + static_cast<int>(game.DL(d)),
                                    game.CC() + static_cast<int>(game.DC(d))),
                      MoveOutcome::Refused);
        }
        const MoveRules rules(game);
        const int row = game.CL();
        const int col = game.CC();
        const auto at = [&] { return "after " + std::to_string(i + 1) + " changes:\n" + BoardText(game); };

        for (int from = 0; from <= engine::kDirections; ++from) {
            ASSERT_EQ(game.DirSuivante(row, col, from),
                      MoveRules::First(from, [&](int d) { return rules.Leads(row, col, d); }))
                << "from " << from << ' ' << at();
            ASSERT_EQ(game.DirPossible(row, col, from),
                      MoveRules::First(from, [&](int d) { return rules.Allowed(row, col, d); }))
                << "from " << from << ' ' << at();
        }
        for (int r = 0; r <= game.MaxLC(); ++r) {
            for (int c = 0; c <= game.MaxLC(); ++c) {
                ASSERT_EQ(game.NbreDir(r, c), rules.Exits(r, c)) << r << ',' << c << ' ' << at();
                const int towards = MoveRules::First(0, [&](int d) {
                    const engine::Cell to = rules.Target(row, col, d);
                    return to.row == r && to.col == c;
                });
                ASSERT_EQ(game.DirPrise(row, col, r, c), towards >= 0 && rules.Empty(r, c) ? towards : -1)
                    << r << ',' << c << ' ' << at();
            }
        }
        if (game.Nombre() == 0 || game.Nombre() == game.NbCases()) continue;
        if (rules.isolated() > 0 || rules.deadEnds() > 2)
            ++dead;
        else if (rules.deadEnds() == 2)
            ++twoDeadEnds;
        else
            ++free;

        // One step of a cancelled search, forwards: the move played, then the next move it picks from there
        // (any move onto the last empty cell).
        engine::SearchControl control;
        enginetest::FakeHost host;
        const int move = MoveRules::First(0, [&](int d) { return rules.Leads(row, col, d); });
        if (move >= 0) {
            Engine probe = game;
            const engine::SearchResult result = probe.Algorithme(probe.Nombre(), move, control, host);
            ASSERT_EQ(probe.Nombre(), game.Nombre() + 1) << at();
            if (probe.Nombre() < probe.NbCases()) {
                ASSERT_EQ(result, engine::SearchResult::Stopped) << at();
                const MoveRules next(probe);
                const bool lastCell = probe.Nombre() == probe.NbCases() - 1;
                ASSERT_EQ(probe.DirNbre(probe.Nombre()),
                          MoveRules::First(0,
                                           [&](int d) {
                                               return lastCell ? next.Leads(probe.CL(), probe.CC(), d)
                                                               : next.Allowed(probe.CL(), probe.CC(), d);
                                           }))
                    << "after the move " << move << ' ' << at();
            }
        }
        // And backwards: the last number taken back, then the next sibling the search picks.
        if (game.Nombre() >= 2) {
            Engine probe = game;
            ASSERT_EQ(probe.Algorithme(probe.Nombre() - 1, -1, control, host), engine::SearchResult::Stopped)
                << at();
            ASSERT_EQ(probe.Nombre(), game.Nombre() - 1) << at();
            const MoveRules back(probe);
            const int abandoned = game.DirNbre(probe.Nombre());
            ASSERT_EQ(probe.DirNbre(probe.Nombre()),
                      MoveRules::First(abandoned + 1,
                                       [&](int d) { return back.Allowed(probe.CL(), probe.CC(), d); }))
                << "after taking back " << game.Nombre() << ' ' << at();
        }
    }
    // Every case of the pruning was met.
    EXPECT_GT(dead, 100);
    EXPECT_GT(twoDeadEnds, 100);
    EXPECT_GT(free, 100);
}

INSTANTIATE_TEST_SUITE_P(Modes, MoveRulesTest, testing::Values(0, 1, 2, 3));

struct PlayCase {
    const char* name;
    const char* board;
    engine::Cell cell;
    MoveOutcome outcome;
    engine::Colour headColour;
};

class PlayCellTest : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayCellTest, PlaysOrRefuses) {
    const PlayCase& play = GetParam();
    Engine game;
    PlayBoard(game, 3, play.board);
    Edit::CoulCase(game) = 0x123456;
    const Engine before = game;

    EXPECT_EQ(game.PlayCell(play.cell.row, play.cell.col), play.outcome);

    if (play.outcome == MoveOutcome::Refused) {
        EXPECT_EQ(game, before);
        return;
    }
    EXPECT_EQ(game.Nombre(), before.Nombre() + 1);
    EXPECT_EQ(game.Carre(play.cell.row, play.cell.col), game.Nombre());
    EXPECT_EQ(game.CL(), play.cell.row);
    EXPECT_EQ(game.CC(), play.cell.col);
    EXPECT_EQ(game.CoulCase(), play.headColour);
    EXPECT_TRUE(game.ControleCarre()) << "the path and its directions hold the new number";
}

const char* const kSolvedBut36 = "1 34 17 32 23 0\n16 25 2 35 18 31\n7 12 33 24 3 22\n26 15 8 21 30 19\n"
                                 "11 6 13 28 9 4\n14 27 10 5 20 29\n";

INSTANTIATE_TEST_SUITE_P(
    Moves, PlayCellTest,
    testing::Values(PlayCase{"first_number_anywhere", "", {4, 3}, MoveOutcome::Placed, engine::kHeadFree},
                    PlayCase{"one_move_away", "1", {1, 2}, MoveOutcome::Placed, engine::kHeadFree},
                    PlayCase{"not_a_move", "1", {1, 1}, MoveOutcome::Refused, 0},
                    PlayCase{"filled_cell", "1 0 0\n0 0 2\n", {0, 0}, MoveOutcome::Refused, 0},
                    PlayCase{"off_the_6x6_board",
                             "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 1",
                             {6, 2},
                             MoveOutcome::Refused,
                             0},
                    // (1,2) and (2,1) filled: the corner has no empty cell one move away.
                    PlayCase{"into_a_dead_end",
                             "0 0 0 0 0 0\n0 0 1 0 0 0\n0 3 0 0 0 0\n0 0 0 2 0 0\n",
                             {0, 0},
                             MoveOutcome::DeadEnd,
                             engine::kHeadBlocked},
                    PlayCase{
                        "last_number", kSolvedBut36, {0, 5}, MoveOutcome::Complete, engine::kHeadComplete}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayCellTest, RefusesEveryCellOfAFullBoard) {
    Engine game;
    PlayBoard(game, 3, kSolvedBut36);
    ASSERT_EQ(game.PlayCell(0, 5), MoveOutcome::Complete);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) EXPECT_EQ(game.PlayCell(r, c), MoveOutcome::Refused);
    }
}

// A knight's path 1..6 down the left of the 6x6 board, and the same path cut after 3.
const char* const kPath6 = "1 0 0 0 0 0\n0 0 2 0 0 0\n3 0 0 0 0 0\n0 0 4 0 0 0\n5 0 0 0 0 0\n0 0 6 0 0 0\n";
const char* const kPath3 = "1 0 0\n0 0 2\n3 0 0\n";

struct ClickCase {
    const char* name;
    const char* board;
    engine::Cell cell;
    bool magic;
    ClickOutcome outcome;
    const char* after; // the board the click leaves, played in order; nullptr: as before
};

void PrintTo(const ClickCase& click, std::ostream* out) {
    *out << click.name;
}

class ClickCellTest : public testing::TestWithParam<ClickCase> {};

TEST_P(ClickCellTest, LeavesTheGameTheOutcomeSays) {
    const ClickCase& click = GetParam();
    Engine game;
    PlayBoard(game, 3, click.board);
    if (game.Nombre() > 0) Edit::DirNbre(game)[0] = 0; // the path was started by a click
    Edit::CoulCase(game) = engine::kHeadBlocked;
    const Engine before = game;

    EXPECT_EQ(game.ClickCell(click.cell.row, click.cell.col, click.magic), click.outcome);

    if (click.after == nullptr) {
        EXPECT_EQ(game, before);
        return;
    }
    Engine expected;
    PlayBoard(expected, 3, click.after);
    Edit::DirNbre(expected)[0] = 0;
    if (click.outcome == ClickOutcome::Complete) Edit::CoulCase(expected) = engine::kHeadComplete;
    EXPECT_EQ(game, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickCellTest,
    testing::Values(
        ClickCase{"first_number_starts_the_path",
                  "",
                  {4, 3},
                  false,
                  ClickOutcome::Placed,
                  "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 1 0 0\n"},
        ClickCase{"next_number",
                  kPath3,
                  {4, 1},
                  false,
                  ClickOutcome::Placed,
                  "1 0 0\n0 0 2\n3 0 0\n0 0 0\n0 4 0\n"},
        ClickCase{"not_a_move", kPath3, {3, 3}, false, ClickOutcome::Refused, nullptr},
        ClickCase{"filled_cell", kPath3, {1, 2}, false, ClickOutcome::Refused, nullptr},
        ClickCase{"off_the_board", kPath3, {6, 0}, true, ClickOutcome::Refused, nullptr},
        ClickCase{"magic_on_an_empty_cell_plays_it",
                  kPath3,
                  {4, 1},
                  true,
                  ClickOutcome::Placed,
                  "1 0 0\n0 0 2\n3 0 0\n0 0 0\n0 4 0\n"},
        ClickCase{
            "magic_on_the_head_asks_for_hints", kPath3, {2, 0}, true, ClickOutcome::HintsAsked, nullptr},
        ClickCase{
            "magic_on_a_number_takes_back_to_it", kPath6, {2, 0}, true, ClickOutcome::TakenBack, kPath3},
        ClickCase{"magic_on_1_leaves_1", kPath6, {0, 0}, true, ClickOutcome::TakenBack, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClickCellTest, DeadEndAndLastNumber) {
    Engine blocked;
    PlayBoard(blocked, 3, "0 0 0 0 0 0\n0 0 1 0 0 0\n0 3 0 0 0 0\n0 0 0 2 0 0\n");
    EXPECT_EQ(blocked.ClickCell(0, 0, false), ClickOutcome::DeadEnd);
    EXPECT_EQ(blocked.CoulCase(), engine::kHeadBlocked);
    Engine last;
    PlayBoard(last, 3, kSolvedBut36);
    EXPECT_EQ(last.ClickCell(0, 5, false), ClickOutcome::Complete);
    EXPECT_EQ(last.CoulCase(), engine::kHeadComplete);
    EXPECT_EQ(last.ClickCell(0, 5, false), ClickOutcome::Refused) << "a full board takes no number";
}

// The take-back walks the path forward from the clicked number; where the path is broken every number
// above the clicked one goes all the same, and the exit counts are rebuilt.
TEST(UndoToNumberTest, BrokenPathLosesEveryNumberAboveTheClickedOne) {
    Engine game;
    PlayBoard(game, 3, kPath6);
    Edit::DirNbre(game)[4] = 9;

    EXPECT_TRUE(game.UndoToNumber(1, 2));

    Engine expected;
    PlayBoard(expected, 3, "1 0 0\n0 0 2\n");
    EXPECT_EQ(game, expected);
}

TEST(UndoToNumberTest, RefusesTheHeadAndEmptyCells) {
    Engine game;
    PlayBoard(game, 3, kPath3);
    const Engine before = game;
    EXPECT_FALSE(game.UndoToNumber(2, 0));
    EXPECT_FALSE(game.UndoToNumber(3, 3));
    EXPECT_FALSE(game.UndoToNumber(7, 7));
    EXPECT_EQ(game, before);
}

Engine FullBoard() {
    Engine game;
    PlayBoard(game, 3, kSolvedBut36);
    EXPECT_EQ(game.PlayCell(0, 5), MoveOutcome::Complete);
    return game;
}

// The replay starts on the last number and walks the whole path, one number a step, wrapping around at
// both ends.
TEST(ReplayStepTest, WalksThePathBothWaysAndWraps) {
    Engine game = FullBoard();
    EXPECT_EQ(game.AffEnCours(), -1);
    int cursor = 36;
    for (const bool back : {false, true}) {
        for (int step = 1; step <= 36; ++step) {
            EXPECT_TRUE(game.ReplayStep(back).empty());
            const int expected = back ? (cursor == 1 ? 36 : cursor - 1) : (cursor == 36 ? 1 : cursor + 1);
            ASSERT_EQ(game.AffEnCours(), expected) << (back ? "back" : "forward") << " from " << cursor;
            EXPECT_EQ(game.Carre(game.CL(), game.CC()), expected);
            EXPECT_EQ(game.CoulCase(), expected == 36 ? engine::kHeadComplete : engine::kHeadFree);
            cursor = expected;
        }
    }
    EXPECT_EQ(game.Nombre(), 36);
}

TEST(ReplayStepTest, WrapOnABoardThatFailsItsCountIsReported) {
    Engine game = FullBoard();
    game.SetCarre(3, 3, 0); // 21 is lost
    EXPECT_EQ(game.ReplayStep(false),
              std::vector<std::string>{"Error ! Please contact the authors.\nKeyDown, where is 1 ?"});
    EXPECT_EQ(game.AffEnCours(), 1);
    EXPECT_EQ(game.Carre(game.CL(), game.CC()), 1) << "the head is found all the same";
}

TEST(ReplayStepTest, StartFromAHeadOffTheBoardIsReported) {
    Engine game = FullBoard();
    Edit::Head(game, engine::kNoCell, engine::kNoCell);
    EXPECT_EQ(game.ReplayStep(false),
              std::vector<std::string>{"Error ! Please contact the authors.\nKeyDown, where is 36 ?"});
    EXPECT_EQ(game.AffEnCours(), 1) << "the step goes on from the cell of 1";
    EXPECT_EQ(game.Carre(game.CL(), game.CC()), 1);
}

TEST(ReplayStepTest, BoardThatIsNotFullHasNoReplay) {
    Engine game;
    PlayBoard(game, 3, kSolvedBut36);
    const Engine before = game;
    EXPECT_TRUE(game.ReplayStep(false).empty());
    EXPECT_EQ(game.AffEnCours(), -1);
    EXPECT_EQ(game, before);
}

// What a player can do while the replay shows 3: whatever changes the game ends the replay and leaves the
// game as the same operation leaves it when no replay ran (the head back on the last number), so that the
// next take-back finds the last number at the head; the hints leave it running.
struct AfterReplayCase {
    const char* name;
    std::function<void(Engine&)> next;
    bool ends;
};

std::ostream& operator<<(std::ostream& out, const AfterReplayCase& c) {
    return out << c.name;
}

class AfterReplayTest : public testing::TestWithParam<AfterReplayCase> {};

TEST_P(AfterReplayTest, EndsTheReplayWhenTheGameChanges) {
    Engine game = FullBoard();
    Engine neverReplayed = game;
    for (int step = 0; step < 3; ++step) ASSERT_TRUE(game.ReplayStep(false).empty());
    ASSERT_EQ(game.AffEnCours(), 3);
    GetParam().next(game);
    EXPECT_EQ(game.AffEnCours(), GetParam().ends ? -1 : 3);
    if (GetParam().ends) {
        GetParam().next(neverReplayed);
        EXPECT_EQ(game, neverReplayed) << "the replay left a trace";
    } else {
        EXPECT_TRUE(game.HeadHolds(3)) << "the replay still shows 3";
    }
    EXPECT_TRUE(game.TakeBackLast().empty()) << "a later take-back finds the last number";
}

INSTANTIATE_TEST_SUITE_P(
    Replay, AfterReplayTest,
    testing::Values(
        AfterReplayCase{"take_back", [](Engine& g) { EXPECT_TRUE(g.TakeBackLast().empty()); }, true},
        AfterReplayCase{"magic_take_back",
                        [](Engine& g) { EXPECT_EQ(g.ClickCell(5, 3, true), ClickOutcome::TakenBack); }, true},
        AfterReplayCase{"new_game", [](Engine& g) { g.InitCarre(true); }, true},
        AfterReplayCase{"mode_change", [](Engine& g) { EXPECT_TRUE(g.ChgtModeJeu(1)); }, true},
        AfterReplayCase{"mode_change_to_10x10", [](Engine& g) { EXPECT_TRUE(g.ChgtModeJeu(2)); }, true},
        AfterReplayCase{"restored_game",
                        [](Engine& g) {
                            Engine other;
                            PlayBoard(other, 3, "1 0 0\n0 0 2\n");
                            EXPECT_TRUE(g.Restore(other.Sauvegarde()));
                        },
                        true},
        AfterReplayCase{"solver",
                        [](Engine& g) {
                            engine::SearchControl control;
                            enginetest::FakeHost host;
                            control.RechEnCours = true;
                            g.ThreadAutoCherch_Run(control, host);
                        },
                        true},
        AfterReplayCase{"refused_click",
                        [](Engine& g) { EXPECT_EQ(g.ClickCell(0, 0, false), ClickOutcome::Refused); }, false},
        AfterReplayCase{"hints_asked",
                        [](Engine& g) { EXPECT_EQ(g.ClickCell(0, 5, true), ClickOutcome::HintsAsked); },
                        false},
        AfterReplayCase{"hint_display",
                        [](Engine& g) {
                            engine::SearchControl control;
                            enginetest::FakeHost host;
                            control.ThrAffParam = 3;
                            g.ComputeLooks(3, true, control, host);
                        },
                        false},
        AfterReplayCase{"exit_counts", [](Engine& g) { g.CptNbreDir(); }, false}),
    [](const testing::TestParamInfo<AfterReplayCase>& info) { return std::string(info.param.name); });

TEST(TakeBackTest, EmptyBoardChangesNothing) {
    Engine game;
    PlayBoard(game, 3, "");
    Edit::CaseDepart(game) = 3;
    const Engine before = game;
    EXPECT_TRUE(game.TakeBackLast().empty());
    EXPECT_EQ(game, before);
}

TEST(TakeBackTest, NumberOneLeavesAnEmptyBoard) {
    Engine game;
    PlayBoard(game, 3, "0 0\n0 1");
    Edit::CoulCase(game) = engine::kHeadBlocked;
    EXPECT_TRUE(game.TakeBackLast().empty());
    EXPECT_EQ(game.Nombre(), 0);
    EXPECT_EQ(game.CL(), engine::kNoCell);
    EXPECT_EQ(game.CC(), engine::kNoCell);
    EXPECT_EQ(game.DirNbre(0), -1);
    EXPECT_EQ(game.Carre(1, 1), 0);
    EXPECT_EQ(game.CoulCase(), engine::kHeadFree);
    const Engine kept = game;
    game.CptNbreDir();
    EXPECT_EQ(game, kept);
}

TEST(TakeBackTest, MovesTheHeadBackAndLeavesNoResumePoint) {
    Engine game;
    PlayBoard(game, 3, "1 0 0\n0 0 2\n3 0 0\n");
    EXPECT_TRUE(game.TakeBackLast().empty());

    Engine expected;
    PlayBoard(expected, 3, "1 0 0\n0 0 2\n");
    EXPECT_EQ(game, expected);
}

TEST(TakeBackTest, EndsAReplayAndRemovesTheLastNumberWhereverTheCursorStood) {
    Engine game = FullBoard();
    for (int step = 0; step < 5; ++step) ASSERT_TRUE(game.ReplayStep(false).empty());
    ASSERT_EQ(game.Carre(game.CL(), game.CC()), 5); // the replay shows 5

    EXPECT_TRUE(game.TakeBackLast().empty());
    EXPECT_EQ(game.AffEnCours(), -1);
    EXPECT_EQ(game.Carre(0, 5), 0);
    EXPECT_EQ(game.Carre(5, 3), 5);
    EXPECT_EQ(game.Nombre(), 35);
    EXPECT_EQ(game.CL(), 1);
    EXPECT_EQ(game.CC(), 3);
}

TEST(TakeBackTest, InconsistentHeadIsReportedAndTheLastNumberStillRemoved) {
    Engine game;
    PlayBoard(game, 3, "1 0 0\n0 0 2\n3 0 0\n");
    Edit::CL(game) = 0; // the head points at 1
    Edit::CC(game) = 0;

    const auto reports = game.TakeBackLast();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0], "Error ! Please contact the authors.\nEditRevenir, where is 3 ?");
    Engine expected;
    PlayBoard(expected, 3, "1 0 0\n0 0 2\n");
    EXPECT_EQ(game, expected);
}

TEST(TakeBackTest, MissingLastNumberIsReportedAndNothingChanges) {
    Engine game;
    PlayBoard(game, 3, "1 0 0\n0 0 2\n");
    Edit::Nombre(game) = 3;
    Edit::CL(game) = engine::kNoCell;
    Edit::CC(game) = engine::kNoCell;
    const Engine before = game;

    const auto reports = game.TakeBackLast();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0], "Error ! Please contact the authors.\nEditRevenir, where is 3 ?");
    EXPECT_EQ(game, before);
}

// The take-back puts the head back on the last number with the board's count check, which a replay on a board
// that lost a number fails: reported, and the last number still goes.
TEST(TakeBackTest, ReplayOnABoardThatFailsItsCountIsReported) {
    Engine game = FullBoard();
    for (int step = 0; step < 5; ++step) ASSERT_TRUE(game.ReplayStep(false).empty());
    game.SetCarre(3, 3, 0); // 21 is lost

    const auto reports = game.TakeBackLast();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0], "Error ! Please contact the authors.\nEditRevenir, where is 36 ?");
    EXPECT_EQ(game.AffEnCours(), -1);
    EXPECT_EQ(game.Carre(0, 5), 0);
    EXPECT_EQ(game.Nombre(), 35);
    EXPECT_TRUE(game.HeadHolds(35));
}

// The replay runs only on a full board; on any other board the head it puts back is lost and the take-back
// must find the last number itself rather than write at (-20, -20).
TEST(TakeBackTest, ReplayOnAnIncompleteBoardStillTakesBackTheLastNumber) {
    Engine game;
    PlayBoard(game, 3, "1 0 0\n0 0 2\n");
    Edit::AffEnCours(game) = 1;
    const auto reports = game.TakeBackLast();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0], "Error ! Please contact the authors.\nEditRevenir, where is 2 ?");
    Engine expected;
    PlayBoard(expected, 3, "1");
    EXPECT_EQ(game, expected);
}

} // namespace
