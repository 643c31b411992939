// The game window as the shell sees it: created with the App's settings and hooks, showing the App's
// menu bar, its check-mark signals tied to the menu bar, and its operations offered to the commands.
#pragma once

#include "saved_games/game_window.h"

#include <functional>
#include <memory>

class App;
class WinMain;

namespace shell {

class WinMainLink final : public savedgames::GameWindow {
public:
    // Creates the window, makes the App's menu bar the window's, attaches the window to the App's
    // commands, lets beforeOpening attach the window to the other layers, and runs the window's opening.
    explicit WinMainLink(App& app, const std::function<void(WinMainLink&)>& beforeOpening = {});
    // Detaches the window and takes the menu bar back before the window goes.
    ~WinMainLink() override;
    WinMainLink(const WinMainLink&) = delete;
    WinMainLink& operator=(const WinMainLink&) = delete;

    WinMain& window() { return *window_; }

    const engine::Engine& Jeu() const override;
    bool SearchMarked() const override;
    bool RechEnCours() const override;
    void ChgtModeJeu(int mode) override;
    void InitCarre(bool full) override;
    void CptNbreDir() override;
    bool RestoreGame(const engine::SavedGame& saved) override;
    void Revenir() override;
    void TouchMagic_C() override;
    void L_ThreadAffCarre(int level, bool start) override;
    void L_ThreadAutoCherch(bool start) override;
    QWidget* Widget() override;

private:
    App& app_;
    std::unique_ptr<WinMain> window_;
};

} // namespace shell
