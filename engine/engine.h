// The puzzle engine: the game state, the move rules with their exit counts, the search step, the hint
// look-ahead and the solver loop. Plain C++; the window owns one Engine and runs its searches on threads.
#pragma once

#include "engine/board_types.h"
#include "engine/engine_host.h"
#include "engine/saved_game.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- Game mode and board ----------------------------------------------------------------------
    // Mode 0 star 10x10, 1 star 6x6, 2 knight 10x10, 3 knight 6x6. Keeps the numbers on the board.
    // Returns false, changing nothing, for a mode outside 0..3. The canvas size is in points.
    bool ChgtModeJeu(int mode, int canvasWidth = kCanvasPoints, int canvasHeight = kCanvasPoints);
    void InitCarre(bool full);
    bool TrouveNbre(int n);
    bool ControleCarre();

    int Mode() const { return mode_; } // -1 until the first mode change
    int MaxLC() const { return maxLC_; }
    int NbCases() const { return nbCases_; }
    int LHcase() const { return lhCase_; }
    std::int64_t DL(int d) const { return table_[static_cast<std::size_t>(d)].row; }
    std::int64_t DC(int d) const { return table_[static_cast<std::size_t>(d)].col; }
    // A cell of the active board; there is none before the first mode change.
    bool OnBoard(int row, int col) const {
        return mode_ >= 0 && row >= 0 && row <= maxLC_ && col >= 0 && col <= maxLC_;
    }

    // Any cell of the stored 10x10 array; 0 elsewhere.
    std::int16_t Carre(int row, int col) const;
    // Writes one cell of the stored array (the saved-game reader, tests). The caller recomputes the
    // exit counts afterwards, as after any bulk change.
    void SetCarre(int row, int col, std::int16_t value);
    // Exit count of a cell of the active board; 0 outside it.
    std::int16_t CNbDir(int row, int col) const;

    // ---- Move rules and exit counts -----------------------------------------------------------------
    int DirSuivante(int row, int col, int dir) const;
    int NbreDir(int row, int col) const;
    int DirPossible(int row, int col, int dir) const;
    int DirPrise(int row, int col, int row2, int col2) const;
    void CptNbreDir();
    int Avance(int row, int col);
    void Recule(int row, int col);

    // A move onto a cell, played as every caller plays a move: the first number on any cell of the board, a
    // later one one move from the head onto an empty cell. Sets CoulCase; Refused changes nothing.
    MoveOutcome PlayCell(int row, int col);
    // The player's click on a cell of the board. With `magic` (the magic key held) a number of the path
    // below Nombre takes the game back to it, and any other number asks for the hints; otherwise the cell
    // is played as PlayCell plays it, the first number marking the path as started (DirNbre(0) = 0).
    // Refused and HintsAsked change nothing.
    ClickOutcome ClickCell(int row, int col, bool magic);
    // The take-back to a number (the magic-key click): every number after the one on (row, col) goes, and
    // that number becomes the head, drawn free. Walks the path forward from it; a broken path loses every
    // number above it all the same. False, changing nothing, unless the cell holds a number below Nombre.
    bool UndoToNumber(int row, int col);
    // The board part of the undo (Revenir): takes the last number back and leaves no resume point; the
    // head is drawn free. `replaying`: a replay had moved the head, which first goes back to the last
    // number. Returns the internal-error reports to show (an inconsistent head); the board stays whole.
    std::vector<std::string> TakeBackLast(bool replaying = false);
    // One step of the replay of a full board (the space bar): from the number `cursor` (1..NbCases) to the
    // next one, or the previous one when `back`, wrapping around at the ends. The head moves there and is
    // drawn complete on the last number, free elsewhere. On a board that is not full it changes nothing and
    // returns the cursor -1.
    ReplayOutcome ReplayStep(int cursor, bool back);
    // Whether the head is a cell of the board that holds `number`.
    bool HeadHolds(int number) const { return OnBoard(CL, CC) && Carre(CL, CC) == number; }
    // The player abandoned a suspended whole-board search.
    void AbandonWholeBoardSearch();

    // ---- Saved games --------------------------------------------------------------------------------
    // The stored fields of the current game.
    SavedGame Sauvegarde() const;
    // Whether a record read from a file holds a game this engine can take over: a mode 0..3, every value
    // in its range, no number outside the active board, and a board that passes ControleCarre.
    static bool IsConsistent(const SavedGame& saved);
    // Takes over a consistent record of the current mode: board, chain, search state, then the derived
    // Nombre, head, head colour and exit counts. Returns false and changes nothing for a record of another
    // mode or one that is not consistent.
    bool Restore(const SavedGame& saved);

    // ---- Search -------------------------------------------------------------------------------------
    // One depth-first search from the head: "T" full, "B" exhausted down to floor, "?" stopped or out of
    // time, with DirNbre(Nombre) the resume point. Reads RechEnCours and ThrAffParam at every step.
    // A call whose floor, head, path or first direction does not hold together returns "?" at once.
    template <SearchHost Host> SearchResult Algorithme(int floor, int dir, Host& host);
    // Whether the user's magic key is held now.
    template <SearchHost Host> bool TouchMagic_P(Host& host);
    // What the board redraw paints at this hint level, running the level-3 look-aheads. The game state
    // afterwards is as before, except DirNbre(Nombre) = -1 when a look-ahead ran.
    template <SearchHost Host> BoardLook ComputeLooks(int level, bool showExitCounts, Host& host);
    // The solver thread's body: a position search, or a whole-board search from an empty board or from a
    // suspended one. The caller sets RechEnCours before and does the interface end steps after.
    template <SearchHost Host> SolverOutcome ThreadAutoCherch_Run(Host& host);

    // Numbers played or taken back by Algorithme since the last reset.
    std::uint64_t StepCount() const { return stepCount_; }
    void ResetStepCount() { stepCount_ = 0; }

    // ---- Game state ---------------------------------------------------------------------------------
    std::int16_t Nombre = 0;
    std::int16_t CL = kNoCell;
    std::int16_t CC = kNoCell;
    std::array<std::int16_t, kDirNbreSize> DirNbre{};
    std::int16_t NbTerm = 0;
    std::int16_t NbIsolee = 0;
    std::int16_t CaseDepart = kNoWholeBoardSearch;
    std::uint32_t NbSol = 0;
    Colour CoulCase = kHeadFree;
    std::int16_t ThrAutRecNbre = -1;
    // The two stop signals, written by the interface thread while a worker searches.
    std::atomic<bool> RechEnCours{false};
    std::atomic<std::int16_t> ThrAffParam{-1};

