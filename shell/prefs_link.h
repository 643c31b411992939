// The preferences layer wired to the App and the game window: the file's reader and writer behind
// the App's hooks, the preferences window's visibility behind the Preferences command, and the
// window's changes reaching the game window at once.
#pragma once

#include "preferences/preferences.h"
#include "shell/app_hooks.h"

#include <memory>

class App;

namespace shell {

class PrefsLink {
public:
    PrefsLink();
    ~PrefsLink();
    PrefsLink(const PrefsLink&) = delete;
    PrefsLink& operator=(const PrefsLink&) = delete;

    // Fills the App's preferences hooks; until Bind() has run they act as if there were no file.
    void FillHooks(AppHooks& hooks);
    // Makes the preferences for the App's settings; the window's changes go to the App's game window.
    void Bind(App& app);

    prefs::Preferences& preferences() { return *prefs_; }

private:
    App* app_ = nullptr;
    std::unique_ptr<prefs::Preferences> prefs_;
};

} // namespace shell
