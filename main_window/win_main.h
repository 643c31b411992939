// The game window: the board canvas, its labels and progress wheel, the timers and the two worker
// threads that run the engine. It owns the one Engine of the program.
#pragma once

#include "engine/engine.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>

struct Settings;

// What the window needs from the preferences, saved-game and About layers, which it does not include:
// the shell fills these in. Each default is a stand-in that keeps the defaults (no file read or
// written, no About window).
struct WinMainHooks {
    // Reads the preferences file into the settings record; returns the load code (0 read, 1 no file or
    // read error, +2 per "AffPref" line that is "True").
    std::function<std::int8_t()> PrefsCharger;
    // Writes the preferences file (called once, by a validated close after start-up had finished).
    std::function<void()> PrefsSauver;
    // Loads a saved-game file into the window's game (the restore of the auto-save file at opening).
    std::function<bool(const QString& path)> ChargerPartie;
    // Writes the current game to a saved-game file (the auto-save at close).
    std::function<bool(const QString& path)> SauverPartie;
    // The unsaved-game prompt; true = the pending action is dropped.
    std::function<bool(bool ask)> DiagSiPartEnCours;
    // Shows the preferences window (load code 2 or 3 at opening).
    std::function<void()> ShowPrefsWindow;
    // Shows the About window modally, plain or in donation-reminder mode; returns when it has closed.
    std::function<void(bool donationReminder)> ShowAbout;
    // Sends the silent daily version-file request.
    std::function<void()> SendUpdateRequest;
    // Handles a document that the shell opened during start-up (App.EvOpDoc with none).
    std::function<void()> EvOpDocPending;
};

class WinMain : public QMainWindow {
    Q_OBJECT
public:
    WinMain(Settings& app, WinMainHooks hooks, QWidget* parent = nullptr);
    ~WinMain() override;

    // The window's opening (runs once, while the window is still hidden): pictures, screen and
    // folder checks, preferences, game restore, post-open timer.
    void Event_Opening();

    engine::Engine& Jeu();
    const engine::Engine& Jeu() const;

    // The operations other classes call.
    void ChgtModeJeu(int mode); // engine + title + background picture; emits modeChanged
    void InitCarre(bool full);  // engine + solution-count label and its tooltip
    void CptNbreDir();
    void Revenir();
    void L_ThreadAffCarre(int level, bool start);
    void L_ThreadAutoCherch(bool start);
    bool RechEnCours() const;
    int AffEnCours() const;
    void SetAffEnCours(int value);
    // True from the start of a search until its end timer has run (the "Recherche…" check mark).
    bool SearchMarked() const;
    // Shows the state of the engine after a bulk change (a loaded game): head colour, solution-count
    // label; the caller then redisplays with L_ThreadAffCarre.
    void RefreshAfterLoad();

signals:
    void modeChanged(int mode);              // the mode items' check marks follow
    void searchMarkChanged(bool marked);     // the "Recherche…" check mark follows
    void prefsMarkChanged(bool marked);      // the opening showed the preferences window
};
