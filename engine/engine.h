// The puzzle engine: the game state, the move rules with their exit counts, the search step, the hint
// look-ahead and the solver loop. Plain C++; the window owns one Engine and runs its searches on threads.
// An Engine is a value: it holds the game alone (the searches' stop and display requests travel in a
// SearchControl beside the host), so it can be copied, and two engines compare equal when they hold the
// same game.
#pragma once

#include "engine/board_types.h"
#include "engine/engine_host.h"
#include "engine/saved_game.h"
#include "engine/search_control.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace enginetest {
struct StateEditor;
}

namespace engine {

class Engine {
public:
    Engine();

    // The same game: mode, every number of the stored array, the path and its resume point, the head and
    // its colour, the replay's cursor, the exit counts of the active board and their tallies, the
    // whole-board search's start cell and count. The step count and the padding around the active board
    // take no part.
    bool operator==(const Engine& other) const;

    // ---- Game mode and board ----------------------------------------------------------------------
    // Mode 0 star 10x10, 1 star 6x6, 2 knight 10x10, 3 knight 6x6. Keeps the numbers on the board; ends a
    // replay. Returns false, changing nothing, for a mode outside 0..3.
    bool ChgtModeJeu(int mode);
    // A new game (full): an empty stored array, no path, no head, no whole-board search, no replay.
    // Otherwise only the numbers above Nombre go, with their directions.
    void InitCarre(bool full);
    // Puts the head on the cell of n (kNoCell when there is none); answers whether the active board's
    // empty cells and Nombre add up to NbCases.
    bool TrouveNbre(int n);
    // Whether the board is a sound game: 1 .. Nombre one move apart along DirNbre, nothing else on the
    // board (or an empty game). Leaves the head where its walk along the path stopped.
    bool ControleCarre();

    // Mode: the game mode 0..3, -1 until the first mode change.
    int Mode() const { return mode_; }
    // MaxLC: the last row and column of the active board, 9 or 5.
    int MaxLC() const { return maxLC_; }
    // NbCases: the number of cells of the active board, 100 or 36.
    int NbCases() const { return nbCases_; }
    // DL, DC: the row and column steps of direction d of the current move rule.
    std::int64_t DL(int d) const { return table_[static_cast<std::size_t>(d)].row; }
    std::int64_t DC(int d) const { return table_[static_cast<std::size_t>(d)].col; }
    // A cell of the active board; there is none before the first mode change.
    bool OnBoard(int row, int col) const {
        return mode_ >= 0 && row >= 0 && row <= maxLC_ && col >= 0 && col <= maxLC_;
    }

    // Carre: the number on any cell of the stored 10x10 array, 0 for an empty cell; 0 elsewhere.
    std::int16_t Carre(int row, int col) const;
    // Writes one cell of the stored array (tests build boards with it). The caller recomputes the exit
    // counts afterwards, as after any bulk change.
    void SetCarre(int row, int col, std::int16_t value);
    // CNbDir: the exit count of a cell of the active board, its neighbours one move away that are empty
    // cells of the board; 0 outside it.
    std::int16_t CNbDir(int row, int col) const;

    // ---- Game state ---------------------------------------------------------------------------------
    // Nombre: the last number played, 0 on an empty board.
    std::int16_t Nombre() const { return nombre_; }
    // CL, CC: the head, the cell of Nombre (or of the number a replay shows); kNoCell on an empty board.
    std::int16_t CL() const { return cl_; }
    std::int16_t CC() const { return cc_; }
    // DirNbre(n): the direction from number n to n + 1 (0..100). DirNbre(Nombre) is the direction a
    // stopped search resumes with, -1 when none is left; DirNbre(0) is 0 once a path was started. A new
    // game (InitCarre(true)) sets every entry to -1; an engine that has not had one yet holds zeros.
    std::int16_t DirNbre(int n) const { return dirNbre_[static_cast<std::size_t>(n)]; }
    // NbTerm: the empty cells of the board with one exit (dead ends).
    std::int16_t NbTerm() const { return nbTerm_; }
    // NbIsolee: the empty cells of the board with no exit.
    std::int16_t NbIsolee() const { return nbIsolee_; }
    // CaseDepart: the start-cell entry (kStartCells10 or kStartCells6) of a whole-board search, running or
    // suspended; kNoWholeBoardSearch when there is none.
    std::int16_t CaseDepart() const { return caseDepart_; }
    // NbSol: the solutions the whole-board search has counted.
    std::uint32_t NbSol() const { return nbSol_; }
    // CoulCase: the head's colour: free, complete (a full board) or blocked (no move left).
    Colour CoulCase() const { return coulCase_; }
    // Whether the head is a cell of the board that holds `number`.
    bool HeadHolds(int number) const { return OnBoard(cl_, cc_) && Carre(cl_, cc_) == number; }

