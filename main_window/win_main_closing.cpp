// Closing and quitting. Every way out (the close button, the quit menu item, the system's quit, the
// end of the session) runs the one close sequence: the guard, the auto-save, the unsaved-game prompt,
// the preferences, then a validated quit 10 ms later. When the session ends nobody is left to answer:
// the guard stops the work in progress instead of refusing, and the game the prompt would ask about
// is kept for the next launch.
#include "main_window/win_main.h"

#include "platform/session_end.h"
#include "utilities/app_data_folder.h"
#include "utilities/file_helpers.h"
#include "utilities/internal_error.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"
#include "utilities/window_helpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace {

// How many times (TimerQuit's 10 ms apart) the close of an ending session waits for the modal
// windows to return and for the opening to end; then it goes on, and the quit ends every loop.
constexpr int kSessionEndWaits = 100;

} // namespace

bool WinMain::Event_CancelClosing(bool appQuitting) {
    if (app_.DrapOkQuit) {
        if (!appQuitting)
            Fncts::showInternalError(
                Fncts::internalErrorHeadLine({QStringLiteral("The application should be quitting!")}));
        Fncts::WAcrashWinClose(this);
        return false;
    }
    if (appQuitting) {
        TimerQuit->start();
        return true;
    }
    const bool sessionEnding = platform::sessionEnding();
    if (sessionEnding) {
        if (!readyToEndSession()) {
            TimerQuit->start();
            return true;
        }
        stopWorkForSessionEnd();
    } else if (control_.RechEnCours.load() || control_.ThrAffParam.load() > -1 || !Fncts::DrapMenu ||
               anyWorkerRunning()) {
        Fncts::BeepNbT(1);
        return true;
    }

    if (!saveForClose(sessionEnding)) return true;

    app_.DrapOkQuit = true;
    Fncts::DrapMenu = false;
    TimerQuit->start();
    return true;
}

bool WinMain::saveForClose(bool sessionEnding) {
    // The saves read the game: every way here has stopped the workers, or refused while one ran.
    assertNoWorkerRuns();
    if (app_.SauvPart && Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true)) {
        // A game whose auto-save failed keeps its unsaved mark, so the prompt below still guards it.
        const bool modified = app_.ModifPartie;
        const bool saved = hooks_.SauverPartie(autoSavePath());
        app_.ModifPartie = saved ? false : modified;
    }
    bool keeping = false;
    if (sessionEnding) {
        // The question would find nobody to answer it: the game is kept, and the next launch restores it.
        // The write replaces the game restored from there only once it is whole; a failed one leaves it.
        keeping = app_.ModifPartie && app_.DiagAlert && Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true);
        if (keeping) {
            if (const QString path = keptGameDestination(); !path.isEmpty()) hooks_.SauverPartie(path);
        }
    } else if (hooks_.DiagSiPartEnCours(app_.ModifPartie && app_.DiagAlert)) {
        return false;
    }
    // Past the auto-save and the prompt, the game restored from the kept file is safe elsewhere or the
    // player has decided about it (or chose never to be asked).
    if (!keeping) removeKeptGame();

    if (Fncts::AinitProg) hooks_.PrefsSauver();
    Fncts::AinitProg = false;
    return true;
}

void WinMain::Event_DisplayLost() {
    // A validated close has made its saves already.
    if (app_.DrapOkQuit) return;
    app_.DrapOkQuit = true;
    Fncts::DrapMenu = false;
    // Before anything else: a worker may be drawing, and nothing it uses may go while it runs. What a
    // search has found stays as Esc would leave it.
    endWorkersUnseen();
    // A modal window may be open, the opening's end still to come, a close waiting for its prompt:
    // none of them will return. The session's end would have let the opening end, so that the
    // preferences it read are written back. Before the opening found the data folder and read them
    // (or once it refused the folder) there is nowhere to write.
    if (!Fncts::DossierPref) return;
    Fncts::AinitProg = true;
    saveForClose(true);
}

void WinMain::removeKeptGame() const {
    if (!keptGameRestored_.isEmpty()) Fncts::RemoveOneItem(Fncts::FileItem(keptGameRestored_));
}

QString WinMain::keptGameDestination() const {
    // The write replaces the restored game's file only once the new one is whole.
    if (!keptGameRestored_.isEmpty()) return keptGameRestored_;
    const QString path = keptGamePath();
    if (path.isEmpty()) return {};
    const Fncts::FileItem kept(path);
    if (!kept.exists()) return path;
    // It may be the only copy of a game the player has not seen yet: it keeps its bytes under a free
    // name of its own.
    if (Fncts::RenameToFreeName(kept, Fncts::UnreadableKeptGameName, Fncts::kUnreadableKeptGameNames))
        return path;
    // It stays where it is (every set-aside name taken, or the rename refused): the new game goes
    // beside it, under a name the next opening reads too, and nothing is written over anything. The
    // names one reading of the folder found are passed over; a name it did not find is looked at again.
    const Fncts::FolderListing data(Fncts::DossierPref);
    for (int n = 2; n <= Fncts::kKeptGameNames; ++n) {
        if (data.holds(Fncts::KeptGameName(n))) continue;
        const QString beside = keptGamePath(n);
        if (beside.isEmpty()) return {};
        if (!Fncts::FileItem(beside).exists()) return beside;
    }
    return {};
}

void WinMain::Event_SessionEnding() {
    if (!app_.DrapOkQuit) Event_CancelClosing(true);
}

bool WinMain::readyToEndSession() {
    // A dismissed modal window returns once the event loop is back in its own loop; the opening's
    // end may still have to run (it shows nothing then). Neither waits for long.
    const bool waiting = platform::SessionEnd::openModals() > 0 || TimerFinWMOpen->isActive();
    if (!waiting || sessionEndWaits_ >= kSessionEndWaits) return true;
    ++sessionEndWaits_;
    return false;
}

void WinMain::stopWorkForSessionEnd() {
    // The search stops as Esc stops it; the hint display is cancelled as any new action cancels it.
    if (control_.RechEnCours.load()) L_ThreadAutoCherch(false);
    L_ThreadAffCarre(-2, false);
}

void WinMain::TimerQuit_Action() {
    if (app_.DrapOkQuit) {
        QCoreApplication::quit();
        return;
    }
    close();
}

void WinMain::closeEvent(QCloseEvent* event) {
    if (Event_CancelClosing(quitting_))
        event->ignore();
    else
        event->accept();
}

bool WinMain::eventFilter(QObject* watched, QEvent* event) {
    // The application's quit (the quit menu item, the system's quit) reaches the application object
    // first: before the quit is validated it becomes this window's close.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        if (!app_.DrapOkQuit) {
            Event_CancelClosing(true);
            event->ignore();
            return true;
        }
        quitting_ = true;
    }
    return QMainWindow::eventFilter(watched, event);
}
