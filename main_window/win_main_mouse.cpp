// Playing with the mouse: the press records the cell, the release decides what the click means.
#include "main_window/win_main.h"

#include "utilities/settings.h"

#include <cmath>

namespace {

constexpr int kNoCell = engine::kNoCell;

// The cell index of a coordinate: floor, so a point left of or above the board is not cell 0.
int cellIndex(double coordinate, int lhCase) {
    if (lhCase <= 0) return kNoCell;
    const double index = std::floor(coordinate / lhCase);
    if (index < -1000 || index > 1000) return kNoCell;
    return static_cast<int>(index);
}

} // namespace

bool WinMain::CanvasBid_MouseDown(double x, double y, bool contextual) {
    // Before the first mode change there is no cell size, and no cell under any point.
    ClicL = cellIndex(y, jeu_.LHcase());
    ClicC = cellIndex(x, jeu_.LHcase());
    DrapClicDroit = contextual;
    return true;
}

void WinMain::CanvasBid_MouseUp(double x, double y) {
    if (jeu_.RechEnCours.load()) {
        DrapClicDroit = false;
        playSound("Bop");
        const int hint = jeu_.ThrAffParam.load();
        if (hint != -1) reportInternalError(QStringLiteral("ThrAffParam = %1 and should be -1 !").arg(hint));
        return;
    }
    const bool magic = TouchMagic_P();
    DrapClicDroit = false;
    L_ThreadAffCarre(-2, false);

    if (jeu_.CaseDepart < engine::kNoWholeBoardSearch && !stopSearchPrompt()) return;

    const int row = cellIndex(y, jeu_.LHcase());
    const int col = cellIndex(x, jeu_.LHcase());
    if (row != ClicL || col != ClicC || !jeu_.OnBoard(ClicL, ClicC)) {
        playSound("Bop");
        return;
    }

    const int e = jeu_.Carre(ClicL, ClicC);
    if (magic && e > 0) {
        if (e >= jeu_.Nombre) {
            L_ThreadAffCarre(3, true);
            return;
        }
        undoToNumber(ClicL, ClicC, e);
        playSound("Zoum");
        jeu_.CoulCase = engine::kHeadFree;
        app_.ModifPartie = true;
        L_ThreadAffCarre(app_.Aide, true);
        return;
    }

    const bool first = jeu_.Nombre == 0;
    const engine::MoveOutcome outcome = jeu_.PlayCell(ClicL, ClicC);
    if (outcome == engine::MoveOutcome::Refused) {
        playSound("Bop");
        return;
    }
    if (jeu_.AffEnCours >= 0) jeu_.AffEnCours = -1;
    if (first) jeu_.DirNbre[0] = 0;
    app_.ModifPartie = true;
    switch (outcome) {
    case engine::MoveOutcome::Complete:
        playSound("Carillon");
        app_.ModifPartie = false;
        break;
    case engine::MoveOutcome::DeadEnd:
        playSound("Bris_de_verre");
        break;
    default:
        playSound("SonCarte2");
        break;
    }
    L_ThreadAffCarre(magic ? 3 : app_.Aide.load(), true);
}

void WinMain::undoToNumber(int row, int col, int number) {
    jeu_.CL = static_cast<std::int16_t>(row);
    jeu_.CC = static_cast<std::int16_t>(col);
    if (jeu_.AffEnCours >= 0) jeu_.AffEnCours = -1;
    // Walk forward along the path from the clicked number, emptying each later number.
    int n = number;
    int r = row;
    int c = col;
    bool whole = true;
    while (number < jeu_.Nombre) {
        --jeu_.Nombre;
        const int d = jeu_.DirNbre[static_cast<std::size_t>(n)];
        jeu_.DirNbre[static_cast<std::size_t>(n)] = -1;
        if (d < 0 || d >= engine::kDirections) {
            whole = false;
            break;
        }
        r += static_cast<int>(jeu_.DL(d));
        c += static_cast<int>(jeu_.DC(d));
        if (!jeu_.OnBoard(r, c) || jeu_.Carre(r, c) != n + 1) {
            whole = false;
            break;
        }
        n = jeu_.Carre(r, c);
        jeu_.SetCarre(r, c, 0);
        jeu_.Recule(r, c);
    }
    if (!whole) {
        // A broken path: every number above the clicked one goes, and the counts are rebuilt.
        jeu_.Nombre = static_cast<std::int16_t>(number);
        jeu_.InitCarre(false);
        jeu_.CptNbreDir();
    }
}