    // ---- Move rules and exit counts -----------------------------------------------------------------
    // DirSuivante: the first direction from dir on that leads from (row, col) to an empty cell of the
    // board, -1 when none does.
    int DirSuivante(int row, int col, int dir) const;
    // NbreDir: the empty cells of the board one move from (row, col), counted afresh.
    int NbreDir(int row, int col) const;
    // DirPossible: DirSuivante from a cell of the board under the dead-end pruning: -1 in a dead position
    // (an isolated cell, or three dead ends), only a dead end while there are two of them. It asks the
    // search's own pruning (Allowed on TargetsAt), so that a query and a search step never disagree; -1
    // from a cell off the board, where no path goes on.
    int DirPossible(int row, int col, int dir) const;
    // DirPrise: the direction that leads from (row, col) to the empty cell of the board (row2, col2), -1
    // when none does.
    int DirPrise(int row, int col, int row2, int col2) const;
    // CptNbreDir: counts every exit of the active board afresh, with NbTerm and NbIsolee.
    void CptNbreDir();
    // Avance: the exit counts after (row, col) was filled; returns its first direction to an empty cell,
    // or -1.
    int Avance(int row, int col);
    // Recule: the exit counts after (row, col) was emptied.
    void Recule(int row, int col);

    // A move onto a cell, played as every caller plays a move: the first number on any cell of the board, a
    // later one one move from the head onto an empty cell. Sets CoulCase and ends a replay (one runs on a
    // full board only, where every move is refused); Refused changes nothing.
    MoveOutcome PlayCell(int row, int col);
    // The player's click on a cell of the board. With `magic` (the magic key held) a number of the path
    // below Nombre takes the game back to it, and any other number asks for the hints; otherwise the cell
    // is played as PlayCell plays it, the first number marking the path as started (DirNbre(0) = 0).
    // Refused and HintsAsked change nothing.
    ClickOutcome ClickCell(int row, int col, bool magic);
    // The take-back to a number (the magic-key click): every number after the one on (row, col) goes, and
    // that number becomes the head, drawn free; a replay ends. Walks the path forward from it; a broken
    // path loses every number above it all the same. False, changing nothing, unless the cell holds a
    // number below Nombre.
    bool UndoToNumber(int row, int col);
    // The board part of the undo (Revenir): takes the last number back and leaves no resume point; the
    // head is drawn free. A replay ends first, its head going back to the last number. Returns the
    // internal-error reports to show (an inconsistent head); the board stays whole.
    std::vector<std::string> TakeBackLast();

    // ---- Replay of a full board (the space bar) -----------------------------------------------------
    // AffEnCours: the number the replay shows, 1..NbCases; -1 when no replay runs. While one runs the
    // head is the cell of that number, drawn complete on NbCases and free elsewhere. Every operation that
    // changes the game ends it (the mode change, the new game, a move, the take-backs, a restored game,
    // a solver run) and leaves the game as it leaves one where no replay ran: the head is back on the last
    // number first. The hint display and the look-aheads leave it running.
    int AffEnCours() const { return affEnCours_; }
    // One step of the replay: the first one starts it on NbCases; each goes on to the next number, or the
    // previous one when `back`, wrapping around at the ends. Returns the internal-error reports to show
    // (a head that is not on NbCases when the replay starts, a wrap on a board that fails its count); the
    // step goes on. On a board that is not full it changes nothing.
    std::vector<std::string> ReplayStep(bool back);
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
    // time, with DirNbre(Nombre) the resume point. Reads the control's RechEnCours and ThrAffParam at
    // every step. A call whose floor, head, path or first direction does not hold together returns "?" at
    // once.
    template <SearchHost Host>
    SearchResult Algorithme(int floor, int dir, SearchControl& control, Host& host);
    // Whether the user's magic key is held now. An unknown setting is no key (false), reported once.
    template <SearchHost Host> static bool TouchMagic_P(SearchControl& control, Host& host);
    // What the board redraw paints at this hint level, running the level-3 look-aheads (none while the
    // control says the solver runs). The game afterwards is as before, except DirNbre(Nombre) = -1 when a
    // look-ahead ran.
    template <SearchHost Host>
    BoardLook ComputeLooks(int level, bool showExitCounts, SearchControl& control, Host& host);
    // The solver thread's body: a position search, or a whole-board search from an empty board or from a
    // suspended one. The caller sets RechEnCours before and does the interface end steps after.
    template <SearchHost Host> SolverOutcome ThreadAutoCherch_Run(SearchControl& control, Host& host);

