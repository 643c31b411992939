// What the saved-game commands need of the game window. The window layer does not know this one; the
// shell adapts WinMain to it with GameWindowAdapter.
#pragma once

#include "engine/engine.h"

namespace savedgames {

class GameWindow {
public:
    virtual ~GameWindow() = default;

    virtual engine::Engine& Jeu() = 0;
    // The engine's mode change and what the window shows of it: title, background, mode check marks.
    virtual void ChgtModeJeu(int mode) = 0;
    // A new game (full) in the current mode, solution-count label included.
    virtual void InitCarre(bool full) = 0;
    virtual void CptNbreDir() = 0;
    // Shows a game the engine has just taken over (Engine::Restore): head colour, the solution-count
    // label (empty when CaseDepart is 15, else NbSol grouped) and its tooltip "…".
    virtual void RefreshAfterLoad() = 0;
    // Starts (or, with level -2, cancels) the board display through the hint thread.
    virtual void L_ThreadAffCarre(int level, bool start) = 0;
};

// GameWindow over any window class that has these members under the same names.
template <class Window> class GameWindowAdapter final : public GameWindow {
public:
    explicit GameWindowAdapter(Window& window) : window_(window) {}

    engine::Engine& Jeu() override { return window_.Jeu(); }
    void ChgtModeJeu(int mode) override { window_.ChgtModeJeu(mode); }
    void InitCarre(bool full) override { window_.InitCarre(full); }
    void CptNbreDir() override { window_.CptNbreDir(); }
    void RefreshAfterLoad() override { window_.RefreshAfterLoad(); }
    void L_ThreadAffCarre(int level, bool start) override { window_.L_ThreadAffCarre(level, start); }

private:
    Window& window_;
};

} // namespace savedgames
