// A game taken out of the engine for a file and put back: what is accepted, and what is derived from it.
#include "engine/engine.h"
#include "tests/engine/board_text.h"
#include "tests/engine/state_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using engine::Engine;
using engine::SavedGame;
using enginetest::PlayBoard;
using Edit = enginetest::StateEditor;

// A knight's tour of the 6x6 board.
const char* const kKnightTour6 = "1 10 31 20 7 12\n"
                                 "32 19 8 11 36 21\n"
                                 "9 2 33 30 13 6\n"
                                 "18 29 16 35 22 25\n"
                                 "3 34 27 24 5 14\n"
                                 "28 17 4 15 26 23\n";
// A star path on the 6x6 board whose head (6) has no move left.
const char* const kBlockedStar6 = "0 0 2 0 0 0\n"
                                  "0 0 0 0 0 0\n"
                                  "1 0 0 0 0 0\n"
                                  "0 0 3 0 0 4\n"
                                  "0 0 0 0 0 0\n"
                                  "6 0 0 5 0 0\n";
// Played in mode 0, which the case names give as the 10x10 star board; only three cells are
// numbered, so the head at 3 still has moves and the round trip expects kHeadFree.
const char* const kStar10Start = "1 0 0 2\n"
                                 "0 0 0 0\n"
                                 "0 3 0 0\n";

// One round-trip game: the mode PlayBoard plays it in, its rows as text, and the head colour the
// restored engine must report.
struct RoundTripCase {
    const char* name;
    int mode;
    const char* rows;
    engine::Colour colour;
};

