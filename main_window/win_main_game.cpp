// The game operations that other classes call, and the drawing that the interface thread does itself.
#include "main_window/win_main.h"

#include "engine/texts.h"
#include "main_window/board_canvas.h"
#include "main_window/worker_host.h"
#include "utilities/internal_error.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"
#include "utilities/window_helpers.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <array>

namespace {

QString modeCaption(int mode) {
    switch (mode) {
    case 0:
        return Localisation::Menu_OptionsJeuEtoile10();
    case 1:
        return Localisation::Menu_OptionsJeuEtoile6();
    case 2:
        return Localisation::Menu_OptionsJeuCavalier10();
    default:
        return Localisation::Menu_OptionsJeuCavalier6();
    }
}

} // namespace

void WinMain::ChgtModeJeu(int mode) {
    assertNoWorkerRuns();
    if (CanvTamp.isNull()) makePictures();
    const int scale = painter_.scale();
    if (!jeu_.ChgtModeJeu(mode)) return;
    lhCase_ = BoardPainter::LHcase(CanvTamp.width() / scale, CanvTamp.height() / scale, jeu_.MaxLC());
    setWindowTitle(modeCaption(mode));
    painter_.drawFond(Fond, jeu_.MaxLC());
    emit modeChanged(mode);
}

void WinMain::InitCarre(bool full) {
    assertNoWorkerRuns();
    jeu_.InitCarre(full);
    if (!full) return;
    app_.ModifPartie = false;
    TextTimerNbSol.clear();
    TimerStTextNbSol->start();
    if (!anyWorkerRunning()) showSolutionCountWaiting();
}

void WinMain::CptNbreDir() {
    assertNoWorkerRuns();
    jeu_.CptNbreDir();
}

bool WinMain::RestoreGame(const engine::SavedGame& saved) {
    assertNoWorkerRuns();
    if (!jeu_.Restore(saved)) return false;
    look_->showText(StaticTextNbSol, jeu_.CaseDepart() == engine::kNoWholeBoardSearch
                                         ? QString()
                                         : QString::fromStdString(engine::GroupedNumber(jeu_.NbSol())));
    showSolutionCountWaiting();
    return true;
}

bool WinMain::TouchMagic_P() {
    return engine::Engine::TouchMagic_P(control_, *hintHost_);
}

void WinMain::TouchMagic_C() {
    const int stored = app_.N_Magic;
    const int b = stored >= 0 && stored <= 2 ? stored : 0;
    std::array<QString, 3> captions;
    captions[static_cast<std::size_t>((3 - b) % 3)] = Localisation::Btn_TouchMaj();
    captions[static_cast<std::size_t>((4 - b) % 3)] = Localisation::Btn_TouchCtrl();
    captions[static_cast<std::size_t>((5 - b) % 3)] = Localisation::Btn_TouchAlt();
    // The cancel button is the second key offered, so a close without a button must not count as it.
    const int k =
        Fncts::MyDialogBox(Localisation::Txt_SelectTouchMagic(), QString(), captions[0], captions[1],
                           captions[2], Fncts::kIconNote, nullptr, true, platform::CloseAnswer::NoButton);
    if (k >= Fncts::kDialogAction && k <= Fncts::kDialogAlternate)
        app_.N_Magic = static_cast<std::int16_t>((b + k - 1) % 3);
}

void WinMain::reportInternalError(const QString& detail) {
    Fncts::showInternalError(Fncts::internalErrorHeadLine({detail}));
}

bool WinMain::stopSearchPrompt() {
    Fncts::BeepNbT(1);
    // Only "Arrêter" itself (a click, or Esc, which presses it) abandons the count, which may stand for
    // hours of searching: a box closed from its title bar answers nothing and the search stays.
    const int answer =
        Fncts::MyDialogBox(Localisation::Txt_RechEnCours(), QString(), Localisation::Btn_NePasArreter(),
                           Localisation::Btn_Arreter(), QString(), Fncts::kIconNote, nullptr, true,
                           platform::CloseAnswer::NoButton);
    if (answer != Fncts::kDialogCancel) return false;
    assertNoWorkerRuns();
    jeu_.AbandonWholeBoardSearch();
    look_->showText(StaticTextNbSol, QString());
    showSolutionCountWaiting();
    return true;
}

void WinMain::Revenir() {
    if (jeu_.Nombre() < 1) {
        Fncts::PlayT(QStringLiteral("Bop"));
        return;
    }
    if (jeu_.CaseDepart() < engine::kNoWholeBoardSearch && !stopSearchPrompt()) return;
    assertNoWorkerRuns();
    for (const std::string& report : jeu_.TakeBackLast())
        Fncts::showInternalError(QString::fromStdString(report));
    Fncts::PlayT(QStringLiteral("Zoum"));
    app_.ModifPartie = true;
    L_ThreadAffCarre(app_.Aide, true);
}

void WinMain::DessCell(QPainter& g, int row, int col, const QString& text, engine::Colour fill,
                       engine::Colour textColour) {
    painter_.DessCell(g, row, col, text, fill, textColour, lhCase_, app_.Transp.load());
}

void WinMain::CanvasBid_Paint(QPainter& g) {
    if (published_.isNull()) {
        // Before the first picture: the window's own ground, not whatever the canvas held.
        g.fillRect(CanvasBid->rect(), CanvasBid->palette().window());
        return;
    }
    // The picture has EcrFdpi device pixels per logical pixel: scaled into the whole canvas, it fills
    // it pixel for pixel.
    g.drawImage(QRectF(CanvasBid->rect()), published_, QRectF(published_.rect()));
}

void WinMain::publishBoard() {
    published_ = CanvTamp.copy();
    CanvasBid->update();
    emit boardPublished();
}
