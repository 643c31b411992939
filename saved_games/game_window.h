// What the shell's menu commands and the saved-game commands ask of the game window: one interface
// for both. It lives here because this is the lowest layer both may use that also sees the engine
// (the shell may use saved_games, saved_games may not use the shell, and utilities may not use the
// engine). The window layer does not know it: shell::WinMainLink adapts WinMain to it, and the tests
// give fakes.
#pragma once

#include "engine/engine.h"

class QWidget;

namespace savedgames {

class GameWindow {
public:
    virtual ~GameWindow() = default;

    // The game, to read. Every change goes through the operations below, which the window runs only
    // while none of its workers runs.
    virtual const engine::Engine& Jeu() const = 0;
    // The engine's game mode: 0 star 10x10, 1 star 6x6, 2 knight 10x10, 3 knight 6x6; -1 before
    // the first mode change.
    int Mode() const { return Jeu().Mode(); }
    // True from the start of a search until its end (the "Recherche…" check mark).
    virtual bool SearchMarked() const = 0;
    // True while a solver search runs (RechEnCours).
    virtual bool RechEnCours() const { return SearchMarked(); }

    // The engine's mode change and what the window shows of it: title, background, mode check marks.
    virtual void ChgtModeJeu(int mode) = 0;
    // A new game (full) in the current mode, solution-count label included.
    virtual void InitCarre(bool full) = 0;
    virtual void CptNbreDir() = 0;
    // A game read from a file, in the current mode: the engine takes it over (Engine::Restore, which
    // also ends a replay) and the window shows its solution-count label (empty when CaseDepart is 15,
    // else NbSol grouped) with the tooltip "…". False, changing nothing, for a record the engine refuses.
    virtual bool RestoreGame(const engine::SavedGame& saved) = 0;
    virtual void Revenir() = 0;
    // The magic-key chooser, which stores the key chosen in N_Magic (Options > "Définir touche Magique").
    virtual void TouchMagic_C() = 0;
    // Starts (or, with level -2, cancels) the board display through the hint thread.
    virtual void L_ThreadAffCarre(int level, bool start) = 0;
    virtual void L_ThreadAutoCherch(bool start) = 0;
    // The window on screen, which the preferences place and measure; none for a fake.
    virtual QWidget* Widget() { return nullptr; }
};

} // namespace savedgames
