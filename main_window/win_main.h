// The game window: the board canvas, its labels and progress wheel, the timers and the two worker
// threads that run the engine. It owns the one Engine of the program.
#pragma once

#include "engine/engine.h"
#include "main_window/board_painter.h"
#include "platform/interface_queue.h"
#include "platform/worker_thread.h"
#include "utilities/program_window.h"

#include <QImage>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

struct Settings;
class QLabel;
class QTimer;
class BoardCanvas;
class ProgressWheel;
class WorkerHost;

namespace platform {
class Sound;
}
namespace Fncts {
class DesignedLook;
}

// What the window needs from the preferences, saved-game and About layers, which it does not include:
// the shell fills these in. An empty hook does nothing: no file is read or written (the settings
// stay as they are and the load code is that of a missing file, 1), nothing is asked or shown.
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

class WinMain : public QMainWindow, public Fncts::ProgramWindow<WinMain> {
    Q_OBJECT
public:
    static constexpr QSize kContentSize{371, 410};

    WinMain(Settings& app, WinMainHooks hooks, QWidget* parent = nullptr);
    ~WinMain() override;

    // The window's opening (runs once, while the window is still hidden): pictures, screen and
    // folder checks, preferences, game restore, post-open timer.
    void Event_Opening();

    // The game, to read: the window changes it only in its own operations, each while no worker runs.
    const engine::Engine& Jeu() const;
    // The searches' stop and display requests, to read: only the window and its workers change them.
    const engine::SearchControl& Control() const { return control_; }
    // The side of a board cell in logical pixels; 0 before the first mode change.
    int LHcase() const { return lhCase_; }

    // The operations other classes call.
    void ChgtModeJeu(int mode); // engine + title + background picture; emits modeChanged
    void InitCarre(bool full);  // engine + solution-count label and its tooltip
    void CptNbreDir();
    // A game read from a file, taken over by the engine in the current mode (the caller has changed to
    // the record's mode); then its solution-count label and tooltip. False, changing nothing, for a
    // record the engine refuses. The caller then redisplays with L_ThreadAffCarre.
    bool RestoreGame(const engine::SavedGame& saved);
    void Revenir();
    // The magic-key chooser (Options > "Définir touche Magique"): asks for the key and stores the key
    // of the button pressed in N_Magic (0 Shift, 1 Control, 2 Alt); closing the dialog otherwise, with
    // the title bar's × too, changes nothing (Esc presses the cancel button, the second key offered).
    // The current key is the first button and the other two follow in the order Shift, Control, Alt.
    // A stored value outside 0..2 (only a hand-edited preferences file gives one) shows Shift,
    // Control, Alt, and a pressed button then stores its key. Interface thread, while the program is
    // idle.
    void TouchMagic_C();
    void L_ThreadAffCarre(int level, bool start);
    void L_ThreadAutoCherch(bool start);
    bool RechEnCours() const;
    // True from the start of a search until its end timer has run (the "Recherche…" check mark).
    bool SearchMarked() const;

    // The close request: appQuitting is true when the application is quitting. True refuses the close.
    // Once the session ends (platform/session_end.h) it refuses nothing: the work in progress stops.
    bool Event_CancelClosing(bool appQuitting);
    // The display went away (platform/display_loss.h): the process ends as soon as this returns, from
    // inside whatever loop runs now. The workers are stopped and the close's saves made as at the end of
    // the session, without a window shown or an event processed; nothing once a close has made them.
    void Event_DisplayLost();
    // A key typed in the window, as its one-character text (Esc 27, Backspace 8, Delete 127). Always true.
    bool Event_KeyDown(const QString& key);
    // Press and release on the board canvas, in logical pixels relative to the canvas.
    bool CanvasBid_MouseDown(double x, double y, bool contextual);
    void CanvasBid_MouseUp(double x, double y);
    // The pointer over a control: the pointing finger while the control is enabled; leaving it, the
    // standard pointer again, only while it is enabled (a board disabled under the finger keeps it).
    static void CanvasBid_MouseEnter(QWidget* control);
    static void CanvasBid_MouseExit(QWidget* control);
    bool TouchMagic_P();