private:
    // The board lives in a padded grid so that a move from any active cell lands inside the array, on one
    // of three rings of wall cells around the active board.
    static constexpr int kPad = 3;
    static constexpr int kStride = kStoredSide + 2 * kPad;
    static constexpr int kGridCells = kStride * kStride;
    static constexpr std::int16_t kWall = INT16_MIN;
    // Each grid cell's state word is its exit count, plus kFilled when it holds a number; wall cells start
    // at kWallState and move by at most 8 as their active neighbours fill and empty. So one load tells
    // whether a target is an empty cell of the board (state < kFilled) and how many exits it has.
    static constexpr int kFilled = 32;
    static constexpr int kWallState = 64;
    static constexpr int kStateMask = 127; // table index; keeps a corrupted state inside the tables
    // How often (in steps) a timed search reads the tick counter.
    static constexpr int kDeadlineCheckInterval = 256;

    static constexpr int Index(int row, int col) { return (row + kPad) * kStride + col + kPad; }
    static constexpr int StoredIndex(int row, int col) { return row * kStoredSide + col; }
    static bool InStoredArray(int row, int col) {
        return row >= 0 && row < kStoredSide && col >= 0 && col < kStoredSide;
    }
    bool HeadHoldsNombre() const;
    bool SearchCanStart(int floor, int dir) const;
    int ResumeDirection(int dir) const;
    template <SearchHost Host> Colour HintColour(int row, int col, int level, int& blockingTest, Host& host);
    template <SearchHost Host> Colour LookAhead(int row, int col, Host& host);
    template <SearchHost Host> void ReportBadMagicKey(Host& host);

    // The hot path is instantiated per move rule (0 star, 1 knight) so that neighbour offsets are constants.
    template <int Rule> static constexpr std::array<int, kDirections> Offsets() {
        const DirectionTable& table = Rule == 0 ? kStarTable : kKnightTable;
        std::array<int, kDirections> offsets{};
        for (std::size_t d = 0; d < offsets.size(); ++d) offsets[d] = table[d].row * kStride + table[d].col;
        return offsets;
    }
    int Rule() const { return mode_ / 2; }
    // NbIsolee and NbTerm as one number, NbIsolee * 256 + NbTerm, so that a position is dead exactly when
    // it is 3 or more and every exit-count change is one addition.
    int Tally() const { return NbIsolee * 256 + NbTerm; }
    void SetTally(int tally) {
        NbIsolee = static_cast<std::int16_t>(tally >> 8);
        NbTerm = static_cast<std::int16_t>(tally & 0xFF);
    }
    // Direction sets of a cell, one bit per direction: bits 0-7 the targets that are empty cells of the
    // board, bits 8-15 those that are dead-end cells.
    template <int Rule> unsigned AvanceAt(int at, int& tally);
    template <int Rule> void ReculeAt(int at, int& tally);
    template <int Rule> unsigned TargetsAt(int at) const;
    // The directions the dead-end pruning lets the next move take, from a cell's direction sets: none in a
    // dead position, only dead-end cells once there are two of them, else every empty target.
    static unsigned Allowed(unsigned targets, int tally) {
        if (tally >= 3) return 0;
        return tally == 2 ? targets >> 8 : targets & 0xFFU;
    }
    // The directions the pruning allows at each number of the current path, or kUnknown. A take-back
    // restores the position exactly, so the set found when a number was played still holds when the search
    // comes back to it; it lasts as long as nothing else changes the path.
    static constexpr unsigned kUnknown = 0x100;
    using AllowedByNumber = std::array<unsigned, kDirNbreSize>;
    // Algorithme for a caller that has checked SearchCanStart, or keeps the state sound by construction.
    template <SearchHost Host>
    SearchResult SoundSearch(int floor, int dir, AllowedByNumber& allowed, Host& host);
    template <int Rule, SearchHost Host>
    SearchResult Walk(int floor, int dir, AllowedByNumber& allowed, Host& host);

    int mode_ = -1;
    int maxLC_ = 0;
    int nbCases_ = 0;
    int lhCase_ = 0;
    DirectionTable table_{};
    std::array<int, kDirections> offset_{}; // Offsets() of the current rule, for the queries off the hot path
    // Carre of the active cells; wall cells hold kWall.
    std::array<std::int16_t, kGridCells> grid_{};
    std::array<std::int16_t, kGridCells> state_{};
    // Carre of the cells of the stored array that lie outside the active board (6x6 games).
    std::array<std::int16_t, kStoredSide * kStoredSide> outside_{};
    std::uint64_t stepCount_ = 0;
    std::atomic<bool> magicReported_{false};
};

} // namespace engine

#include "engine/looks_impl.h"
#include "engine/search_impl.h"
#include "engine/solver_impl.h"
