// The searches checked against the known counts of the directed paths that visit every cell of the 6x6
// board: 6,637,920 for the knight (OEIS A165134), 8,250,272 for the star move. Several seconds in Release
// per mode, so this test is labelled long (kept out of the sanitizer builds).
#include "engine/engine.h"
#include "engine/path_count.h"
#include "tests/engine/fake_host.h"
#include "tests/engine/whole_board_counts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::Engine;
using enginetest::FakeHost;
using enginetest::WholeBoardCounts;

class PublishedCountTest : public testing::TestWithParam<WholeBoardCounts> {};

TEST_P(PublishedCountTest, EveryStartCell) {
    Engine game;
    game.ChgtModeJeu(GetParam().mode);
    FakeHost host;
    std::uint64_t paths = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) paths += engine::CountNumberingsFrom(game, r, c, host);
    }
    EXPECT_EQ(paths, GetParam().paths);
}

// The whole-board search counts one cell of each symmetry class; weighted by the size of its class, every
// start cell's count, the last one's included, adds up to the known total. Its count at the end of
// each start cell is the table the fast hand-over tests resume from.
TEST_P(PublishedCountTest, WholeBoardSearchCoversEveryStartCell) {
    Engine game;
    game.ChgtModeJeu(GetParam().mode);
    game.InitCarre(true);
    game.CptNbreDir();
    FakeHost host;
    std::map<int, std::uint32_t> lastCountAt;
    host.onCount = [&] { lastCountAt[game.CaseDepart()] = game.NbSol(); };
    engine::SearchControl control;
    control.RechEnCours = true;

    const engine::SolverOutcome outcome = game.ThreadAutoCherch_Run(control, host);

    const std::map<int, std::uint64_t> classSize{{0, 4}, {1, 8}, {2, 8}, {3, 4}, {4, 8}, {5, 4}};
    ASSERT_EQ(lastCountAt.size(), classSize.size());
    std::uint64_t weighted = 0;
    std::uint32_t before = 0;
    for (const auto& [entry, count] : lastCountAt) {
        weighted += classSize.at(entry) * (count - before);
        before = count;
        EXPECT_EQ(count, GetParam().countAfterEntry[static_cast<std::size_t>(entry)])
            << "start cell " << entry;
    }
    EXPECT_EQ(weighted, GetParam().paths);
    EXPECT_EQ(game.NbSol(), before);
    EXPECT_EQ(outcome.last, engine::SearchResult::Blocked);
    EXPECT_EQ(game.CaseDepart(), engine::kNoWholeBoardSearch);
    EXPECT_EQ(game.Nombre(), 1);
    EXPECT_EQ(game.Carre(2, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(SixBySix, PublishedCountTest,
                         testing::Values(enginetest::kKnight6x6, enginetest::kStar6x6),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
