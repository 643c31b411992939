// A whole-board search handing over from one start cell to the next: a suspended search resumed on the
// last solution of a start cell must count exactly the next start cell's solutions. What the search learnt
// at one start cell must not steer it at the next; the totals are those of an uninterrupted search, which
// the long paths test ties to the known path counts. Each case takes well under a second.
#include "engine/engine.h"
#include "tests/engine/board_text.h"
#include "tests/engine/fake_host.h"
#include "tests/engine/state_editor.h"
#include "tests/engine/whole_board_counts.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>

namespace {

using engine::Engine;
using enginetest::FakeHost;
using enginetest::WholeBoardCounts;
using Edit = enginetest::StateEditor;

struct HandOverCase {
    const char* name;
    WholeBoardCounts counts;
    int entry;         // the start cell the search was suspended on
    const char* board; // its last solution, on which the search was suspended
};

void PrintTo(const HandOverCase& run, std::ostream* out) {
    *out << run.name;
}

class HandOverTest : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOverTest, NextStartCellCountsExactlyItsSolutions) {
    const HandOverCase& run = GetParam();
    const std::array<std::uint32_t, 6>& after = run.counts.countAfterEntry;
    const int next = run.entry + 1;
    const bool nextIsLast = next + 1 == static_cast<int>(engine::kStartCells6.size());
    Engine game;
    enginetest::PlayBoard(game, run.counts.mode, run.board);
    // As a saved game holds a suspended search: the start cell, the count so far and the resume point.
    Edit::CaseDepart(game) = static_cast<std::int16_t>(run.entry);
    Edit::NbSol(game) = after[static_cast<std::size_t>(run.entry)];
    Edit::DirNbre(game)[static_cast<std::size_t>(game.Nombre())] = -1;
    FakeHost host;
    engine::SearchControl control;
    // The count shown on resuming, then the count before the first solution from each later start cell.
    std::map<int, std::uint32_t> countBefore;
    host.onCount = [&] {
        if (countBefore.empty()) {
            countBefore[game.CaseDepart()] = game.NbSol();
            return;
        }
        countBefore.try_emplace(game.CaseDepart(), game.NbSol() - 1);
        if (game.CaseDepart() > next) control.RechEnCours = false; // the next start cell is done
    };
    control.RechEnCours = true;

    const engine::SolverOutcome outcome = game.ThreadAutoCherch_Run(control, host);

    std::map<int, std::uint32_t> expected{{run.entry, after[static_cast<std::size_t>(run.entry)]},
                                          {next, after[static_cast<std::size_t>(run.entry)]}};
    if (nextIsLast) {
        EXPECT_EQ(game.NbSol(), after[static_cast<std::size_t>(next)]);
        EXPECT_EQ(outcome.last, engine::SearchResult::Blocked);
        EXPECT_EQ(game.CaseDepart(), engine::kNoWholeBoardSearch);
    } else {
        expected[next + 1] = after[static_cast<std::size_t>(next)];
    }
    EXPECT_EQ(countBefore, expected) << "the suspended start cell gives no more, the next one all its own";
    EXPECT_TRUE(host.errors.empty());
}

// The last solution each start cell gives, in the order the search tries the directions.
constexpr const char* kKnightEnd3 = "9 26 5 2 15 28\n6 1 8 27 4 17\n25 10 3 16 29 14\n"
                                    "34 7 32 23 18 21\n11 24 35 20 13 30\n36 33 12 31 22 19\n";
constexpr const char* kKnightEnd4 = "36 9 16 5 2 29\n17 6 1 30 15 4\n10 35 8 3 28 31\n"
                                    "7 18 25 12 21 14\n34 11 20 23 32 27\n19 24 33 26 13 22\n";
constexpr const char* kStarEnd3 = "23 13 5 22 12 4\n18 1 25 17 9 30\n6 34 11 3 33 21\n"
                                  "24 14 8 29 26 16\n19 2 32 20 10 31\n7 35 27 15 36 28\n";
constexpr const char* kStarEnd4 = "3 6 13 32 5 18\n11 23 1 8 22 25\n14 31 4 19 28 33\n"
                                  "2 7 12 24 36 17\n10 20 27 9 21 26\n15 30 35 16 29 34\n";

INSTANTIATE_TEST_SUITE_P(
    SixBySix, HandOverTest,
    testing::Values(HandOverCase{"knight_to_the_last", enginetest::kKnight6x6, 4, kKnightEnd4},
                    HandOverCase{"knight_to_the_fifth", enginetest::kKnight6x6, 3, kKnightEnd3},
                    HandOverCase{"star_to_the_last", enginetest::kStar6x6, 4, kStarEnd4},
                    HandOverCase{"star_to_the_fifth", enginetest::kStar6x6, 3, kStarEnd3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