    // Running, paused at a hand-off, or not running.
    platform::ThreadState ThreadAffCarreState() const { return ThreadAffCarre.state(); }
    platform::ThreadState ThreadAutoCherchState() const { return ThreadAutoCherch.state(); }
    // For tests: both workers make their threads with `maker` from their next start on (an empty one:
    // std::thread). While no worker runs.
    void setThreadMakerForTests(const platform::ThreadMaker& maker);

    // The board as the canvas shows it now (device pixels, EcrFdpi per logical pixel).
    const QImage& PublishedBoard() const { return published_; }

signals:
    void modeChanged(int mode);          // the mode items' check marks follow
    void searchMarkChanged(bool marked); // the "Recherche…" check mark follows
    void prefsMarkChanged(bool marked);  // the opening showed the preferences window
    void boardPublished();               // a new picture of the board went to the canvas

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class WorkerHost;
    friend class Fncts::ProgramWindow<WinMain>;

    // Construction (win_main.cpp): Layout, then CreateControls (which runs CreateControls0).
    void Layout();
    void CreateControls0();
    // The UI-blocking label set lies on the content, under the menu bar, as the other controls do.
    QWidget* LabBlockUIHolder() const { return content_; }
    void keepDesignedLook();
    QLabel* makeLabel(const char* name, QRect geometry, int pixelSize, Qt::Alignment alignment);
    QTimer* makeTimer(const char* name, int periodMs, void (WinMain::*action)());
    void showSolutionCountWaiting();

    // Opening and closing (win_main_opening.cpp, win_main_closing.cpp).
    void CanvasBid_Opening();
    void makePictures();
    void fatalStart(const QString& message, const QString& explanation = QString());
    void TimerFinWMOpen_Action();
    void TimerQuit_Action();
    void Event_SessionEnding();
    bool readyToEndSession();
    void stopWorkForSessionEnd();
    // The auto-save, then the game kept for the next launch when nobody can answer (`sessionEnding`) or
    // else the unsaved-game prompt, then the preferences. False when the player chose to go on
    // playing: nothing more is done.
    bool saveForClose(bool sessionEnding);
    QString autoSavePath() const;
    // The game kept when the session ended while the unsaved-game prompt would have asked about it,
    // under its n-th name (Fncts::KeptGameName).
    QString keptGamePath(int n = 1) const;
    // Once a close has dealt with the game restored from a kept file (it is safe elsewhere, or the
    // player has decided about it), that file goes. A kept file the opening could not read stays.
    void removeKeptGame() const;
    // Where the end of the session keeps its game: the kept file the game was restored from, else the
    // kept game's own name. A kept file there that the opening could not read is first renamed to a
    // free name rather than replaced; when it cannot be, the first kept-game name nothing holds.
    // Empty when every name is taken.
    QString keptGameDestination() const;

    // Threads and hand-off (win_main_threads.cpp).
    void ThreadAffCarre_Run();
    void ThreadAutoCherch_Run();
    void RafraichiCarre(int level, WorkerHost& host);
    void CanvCarrRefresh();
    void waitForWorkers();
    // Cancels both workers, resumes a paused one without publishing its picture, and joins them.
    void endWorkersUnseen();
    // Starts a pass of `body` on `worker`; at its end `ended` gets the pass's generation and `endTimer`
    // is armed, on the interface thread. A worker still running asserts; a start refused all the same
    // (the system gave no thread) is an internal-error report and the pass ends at once.
    void startPass(platform::WorkerThread& worker, void (WinMain::*body)(), std::uint64_t generation,
                   std::uint64_t& ended, QTimer* endTimer);
    bool anyWorkerRunning() const;
    // The board drawn and published on the interface thread, at `level` without the look-aheads: a
    // display pass that got no thread. While no worker runs.
    void drawBoardHere(int level);
    // Tells the player that the system gave no thread for a pass; one box at a time.
    void showThreadRefused();
    // The workers read and write the game without a lock: the interface thread changes it only while
    // none runs. An assertion: checked in the builds that keep them (TESSARUNE_ASSERTS, the sanitizer
    // builds of test.sh).
    void assertNoWorkerRuns() const;
    void setSearchMarked(bool marked);
    void TimerFinAffCarre_Action();
    void TimerFinAutoCherch_Action();
    void TimerRafraichCarre_Action();
    void TimerStTextNbSol_Action();
    void TimerDebug_Action();
    // A report for TimerDebug to show once the interface thread is free (a box opened where the report
    // arises could re-enter the code that made it).
    void queueInternalError(const QString& report);
    void TimerStTxtTpsRech_Action();

