// The board redraw's choice of fill, text and text colour per cell, with the level-3 look-ahead;
// included by engine.h. Drawing the looks is the window's.
#pragma once

#include "engine/engine.h"

#include <string>

namespace engine {

template <SearchHost Host>
BoardLook Engine::ComputeLooks(int level, bool showExitCounts, SearchControl& control, Host& host) {
    BoardLook look;
    if (mode_ < 0) return look;
    look.size = maxLC_ + 1;
    if (level > 3) level = 3;
    if (level > kSolverRedrawLevel && control.RechEnCours.load()) level = kSolverRedrawLevel;
    const bool hasHead = OnBoard(cl_, cc_);
    constexpr int kNotTested = -2;
    int blockingTest = kNotTested;

    for (int i = 0; i <= maxLC_; ++i) {
        for (int j = 0; j <= maxLC_; ++j) {
            CellLook& cell = look.at(i, j);
            if (hasHead && i == cl_ && j == cc_) {
                cell = {coulCase_, std::to_string(Carre(i, j)), TextColour::White};
            } else if (level >= 1 && hasHead && DirPrise(cl_, cc_, i, j) >= 0) {
                cell.fill = HintColour(i, j, level, blockingTest, control, host);
                // Read after the look-ahead, which has put the counts back.
                cell.text = showExitCounts ? std::to_string(CNbDir(i, j)) : std::string();
                cell.textColour = TextColour::ExitCount;
            } else if (Carre(i, j) != 0) {
                cell = {kFilledCell, std::to_string(Carre(i, j)), TextColour::White};
            } else {
                cell = {kNoFill, showExitCounts ? std::to_string(CNbDir(i, j)) : std::string(),
                        TextColour::ExitCount};
            }
        }
    }
    return look;
}

template <SearchHost Host>
Colour Engine::HintColour(int row, int col, int level, int& blockingTest, SearchControl& control,
                          Host& host) {
    if (level == 1) return kHintPossible;
    // The blocking test depends on the head only, so one answer serves every candidate of the redraw.
    if (blockingTest < -1) {
        blockingTest = NextMove(cl_, cc_, 0);
    }
    if (blockingTest == -1) return kHintBlocking;
    if (level == 2) return kHintPossible;
    return LookAhead(row, col, control, host);
}

template <SearchHost Host> Colour Engine::LookAhead(int row, int col, SearchControl& control, Host& host) {
    if (OneCellLeft(nombre_, nbCases_)) return kHintWinning; // the last empty cell, one move away
    if (nombre_ < 1 || nombre_ >= nbCases_) return kHintPossible;

    const std::int16_t savedNombre = nombre_;
    const std::int16_t savedCL = cl_;
    const std::int16_t savedCC = cc_;
    ++nombre_;
    cl_ = static_cast<std::int16_t>(row);
    cc_ = static_cast<std::int16_t>(col);
    SetCarre(row, col, nombre_);
    const int first = Avance(row, col);
    const int next = first >= 0 ? NextMove(row, col, first) : first;
    if (next == -1) {
        SetCarre(row, col, 0);
        Recule(row, col);
        nombre_ = savedNombre;
        cl_ = savedCL;
        cc_ = savedCC;
        return kHintBlocking;
    }

    // The floor is the simulated number, so the search never takes the candidate move back.
    const SearchResult result = Algorithme(nombre_, next, control, host);
    nombre_ = savedNombre;
    cl_ = savedCL;
    cc_ = savedCC;
    InitCarre(false);
    dirNbre_[static_cast<std::size_t>(nombre_)] = -1;
    CptNbreDir();
    switch (result) {
    case SearchResult::Full:
        return kHintWinning;
    case SearchResult::Blocked:
        return kHintBlocking;
    case SearchResult::Stopped:
        break;
    }
    return kHintPossible;
}

} // namespace engine
