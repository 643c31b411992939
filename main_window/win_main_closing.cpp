// Closing and quitting. Every way out (the close button, the quit menu item, the system's quit, a
// termination signal) runs the one close sequence: the guard, the auto-save, the unsaved-game prompt,
// the preferences, then a validated quit 10 ms later.
#include "main_window/win_main.h"

#include "utilities/file_helpers.h"
#include "utilities/internal_error.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"
#include "utilities/window_helpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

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
    if (jeu_.RechEnCours.load() || jeu_.ThrAffParam.load() > -1 || !Fncts::DrapMenu || anyWorkerRunning()) {
        Fncts::BeepNbT(1);
        return true;
    }

    if (app_.SauvPart && Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true)) {
        // A game whose auto-save failed keeps its unsaved mark, so the prompt below still guards it.
        const bool modified = app_.ModifPartie;
        const bool saved = hooks_.SauverPartie(autoSavePath());
        app_.ModifPartie = saved ? false : modified;
    }
    if (hooks_.DiagSiPartEnCours(app_.ModifPartie && app_.DiagAlert)) return true;

    if (Fncts::AinitProg) hooks_.PrefsSauver();
    Fncts::AinitProg = false;

    app_.DrapOkQuit = true;
    Fncts::DrapMenu = false;
    TimerQuit->start();
    return true;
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
    // The application's quit (the quit menu item, the session's end, a termination signal) reaches
    // the application object first: before the quit is validated it becomes this window's close.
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
