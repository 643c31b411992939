// Playing with the mouse: the press records the cell; at the release the engine says what the click did,
// and the window plays its sound and redraws.
#include "main_window/win_main.h"

#include "utilities/settings.h"
#include "utilities/sound_playback.h"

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
    ClicL = cellIndex(y, lhCase_);
    ClicC = cellIndex(x, lhCase_);
    DrapClicDroit = contextual;
    return true;
}

void WinMain::CanvasBid_MouseUp(double x, double y) {
    if (control_.RechEnCours.load()) {
        DrapClicDroit = false;
        Fncts::PlayT(QStringLiteral("Bop"));
        const int hint = control_.ThrAffParam.load();
        if (hint != -1) reportInternalError(QStringLiteral("ThrAffParam = %1 and should be -1 !").arg(hint));
        return;
    }
    const bool magic = TouchMagic_P();
    DrapClicDroit = false;
    L_ThreadAffCarre(-2, false);

    if (jeu_.CaseDepart() < engine::kNoWholeBoardSearch && !stopSearchPrompt()) return;

    const int row = cellIndex(y, lhCase_);
    const int col = cellIndex(x, lhCase_);
    if (row != ClicL || col != ClicC) {
        Fncts::PlayT(QStringLiteral("Bop"));
        return;
    }
    assertNoWorkerRuns();
    switch (jeu_.ClickCell(ClicL, ClicC, magic)) {
    case engine::ClickOutcome::Refused:
        Fncts::PlayT(QStringLiteral("Bop"));
        return;
    case engine::ClickOutcome::HintsAsked:
        L_ThreadAffCarre(3, true);
        return;
    case engine::ClickOutcome::TakenBack:
        Fncts::PlayT(QStringLiteral("Zoum"));
        app_.ModifPartie = true;
        L_ThreadAffCarre(app_.Aide, true);
        return;
    case engine::ClickOutcome::Complete:
        Fncts::PlayT(QStringLiteral("Carillon"));
        app_.ModifPartie = false;
        break;
    case engine::ClickOutcome::DeadEnd:
        app_.ModifPartie = true;
        Fncts::PlayT(QStringLiteral("Bris_de_verre"));
        break;
    case engine::ClickOutcome::Placed:
        app_.ModifPartie = true;
        Fncts::PlayT(QStringLiteral("SonCarte2"));
        break;
    }
    L_ThreadAffCarre(magic ? 3 : app_.Aide.load(), true);
}
