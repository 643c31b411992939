// The saved-game operations of the program: loading and writing a game file, the unsaved-game prompt,
// the Fichier menu's new, load and save commands, and documents opened from the shell.
#pragma once

#include "saved_games/game_window.h"
#include "utilities/file_item.h"

#include <optional>

struct Settings;

namespace savedgames {

// Interface thread only, and only while no worker thread runs (the commands run while the idle flag
// is True; a shell document is refused otherwise).
class GameFiles {
public:
    GameFiles(Settings& app, GameWindow& win);
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

    // Reads f into the window's game. Nothing of the game changes until the whole file has been
    // checked. A refused file gives one beep and the read-error message, then a new star 10x10 game
    // (ModifPartie False); the result is false. On success the caller recomputes the exit counts and
    // restarts the display.
    bool ChargerPartie(const Fncts::FileItem& f);
    // Writes the window's game to f, replacing any file there atomically. On success ModifPartie
    // becomes False; a failure gives one beep and the write-error message and keeps ModifPartie.
    bool SauverPartie(const Fncts::FileItem& f);

    // The unsaved-game prompt; callers pass ModifPartie && DiagAlert. True: drop the pending action.
    // Once the session ends it asks nothing and drops the action when it would have asked.
    bool DiagSiPartEnCours(bool ask);

    // The Fichier menu's commands; each acts only while the idle flag is True and returns True.
    bool FichierNouvellePartie_Action();
    bool FichierChargerPartie_Action();
    bool FichierSauverPartie_Action();

    // A document opened from the shell, or none to take up the one held during start-up. The last
    // document to arrive before start-up has finished is the one handled.
    void EvOpDoc(const std::optional<Fncts::FileItem>& item);
    const std::optional<Fncts::FileItem>& PendingDocument() const { return MemCetElt_; }

private:
    bool SaveThroughDialog();
    void ReportReadError();
    void AfterLoad(const Fncts::FileItem& f);
    void AfterRejectedLoad();
    void Redisplay();

    Settings& app_;
    GameWindow& win_;
    std::optional<Fncts::FileItem> MemCetElt_; // the shell document waiting for the end of start-up
};

} // namespace savedgames