// Lets gtest print a failing parameter by its name instead of the raw bytes of the struct.
void PrintTo(const RoundTripCase& param, std::ostream* out) {
    *out << param.name;
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// A played game written out and restored into another engine is the same game, derived state included.
TEST_P(RoundTripTest, RestoresThePlayedGame) {
    const RoundTripCase& param = GetParam();
    Engine played;
    PlayBoard(played, param.mode, param.rows);
    // CaseDepart and NbSol are set by hand to nonzero values, so the equality at the end also
    // checks that the record carries the whole-board search's start cell and count, not only the
    // board.
    Edit::CaseDepart(played) = 4;
    Edit::NbSol(played) = 123456;
    const SavedGame saved = played.Sauvegarde();
    // The record Sauvegarde writes must itself be consistent; otherwise a failed Restore below
    // would say nothing about the round trip.
    ASSERT_TRUE(Engine::IsConsistent(saved));

    Engine restored;
    // The receiving engine is first switched to the record's mode; RefusesARecordOfAnotherMode
    // shows that a record of another mode is refused.
    ASSERT_TRUE(restored.ChgtModeJeu(param.mode));
    ASSERT_TRUE(restored.Restore(saved));
    // The head colour is checked on its own before the whole-engine comparison, so a wrong colour
    // is reported by name.
    EXPECT_EQ(restored.CoulCase(), param.colour);
    EXPECT_EQ(restored, played);
}

// The four games span an empty board, a partial one, a complete tour and a blocked head, one for
// each head colour.
INSTANTIATE_TEST_SUITE_P(
    Games, RoundTripTest,
    testing::Values(RoundTripCase{"empty_knight_6x6", 3, "", engine::kHeadFree},
                    RoundTripCase{"started_star_10x10", 0, kStar10Start, engine::kHeadFree},
                    RoundTripCase{"complete_knight_6x6", 3, kKnightTour6, engine::kHeadComplete},
                    RoundTripCase{"blocked_star_6x6", 1, kBlockedStar6, engine::kHeadBlocked}),
    [](const auto& info) { return std::string(info.param.name); });

// A mode-0 record with no numbered cell and every direction -1 is accepted, and leaves the engine
// at Nombre 0 with no head cell.
TEST(RestoreTest, AnEmptyBoardHasNoHead) {
    Engine game;
    game.ChgtModeJeu(0);
    SavedGame saved;
    saved.mode = 0;
    saved.dirNbre.fill(-1);
    ASSERT_TRUE(game.Restore(saved));
    EXPECT_EQ(game.Nombre(), 0);
    EXPECT_EQ(game.CL(), engine::kNoCell);
    EXPECT_EQ(game.CC(), engine::kNoCell);
    EXPECT_EQ(game.CoulCase(), engine::kHeadFree);
}

// game holds a complete knight tour in mode 3, while the record comes from a mode-1 game; before
// is a copy that shows the refusal leaves every field as it was.
TEST(RestoreTest, RefusesARecordOfAnotherModeAndChangesNothing) {
    Engine game;
    PlayBoard(game, 3, kKnightTour6);
    const Engine before = game;
    Engine other;
    PlayBoard(other, 1, kBlockedStar6);

    EXPECT_FALSE(game.Restore(other.Sauvegarde()));
    EXPECT_EQ(game, before);
}

// breakIt spoils one field of a consistent record in place.
struct BrokenCase {
    const char* name;
    std::function<void(SavedGame&)> breakIt;
};

void PrintTo(const BrokenCase& param, std::ostream* out) {
    *out << param.name;
}

class ConsistencyTest : public testing::TestWithParam<BrokenCase> {};

// Each broken record is refused, and Restore leaves the engine's game as it was.
TEST_P(ConsistencyTest, RefusesTheBrokenRecord) {
    // The source is the blocked star path in mode 1, so each case starts from a consistent record
    // and changes one thing.
    Engine source;
    PlayBoard(source, 1, kBlockedStar6);
    SavedGame saved = source.Sauvegarde();
    ASSERT_TRUE(Engine::IsConsistent(saved));
    GetParam().breakIt(saved);
    EXPECT_FALSE(Engine::IsConsistent(saved));

    Engine game;
    // The target is put in the record's mode when that mode is valid (0 to 3), else in mode 1, so
    // a valid-mode record is not refused for a mode mismatch alone.
    PlayBoard(game, saved.mode >= 0 && saved.mode <= 3 ? saved.mode : 1, kBlockedStar6);
    const Engine before = game;
    EXPECT_FALSE(game.Restore(saved));
    EXPECT_EQ(game, before);
}

// In the blocked star record, 1 is at (2,0), 2 at (0,2), 3 at (3,2), 4 at (3,5), 5 at (5,3) and 6
// at (5,0), which are the cells the cases below spoil; a direction outside -1..7 is refused even
// at index 50, past the 36 cells.
INSTANTIATE_TEST_SUITE_P(
    Records, ConsistencyTest,
    testing::Values(
        BrokenCase{"no_mode", [](SavedGame& s) { s.mode = -1; }},
        BrokenCase{"mode_4", [](SavedGame& s) { s.mode = 4; }},
        BrokenCase{"value_above_NbCases", [](SavedGame& s) { s.at(1, 1) = 37; }},
        BrokenCase{"negative_value", [](SavedGame& s) { s.at(1, 1) = -1; }},
        // The chain and the count of the active board still hold: only the cells beyond it are wrong.
        BrokenCase{"copy_of_3_outside_the_6x6_board", [](SavedGame& s) { s.at(7, 7) = 3; }},
        BrokenCase{"number_7_outside_the_6x6_board", [](SavedGame& s) { s.at(0, 9) = 7; }},
        BrokenCase{"direction_8", [](SavedGame& s) { s.dirNbre[50] = 8; }},
        BrokenCase{"direction_minus_2", [](SavedGame& s) { s.dirNbre[0] = -2; }},
        BrokenCase{"chain_holds_minus_1", [](SavedGame& s) { s.dirNbre[3] = -1; }},
        BrokenCase{"chain_takes_another_direction", [](SavedGame& s) { s.dirNbre[2] = 1; }},
        BrokenCase{"two_cells_hold_2", [](SavedGame& s) { s.at(4, 4) = 2; }},
        BrokenCase{"number_3_missing", [](SavedGame& s) { s.at(3, 2) = 0; }},
        BrokenCase{"no_1_but_other_numbers", [](SavedGame& s) { s.at(2, 0) = 0; }},
        BrokenCase{"case_depart_16", [](SavedGame& s) { s.caseDepart = 16; }},
        BrokenCase{"case_depart_minus_1", [](SavedGame& s) { s.caseDepart = -1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Cell (9,9) lies inside the 10x10 board, so this writes a second 2 into the played area, the
// 10x10 counterpart of two_cells_hold_2.
TEST(ConsistencyTest, RefusesACellOutsideTheChainOnA10x10Board) {
    Engine game;
    PlayBoard(game, 0, kStar10Start);
    SavedGame saved = game.Sauvegarde();
    saved.at(9, 9) = 2;
    EXPECT_FALSE(Engine::IsConsistent(saved));
}

} // namespace
