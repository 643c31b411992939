// The search checked against a published count: 6,637,920 directed knight's paths visit every cell of the
// 6x6 board (OEIS A165134). Several seconds in Release, so this test is labelled long.
#include "engine/engine.h"
#include "engine/path_count.h"
#include "tests/engine/fake_host.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::Engine;
using enginetest::FakeHost;

constexpr std::uint64_t kKnightPaths6x6 = 6637920;

TEST(PublishedCountTest, EveryStartCellOfTheKnight6x6Board) {
    Engine game;
    game.ChgtModeJeu(3);
    FakeHost host;
    std::uint64_t paths = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) paths += engine::CountNumberingsFrom(game, r, c, host);
    }
    EXPECT_EQ(paths, kKnightPaths6x6);
}

// The whole-board search counts one cell of each symmetry class; weighted by the size of its class, every
// start cell's count, the last one's included, adds up to the published total.
TEST(PublishedCountTest, WholeBoardSearchCoversEveryStartCell) {
    Engine game;
    game.ChgtModeJeu(3);
    game.InitCarre(true);
    game.CptNbreDir();
    FakeHost host;
    std::map<int, std::uint32_t> lastCountAt;
    host.onCount = [&] { lastCountAt[game.CaseDepart] = game.NbSol; };
    game.RechEnCours = true;

    const engine::SolverOutcome outcome = game.ThreadAutoCherch_Run(host);

    const std::map<int, std::uint64_t> classSize{{0, 4}, {1, 8}, {2, 8}, {3, 4}, {4, 8}, {5, 4}};
    ASSERT_EQ(lastCountAt.size(), classSize.size());
    std::uint64_t weighted = 0;
    std::uint32_t before = 0;
    for (const auto& [entry, count] : lastCountAt) {
        weighted += classSize.at(entry) * (count - before);
        before = count;
    }
    EXPECT_EQ(weighted, kKnightPaths6x6);
    EXPECT_EQ(game.NbSol, before);
    EXPECT_EQ(outcome.last, engine::SearchResult::Blocked);
    EXPECT_EQ(game.CaseDepart, engine::kNoWholeBoardSearch);
    EXPECT_EQ(game.Nombre, 1);
    EXPECT_EQ(game.Carre(2, 2), 1);
}

} // namespace
