// What the 6x6 searches must find: the known numbers of directed paths that visit every cell once, and
// the whole-board search's solution count at the end of each start cell of kStartCells6. The long paths
// test ties the second table to the first (each start cell weighted by the size of its symmetry class).
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

namespace enginetest {

struct WholeBoardCounts {
    const char* name;
    int mode;
    std::uint64_t paths; // directed paths over the whole board, from every start cell
    // NbSol when the search leaves each start cell; the last one is the whole-board total.
    std::array<std::uint32_t, 6> countAfterEntry;
};

// Knight: OEIS A165134. Star: the move three cells straight or two diagonally.
inline constexpr WholeBoardCounts kKnight6x6{
    "knight", 3, 6637920, {524486, 813536, 929373, 1102775, 1152353, 1205015}};
inline constexpr WholeBoardCounts kStar6x6{
    "star", 1, 8250272, {302282, 586543, 764018, 1140882, 1320036, 1421678}};

inline void PrintTo(const WholeBoardCounts& counts, std::ostream* out) {
    *out << counts.name;
}

} // namespace enginetest