    // Drawing (win_main_game.cpp).
    // The board canvas's paint: the published picture of the board over the whole canvas.
    void CanvasBid_Paint(QPainter& g);
    void DessCell(QPainter& g, int row, int col, const QString& text, engine::Colour fill,
                  engine::Colour textColour);
    void publishBoard();

    // Keys (win_main_keys.cpp).
    bool isMenuShortcut(const QKeyEvent* event) const;
    void replayStep(bool magic);
    void paintReplayCell(int row, int col, engine::Colour fill);

    // Mouse (win_main_mouse.cpp).
    bool stopSearchPrompt();
    void reportInternalError(const QString& detail);

    Settings& app_;
    WinMainHooks hooks_;
    engine::Engine jeu_;
    engine::SearchControl control_;

    // Controls, in the order of creation.
    QWidget* content_ = nullptr;
    ProgressWheel* ProgWheelThr = nullptr;
    QLabel* StTextNotes = nullptr;
    BoardCanvas* CanvasBid = nullptr;
    QLabel* StaticTextNbSol = nullptr;
    QTimer* TimerFinAffCarre = nullptr;
    QTimer* TimerDebug = nullptr;
    // The window's timer of the update check, without an action: the check runs in the About layer,
    // which the window does not include, on a timer of its own (about::UpdateCheck::TimerVerMaJ).
    QTimer* timerVerMaJ_ = nullptr;
    QTimer* TimerQuit = nullptr;
    QTimer* TimerFinWMOpen = nullptr;
    QLabel* StaticTextTpsRech = nullptr;
    QTimer* TimerStTxtTpsRech = nullptr;
    QTimer* TimerFinAutoCherch = nullptr;
    QTimer* TimerRafraichCarre = nullptr;
    QTimer* TimerStTextNbSol = nullptr;
    // Keeps the window's colours and fits its captions; the count and the duration show their texts
    // through it.
    Fncts::DesignedLook* look_ = nullptr;

    // Pictures: the workers draw CanvTamp only while they run; the canvas paints published_, which
    // only the interface thread touches.
    BoardPainter painter_;
    QImage CanvTamp;
    QImage Fond;
    QImage published_;

    // Input and window state (interface thread).
    int ClicL = -20;
    int ClicC = -20;
    // LHcase: the side of a cell of the current mode's board, set by each mode change.
    int lhCase_ = 0;
    std::atomic<bool> DrapClicDroit{false};
    std::int8_t loadCode_ = 0; // the preferences load code, from the opening to the post-open timer
    bool opened_ = false;
    bool quitting_ = false;
    int sessionEndWaits_ = 0;
    // The kept file the opening restored the game from, if any: only that one may a close remove.
    QString keptGameRestored_;
    bool searchMarked_ = false;
    double MicSecTpsRech = 0;

    // Texts handed over by the workers (interface thread: the queued calls store them here).
    QString TextDebug;
    QString TextTimerNbSol;
    // The elapsed time of the last search, kept apart from the count so that a late count cannot
    // replace it.
    QString TextTimerFin;
    bool debugBoxOpen_ = false;
    bool refusalBoxOpen_ = false;
    int debugReports_ = 0;

    // Workers. The queue outlives nothing it serves: the destructor ends and joins both threads first.
    platform::InterfaceQueue* queue_ = nullptr;
    platform::HandOffGate gate_;
    platform::WorkerThread ThreadAffCarre{gate_};
    platform::WorkerThread ThreadAutoCherch{gate_};
    std::unique_ptr<WorkerHost> hintHost_;
    std::unique_ptr<WorkerHost> solverHost_;
    // Generations of the workers' passes, counted by the launchers (interface thread). Each end-of-pass
    // event carries its pass's generation; a pass that a newer one has followed leaves the end steps to
    // the newer one's end.
    std::uint64_t passGeneration_ = 0;   // the latest pass started, hint display or solver
    std::uint64_t searchGeneration_ = 0; // the latest solver pass started
    std::uint64_t endedAffCarre_ = 0;    // the hint pass whose end TimerFinAffCarre handles
    std::uint64_t endedAutoCherch_ = 0;  // the solver pass whose end TimerFinAutoCherch handles
};
