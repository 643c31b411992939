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

    virtual engine::Engine& Jeu() = 0;
    // The engine's game mode: 0 star 10x10, 1 star 6x6, 2 knight 10x10, 3 knight 6x6; -1 before
    // the first mode change.
    int Mode() { return Jeu().Mode(); }
    // True from the start of a search until its end (the "Recherche…" check mark).
    virtual bool SearchMarked() const = 0;
    // True while a solver search runs (RechEnCours).
    virtual bool RechEnCours() const { return SearchMarked(); }

    // The engine's mode change and what the window shows of it: title, background, mode check marks.
    virtual void ChgtModeJeu(int mode) = 0;
    // A new game (full) in the current mode, solution-count label included.
    virtual void InitCarre(bool full) = 0;
    virtual void CptNbreDir() = 0;
    // Shows a game the engine has just taken over (Engine::Restore): head colour, the solution-count
    // label (empty when CaseDepart is 15, else NbSol grouped) and its tooltip "…".
    virtual void RefreshAfterLoad() = 0;
    virtual void Revenir() = 0;
    // Starts (or, with level -2, cancels) the board display through the hint thread.
    virtual void L_ThreadAffCarre(int level, bool start) = 0;
    virtual void L_ThreadAutoCherch(bool start) = 0;
    // Cursor of the space-bar replay; -1 when none runs.
    virtual int AffEnCours() const = 0;
    virtual void SetAffEnCours(int value) = 0;
    // The window on screen, which the preferences place and measure; none for a fake.
    virtual QWidget* Widget() { return nullptr; }
};

} // namespace savedgames
