/*
 * Fills the App's preferences hooks with lambdas that read prefs_ and app_ only when called, so
 * they can be installed before Bind() creates the Preferences. Until then loading answers 1,
 * saving does nothing and the window counts as hidden. Bind() records the App, gives the
 * Preferences hooks that reach the game window only while it exists, and ties the menu's check
 * mark to the window.
 */
#include "shell/prefs_link.h"

#include "saved_games/game_window.h"
#include "shell/app.h"

#include <QPointer>
#include <QTimer>

namespace shell {

PrefsLink::PrefsLink() = default;
PrefsLink::~PrefsLink() = default;

void PrefsLink::FillHooks(AppHooks& hooks) {
    // Null when there is no App or game window yet. It is looked up at each call, not when the
    // hooks are filled.
    const auto mainWidget = [this]() -> QWidget* {
        return app_ && app_->Window() ? app_->Window()->Widget() : nullptr;
    };
    hooks.PrefsCharger = [this, mainWidget]() -> std::int8_t {
        return prefs_ ? prefs_->PrefsCharger(mainWidget()) : std::int8_t{1};
    };
    hooks.PrefsSauver = [this, mainWidget] {
        if (prefs_) prefs_->PrefsSauver(mainWidget());
    };
    // WindowExists() is checked before Window() is read.
    hooks.PrefsShown = [this] { return prefs_ && prefs_->WindowExists() && prefs_->Window().isVisible(); };
    hooks.SetPrefsShown = [this](bool shown) {
        if (!prefs_) return;
        prefs::WinPrefs& window = prefs_->Window();
        if (!shown) {
            window.hide();
            return;
        }
        window.show();
        // Showing alone would leave an already visible window behind others; raising and
        // activating bring it to the front.
        window.raise();
        window.activateWindow();
    };
}

void PrefsLink::Bind(App& app) {
    app_ = &app;
    prefs::WinPrefsHooks hooks;
    hooks.L_ThreadAffCarre = [&app](int level) {
        if (savedgames::GameWindow* window = app.Window()) window->L_ThreadAffCarre(level, true);
    };
    hooks.RechEnCours = [&app] { return app.Window() && app.Window()->RechEnCours(); };
    hooks.StopSearch = [&app] {
        if (savedgames::GameWindow* window = app.Window()) window->L_ThreadAutoCherch(false);
    };
    // As the game window's quit timer would: 10 ms later its close runs the close sequence.
    hooks.ArmTimerQuit = [&app] {
        QWidget* widget = app.Window() ? app.Window()->Widget() : nullptr;
        if (!widget) return;
        // The QPointer turns the close into nothing if the widget is destroyed before the 10 ms
        // pass.
        QTimer::singleShot(10, widget, [window = QPointer<QWidget>(widget)] {
            if (window) window->close();
        });
    };
    prefs_ = std::make_unique<prefs::Preferences>(app.settings(), std::move(hooks));
    // The menu's check mark follows the window's visibility.
    QObject::connect(prefs_.get(), &prefs::Preferences::prefsMarkChanged, &app, [&app] { app.SyncMarks(); });
}

} // namespace shell