    // Numbers played or taken back by Algorithme since the last reset.
    std::uint64_t StepCount() const { return stepCount_; }
    void ResetStepCount() { stepCount_ = 0; }

private:
    friend struct enginetest::StateEditor; // tests write the game's fields to build what no play produces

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
    // Ends a running replay: the cursor goes and the head, which the replay moved and coloured, goes back to
    // the last number, NbCases (a replay runs on a full board only), drawn complete. For the operations that
    // set the head or the board afresh next, or check the board themselves.
    void EndReplay();
    // EndReplay for the take-back, which reports a board that does not add up: false when a replay ran on a
    // board that fails TrouveNbre's count check.
    [[nodiscard]] bool EndReplayChecked();
    bool SearchCanStart(int floor, int dir) const;
    int ResumeDirection(int dir) const;
    template <SearchHost Host>
    Colour HintColour(int row, int col, int level, int& blockingTest, SearchControl& control, Host& host);
    template <SearchHost Host> Colour LookAhead(int row, int col, SearchControl& control, Host& host);
    template <SearchHost Host> static void ReportBadMagicKey(SearchControl& control, Host& host);

    // The move rule of the game: 0 star, 1 knight. The hot path is instantiated per rule so that the
    // neighbour offsets are constants; the other queries read the current rule's offsets from offset_.
    int Rule() const { return mode_ / 2; }
    static constexpr const DirectionTable& RuleTable(int rule) {
        return rule == 0 ? kStarTable : kKnightTable;
    }
    // The grid offset of each direction of a rule.
    static constexpr std::array<int, kDirections> RuleOffsets(int rule) {
        const DirectionTable& table = RuleTable(rule);
        std::array<int, kDirections> offsets{};
        for (std::size_t d = 0; d < offsets.size(); ++d) offsets[d] = table[d].row * kStride + table[d].col;
        return offsets;
    }
    // The head's colour in a position: complete on a full board, otherwise free while a move is left and
    // blocked when none is.
    static constexpr Colour HeadColour(bool full, bool moveLeft) {
        return full ? kHeadComplete : moveLeft ? kHeadFree : kHeadBlocked;
    }
    // NbIsolee and NbTerm as one number, NbIsolee * 256 + NbTerm, so that a position is dead exactly when
    // it is 3 or more and every exit-count change is one addition.
    int Tally() const { return nbIsolee_ * 256 + nbTerm_; }
    void SetTally(int tally) {
        nbIsolee_ = static_cast<std::int16_t>(tally >> 8);
        nbTerm_ = static_cast<std::int16_t>(tally & 0xFF);
    }
    // The directions that lead from (row, col), any cell, to an empty cell of the board, one bit each, read
    // from the numbers: DirSuivante, NbreDir and DirPrise ask it. It reads no exit count, so CptNbreDir can
    // rebuild the counts with it.
    unsigned EmptyTargets(int row, int col) const;
    // Direction sets of a cell of the board, one bit per direction, read from the state words (one load per
    // neighbour): bits 0-7 the targets that are empty cells of the board, bits 8-15 those that are
    // dead-end cells. The search and DirPossible use them.
    template <int Rule> unsigned AvanceAt(int at, int& tally);
    template <int Rule> void ReculeAt(int at, int& tally);
    template <int Rule> unsigned TargetsAt(int at) const;
    // The dead-end pruning, its one form: the directions it lets the next move take, from a cell's
    // direction sets and the tally. None in a dead position, only dead-end cells once there are two of
    // them, else every empty target.
    static unsigned Allowed(unsigned targets, int tally) {
        if (tally >= 3) return 0;
        return tally == 2 ? targets >> 8 : targets & 0xFFU;
    }
    // The pruning's one exception: with the number `nombre` played and one empty cell left, that cell is
    // isolated by definition (every neighbour is filled), so the move onto it is taken without the pruning.
    static constexpr bool OneCellLeft(int nombre, int nbCases) { return nombre == nbCases - 1; }
    // The first direction from dir on that the next move from the cell of Nombre, (row, col), may take:
    // DirPossible, or DirSuivante onto the last empty cell.
    int NextMove(int row, int col, int dir) const {
        return OneCellLeft(nombre_, nbCases_) ? DirSuivante(row, col, dir) : DirPossible(row, col, dir);
    }
    // The directions the pruning allows at each number of the current path, or kUnknown. A take-back
    // restores the position exactly, so the set found when a number was played still holds when the search
    // comes back to it; it lasts as long as nothing else changes the path.
    static constexpr unsigned kUnknown = 0x100;
    using AllowedByNumber = std::array<unsigned, kDirNbreSize>;
    // The solver run's three parts (ThreadAutoCherch_Run). The set-up finds where the search starts and
    // whether it can (a whole-board search begins on its first start cell); the loop searches until the
    // stop, moving a whole-board search from one start cell to the next; the end colours the head and shows
    // the last position, and answers whether a position search has solved the board.
    struct SolverStart {
        bool canSearch = false;
        int floor = 1; // the lowest number the searches may take back
        int dir = -1;  // the first search's first direction
    };
    template <SearchHost Host> SolverStart SolverSetUp(SearchControl& control, Host& host);
    template <SearchHost Host>
    SearchResult SolverLoop(const SolverStart& start, SearchControl& control, Host& host);
    template <SearchHost Host> bool SolverEnd(bool searched, Host& host);
    // The solution-count label's new text, and the pause that lets it show.
    template <SearchHost Host> void ShowSolutionCount(Host& host);
    // The highest hint level a redraw shows while the solver runs: a level-3 look-ahead would search the
    // board under the solver.
    static constexpr int kSolverRedrawLevel = 2;
    // The solver's redraw of the position it has reached, at the player's hint level capped as above.
    template <SearchHost Host> static void ShowSolverPosition(Host& host);
    // The start-cell table of the active board's size.
    std::span<const Cell> StartCells() const {
        return maxLC_ == 9 ? std::span<const Cell>(kStartCells10) : std::span<const Cell>(kStartCells6);
    }
    // Puts Nombre on the start cell of CaseDepart, as the head; returns its first direction to an empty cell.
    int PlaceStartCell();
    // Algorithme for a caller that has checked SearchCanStart, or keeps the state sound by construction.
    template <SearchHost Host>
    SearchResult SoundSearch(int floor, int dir, AllowedByNumber& allowed, SearchControl& control,
                             Host& host);
    template <int Rule, SearchHost Host>
    SearchResult Walk(int floor, int dir, AllowedByNumber& allowed, SearchControl& control, Host& host);

