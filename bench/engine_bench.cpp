// engine_bench: drives the engine headless to time the solver, complete a position from the command line
// and classify the moves of a position as the level-3 hints do.
#include "bench/bench_host.h"
#include "engine/engine.h"
#include "engine/path_count.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using engine::Engine;

constexpr const char* kUsage = "usage: engine_bench count MODE | solve MODE R,C [R,C ...] | "
                               "hints MODE TPSCALCUL [R,C ...] | paths MODE";

// With no problem, only the usage line is printed. Status 2 marks a bad command line, apart from
// the status 1 of a failed run.
int UsageError(const char* problem = nullptr) {
    if (problem != nullptr) std::fprintf(stderr, "engine_bench: %s\n", problem);
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
}

// The whole text must be consumed, so "3x", "" and " 3" fail, as does a value outside [low, high].
// from_chars accepts a leading '-' but never a '+'.
std::optional<int> ParseInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

struct Stopwatch {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void PrintRate(std::uint64_t steps, double seconds) {
    // Guards against a zero elapsed time, reporting a rate of 0 instead of dividing.
    const double rate = seconds > 0 ? static_cast<double>(steps) / seconds : 0.0;
    std::printf("steps=%llu seconds=%.3f steps_per_second=%.0f\n", static_cast<unsigned long long>(steps),
                seconds, rate);
}

// Plays "R,C" cells as the player would; false when one is malformed, off the board or not a legal move.
bool PlayCells(Engine& game, const std::vector<std::string_view>& cells) {
    for (const std::string_view cell : cells) {
        const std::size_t comma = cell.find(',');
        if (comma == std::string_view::npos) return false;
        // Both coordinates must be 0..MaxLC. "1,2,3" fails because the column text "2,3" is not
        // fully consumed. Whether the move is legal is left to PlayCell.
        const auto row = ParseInt(cell.substr(0, comma), 0, game.MaxLC());
        const auto col = ParseInt(cell.substr(comma + 1), 0, game.MaxLC());
        if (!row || !col || game.PlayCell(*row, *col) == engine::MoveOutcome::Refused) return false;
    }
    return true;
}

void NewGame(Engine& game, int mode) {
    // Every command starts its board with these three calls, in this order.
    game.ChgtModeJeu(mode);
    game.InitCarre(true);
    game.CptNbreDir();
}

int Count(int mode) {
    Engine game;
    NewGame(game, mode);
    bench::BenchHost host;
    engine::SearchControl control;
    // Count and Solve set RechEnCours before running, while Hints sets ThrAffParam instead.
    control.RechEnCours = true;
    const Stopwatch watch;
    // This host's tpsCalcul is 0, and its sleeps, redraws and chimes do nothing, so the timing
    // covers only the search.
    game.ThreadAutoCherch_Run(control, host);
    const double seconds = watch.Seconds();
    std::printf("mode=%d solutions=%u ", mode, static_cast<unsigned>(game.NbSol()));
    PrintRate(game.StepCount(), seconds);
    return 0;
}

int Solve(int mode, const std::vector<std::string_view>& cells) {
    Engine game;
    NewGame(game, mode);
    if (cells.empty()) return UsageError("solve needs at least one cell");
    // The board is already set up here, and cells are played in the order given, so each must be
    // legal after the ones before it.
    if (!PlayCells(game, cells)) return UsageError("a cell is off the board or not a legal move");
    bench::BenchHost host;
    engine::SearchControl control;
    control.RechEnCours = true;
    const Stopwatch watch;
    const engine::SolverOutcome outcome = game.ThreadAutoCherch_Run(control, host);
    const double seconds = watch.Seconds();
    std::printf("result=%s ", engine::Letter(outcome.last).data());
    std::printf("steps=%llu seconds=%.3f\n", static_cast<unsigned long long>(game.StepCount()), seconds);
    for (int r = 0; r <= game.MaxLC(); ++r) {
        // Prints Carre row by row with the values separated by spaces, so there is no leading
        // space on a row.
        for (int c = 0; c <= game.MaxLC(); ++c) std::printf(c == 0 ? "%d" : " %d", game.Carre(r, c));
        std::printf("\n");
    }
    return 0;
}

int Hints(int mode, int tpsCalcul, const std::vector<std::string_view>& cells) {
    Engine game;
    NewGame(game, mode);
    if (!PlayCells(game, cells)) return UsageError("a cell is off the board or not a legal move");
    bench::BenchHost host(tpsCalcul);
    engine::SearchControl control;
    control.ThrAffParam = 3; // as the hint thread runs it: not cancelled
    // Level 3 classification. Only cells whose fill is one of the three hint colours are printed,
    // as "r,c colour"; every other cell is skipped.
    const engine::BoardLook look = game.ComputeLooks(3, false, control, host);
    for (int r = 0; r < look.size; ++r) {
        for (int c = 0; c < look.size; ++c) {
            const engine::Colour fill = look.at(r, c).fill;
            const char* name = fill == engine::kHintWinning    ? "green"
                               : fill == engine::kHintBlocking ? "amber"
                               : fill == engine::kHintPossible ? "blue"
                                                               : nullptr;
            if (name != nullptr) std::printf("%d,%d %s\n", r, c, name);
        }
    }
    return 0;
}

// Every directed path over the whole board: the number 1 on each cell in turn, enumerated to the end.
int Paths(int mode) {
    Engine game;
    NewGame(game, mode);
    bench::BenchHost host;
    // The sum over every start cell can be large, hence 64 bits.
    std::uint64_t paths = 0;
    const Stopwatch watch;
    for (int r = 0; r <= game.MaxLC(); ++r) {
        for (int c = 0; c <= game.MaxLC(); ++c) paths += engine::CountNumberingsFrom(game, r, c, host);
    }
    const double seconds = watch.Seconds();
    std::printf("mode=%d paths=%llu ", mode, static_cast<unsigned long long>(paths));
    // StepCount is read once, after all the starting cells, so the rate covers the whole
    // enumeration.
    PrintRate(game.StepCount(), seconds);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // The program name is left out, so args[0] is the command and args[1] is the mode.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() < 2) return UsageError();
    const std::string_view command = args[0];
    // The mode is checked before the command, so "count 4" is refused as a bad MODE.
    const auto mode = ParseInt(args[1], 0, 3);
    if (!mode) return UsageError("MODE is a game mode 0..3");

    // count and paths accept no further arguments; any extra ones fall through to the usage error.
    if (command == "count" && args.size() == 2) return Count(*mode);
    if (command == "paths" && args.size() == 2) return Paths(*mode);
    if (command == "solve") return Solve(*mode, {args.begin() + 2, args.end()});
    // TPSCALCUL is required, but the cells after it are optional, so "hints 1 60" classifies the
    // starting position.
    if (command == "hints" && args.size() >= 3) {
        const auto tpsCalcul = ParseInt(args[2], 0, 65535);
        if (!tpsCalcul) return UsageError("TPSCALCUL is a number of ticks 0..65535");
        return Hints(*mode, *tpsCalcul, {args.begin() + 3, args.end()});
    }
    return UsageError();
}
