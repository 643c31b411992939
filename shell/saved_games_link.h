// The saved-game layer wired in: its commands, prompt, shell documents and auto-save file read and
// write offered to the App as hooks, acting on the game window once it is attached.
#pragma once

#include "saved_games/game_files.h"
#include "saved_games/game_window.h"
#include "shell/app_hooks.h"

#include <memory>

struct Settings;

namespace shell {

// Built before the App, whose hooks it fills; attached to the App's settings and the game window
// before the window's opening, which may restore the auto-save file. Until then every hook does
// nothing (the prompt asks nothing).
class SavedGamesLink {
public:
    SavedGamesLink();
    ~SavedGamesLink();
    SavedGamesLink(const SavedGamesLink&) = delete;
    SavedGamesLink& operator=(const SavedGamesLink&) = delete;

    void FillHooks(AppHooks& hooks);
    void Attach(Settings& app, savedgames::GameWindow& window);
    savedgames::GameFiles* files() { return files_.get(); }

private:
    std::unique_ptr<savedgames::GameFiles> files_;
};

} // namespace shell