    int mode_ = -1;
    int maxLC_ = 0;
    int nbCases_ = 0;
    DirectionTable table_{};
    std::array<int, kDirections> offset_{}; // Offsets() of the current rule, for the queries off the hot path
    // Carre of the active cells; wall cells hold kWall.
    std::array<std::int16_t, kGridCells> grid_{};
    std::array<std::int16_t, kGridCells> state_{};
    // Carre of the cells of the stored array that lie outside the active board (6x6 games).
    std::array<std::int16_t, kStoredSide * kStoredSide> outside_{};
    // The game's fields under the program's names; the accessors above say what each holds.
    std::int16_t nombre_ = 0;
    std::int16_t cl_ = kNoCell;
    std::int16_t cc_ = kNoCell;
    std::array<std::int16_t, kDirNbreSize> dirNbre_{};
    std::int16_t nbTerm_ = 0;
    std::int16_t nbIsolee_ = 0;
    std::int16_t caseDepart_ = kNoWholeBoardSearch;
    std::uint32_t nbSol_ = 0;
    Colour coulCase_ = kHeadFree;
    std::int16_t affEnCours_ = -1;
    std::uint64_t stepCount_ = 0;
};

} // namespace engine

#include "engine/looks_impl.h"
#include "engine/search_impl.h"
#include "engine/solver_impl.h"
