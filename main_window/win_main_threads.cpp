// The two worker threads (hint display and solver), their launchers, the hand-off of each drawn board
// to the interface thread, and the timers that end a worker's pass on the interface thread.
#include "main_window/win_main.h"

#include "engine/texts.h"
#include "main_window/progress_wheel.h"
#include "main_window/worker_host.h"
#include "platform/modifier_keys.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/tick_clock.h"
#include "utilities/internal_error.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"
#include "utilities/window_helpers.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

// The sanitizer builds are where CI checks the thread rules, through the assertions below. Qt drops
// Q_ASSERT under QT_NO_DEBUG (every build type but Debug) unless QT_FORCE_ASSERTS is set, as
// TESSARUNE_ASSERTS sets it: without it those builds would pass without checking a rule.
#if defined(TESSARUNE_SANITIZED) && defined(QT_NO_DEBUG) && !defined(QT_FORCE_ASSERTS)
#error "A sanitizer build without the thread rules' assertions: configure it with -DTESSARUNE_ASSERTS=ON"
#endif

// ---- The host of the engine's searches --------------------------------------------------------------

WorkerHost::WorkerHost(WinMain& window, platform::WorkerThread& thread)
    : window_(window), thread_(thread),
      chime_(platform::services().sound->sound(QStringLiteral("Carillon"))) {}

std::int64_t WorkerHost::ticks() {
    return platform::services().clock->ticks();
}

void WorkerHost::showPosition(int level) {
    window_.RafraichiCarre(level, *this);
}

void WorkerHost::sleepMs(int milliseconds) {
    platform::services().clock->sleepMs(milliseconds);
}

void WorkerHost::solutionCountChanged(std::string text) {
    window_.queue_->post([&window = window_, text = QString::fromStdString(text)] {
        window.TextTimerNbSol = text;
        window.TimerStTextNbSol->start();
    });
}

void WorkerHost::playChime(bool waitForEnd) {
    Fncts::PlayT(chime_.get(), waitForEnd);
}

void WorkerHost::internalError(std::string report) {
    window_.queue_->post(
        [&window = window_, report = QString::fromStdString(report)] { window.queueInternalError(report); });
}

void WorkerHost::holdBackKeysDownNow() {
    const platform::ModifierKeys& keys = *platform::services().modifiers;
    releasesAtStart_ = keys.releases();
    heldBack_ = keys.current().packed() & keys.keysOfLastKeyPress().packed();
}

unsigned WorkerHost::modifierKeys() {
    const platform::ModifierKeys& keys = *platform::services().modifiers;
    const unsigned down = keys.current().packed();
    // Read at every step: a key held back costs a second look only while it is down.
    if ((down & heldBack_) == 0) [[likely]]
        return down;
    heldBack_ &= ~releasedSinceStart(keys.releases());
    return down & ~heldBack_;
}

unsigned WorkerHost::releasedSinceStart(const platform::ModifierReleases& now) const {
    return (now.shift != releasesAtStart_.shift ? engine::kShiftKey : 0U) |
           (now.control != releasesAtStart_.control ? engine::kControlKey : 0U) |
           (now.alt != releasesAtStart_.alt ? engine::kAltKey : 0U);
}

bool WorkerHost::rightClickFlag() {
    return window_.DrapClicDroit.load(std::memory_order_relaxed);
}

int WorkerHost::magicKeySetting() {
    return window_.app_.N_Magic.load(std::memory_order_relaxed);
}

int WorkerHost::tpsCalcul() {
    return window_.app_.TpsCalcul.load(std::memory_order_relaxed);
}

int WorkerHost::aide() {
    return window_.app_.Aide.load(std::memory_order_relaxed);
}

// ---- Worker side -------------------------------------------------------------------------------------

void WinMain::RafraichiCarre(int level, WorkerHost& host) {
    const engine::BoardLook look = jeu_.ComputeLooks(level, app_.AffNbDir.load(), control_, host);
    painter_.drawBoard(CanvTamp, Fond, look, lhCase_, app_.Transp.load());
    // Armed and paused as one step: the refresh that publishes the picture finds the worker waiting.
    host.thread().handOffAndPause([this] { queue_->post([this] { TimerRafraichCarre->start(); }); });
}

void WinMain::ThreadAffCarre_Run() {
    if (control_.ThrAffParam.load() > 1) RafraichiCarre(1, *hintHost_);
    // Read again: a cancel during the quick pass leaves -1, and the plain board is drawn.
    RafraichiCarre(control_.ThrAffParam.load(), *hintHost_);
    if (control_.ThrAffParam.load() >= 0) control_.ThrAffParam = -1;
}

void WinMain::ThreadAutoCherch_Run() {
    const engine::SolverOutcome outcome = jeu_.ThreadAutoCherch_Run(control_, *solverHost_);
    if (outcome.positionSolved) app_.ModifPartie = false;
    queue_->post([this, elapsed = QString::fromStdString(outcome.elapsedText)] { TextTimerFin = elapsed; });
}

// ---- Interface side ----------------------------------------------------------------------------------

bool WinMain::anyWorkerRunning() const {
    return ThreadAffCarre.isRunning() || ThreadAutoCherch.isRunning();
}

void WinMain::assertNoWorkerRuns() const {
    Q_ASSERT_X(!anyWorkerRunning(), "WinMain", "the game changes while a worker runs");
}

void WinMain::CanvCarrRefresh() {
    TimerRafraichCarre->stop();
    publishBoard();
    ThreadAutoCherch.resume();
    ThreadAffCarre.resume();
}

void WinMain::TimerRafraichCarre_Action() {
    // A launcher that waited may have published this picture already.
    if (gate_.takePendingHandOff()) CanvCarrRefresh();
}

void WinMain::waitForWorkers() {
    gate_.waitUntilStopped({&ThreadAffCarre, &ThreadAutoCherch}, [this] { CanvCarrRefresh(); });
}

void WinMain::startPass(platform::WorkerThread& worker, void (WinMain::*body)(), std::uint64_t generation,
                        std::uint64_t& ended, QTimer* endTimer) {
    // The end reaches the interface thread with its pass's generation, so that its handler can tell a
    // pass that a newer one has followed.
    const auto end = [generation, &ended, endTimer] {
        ended = generation;
        endTimer->start();
    };
    // Every launcher waits for both workers first.
    const bool ruleBroken = anyWorkerRunning();
    Q_ASSERT_X(!ruleBroken, "WinMain::startPass", "a worker still runs");
    const int level = control_.ThrAffParam.load();
    if (worker.start([this, body] { (this->*body)(); }, [this, end] { queue_->post(end); })) return;
    // No thread for this pass: the system gave none (a limit on threads or memory reached) or, in a
    // build without assertions, a launcher broke the rule above. Whatever still runs is stopped, and
    // this pass ends at once, so that the wheel stops and the menus come back rather than waiting for
    // a pass that never comes.
    control_.RechEnCours = false;
    control_.ThrAffParam = -1;
    waitForWorkers();
    // Their ends are posted once the join returns, so this pass's end comes after them.
    ThreadAffCarre.join();
    ThreadAutoCherch.join();
    // The board the player sees still shows the game: a display is drawn here instead (a search
    // that did not start has changed nothing).
    if (&worker == &ThreadAffCarre) drawBoardHere(level);
    queue_->post(end);
    if (ruleBroken)
        queueInternalError(Fncts::internalErrorHeadLine({QStringLiteral("startPass, a worker still ran")}));
    else
        queue_->post([this] { showThreadRefused(); });
}

void WinMain::drawBoardHere(int level) {
    assertNoWorkerRuns();
    // Level 3's look-aheads take a pass's time, too long for the interface thread: its hints of level 2.
    const engine::BoardLook look =
        jeu_.ComputeLooks(std::min(level, 2), app_.AffNbDir.load(), control_, *hintHost_);
    painter_.drawBoard(CanvTamp, Fond, look, lhCase_, app_.Transp.load());
    publishBoard();
}

void WinMain::showThreadRefused() {
    // Refusals that come while the box is open tell the same.
    if (refusalBoxOpen_) return;
    refusalBoxOpen_ = true;
    Fncts::MyDialogBox(Localisation::Txt_FilRefuse(), QString(), Localisation::Btn_Ok(), QString(), QString(),
                       Fncts::kIconCaution, this);
    refusalBoxOpen_ = false;
}

void WinMain::setThreadMakerForTests(const platform::ThreadMaker& maker) {
    assertNoWorkerRuns();
    ThreadAffCarre.setThreadMaker(maker);
    ThreadAutoCherch.setThreadMaker(maker);
}

void WinMain::queueInternalError(const QString& report) {
    TextDebug = report;
    ++debugReports_;
    TimerDebug->start();
}

void WinMain::L_ThreadAffCarre(int level, bool start) {
    if (control_.ThrAffParam.load() >= 0) control_.ThrAffParam = -1;
    if (start) Fncts::DrapMenu = false;
    // The solver too: its last redraw comes after it has cleared RechEnCours.
    waitForWorkers();
    if (!start) return;
    control_.ThrAffParam = static_cast<std::int16_t>(level);
    ProgWheelThr->show();
    startPass(ThreadAffCarre, &WinMain::ThreadAffCarre_Run, ++passGeneration_, endedAffCarre_,
              TimerFinAffCarre);
}

void WinMain::setSearchMarked(bool marked) {
    if (searchMarked_ == marked) return;
    searchMarked_ = marked;
    emit searchMarkChanged(marked);
}

void WinMain::L_ThreadAutoCherch(bool start) {
    if (control_.RechEnCours.load()) control_.RechEnCours = false;
    platform::TickClock& clock = *platform::services().clock;
    if (start) {
        setSearchMarked(true);
        Fncts::DrapMenu = false;
        StTextNotes->setText(Localisation::StTextNotes_b());
        StTextNotes->setToolTip(QString());
        app_.ModifPartie = true;
        waitForWorkers();
        solverHost_->holdBackKeysDownNow();
        control_.RechEnCours = true;
        showSolutionCountWaiting();
        ProgWheelThr->show();
        MicSecTpsRech = static_cast<double>(clock.microseconds());
        searchGeneration_ = ++passGeneration_;
        startPass(ThreadAutoCherch, &WinMain::ThreadAutoCherch_Run, searchGeneration_, endedAutoCherch_,
                  TimerFinAutoCherch);
        return;
    }
    waitForWorkers();
    const double elapsedMs = (static_cast<double>(clock.microseconds()) - MicSecTpsRech) / 1000.0;
    look_->showText(StaticTextTpsRech,
                    QString::fromStdString(engine::GroupedNumber(std::llround(elapsedMs))) +
                        QStringLiteral(" ms"));
    StaticTextTpsRech->show();
    TimerStTxtTpsRech->start();
}

namespace {

// While a program dialog is open an end-of-pass timer comes back every 200 ms; afterwards it is a
// 1 ms timer again. True when the handler is to do nothing now.
bool postponedByDialog(QTimer* timer) {
    if (Fncts::DrapDiagBox) {
        timer->setInterval(200);
        timer->start();
        return true;
    }
    if (timer->interval() != 1) {
        timer->setInterval(1);
        timer->stop();
    }
    return false;
}

} // namespace

void WinMain::TimerFinAffCarre_Action() {
    if (postponedByDialog(TimerFinAffCarre)) return;
    // A pass that a newer one has followed leaves the wheel and the idle flag to the newer one's end.
    if (endedAffCarre_ != passGeneration_) return;
    Q_ASSERT(!anyWorkerRunning());
    ProgWheelThr->hide();
    Fncts::DrapMenu = true;
}

void WinMain::TimerFinAutoCherch_Action() {
    if (postponedByDialog(TimerFinAutoCherch)) return;
    // A newer search has started: its own end will do all of this.
    if (endedAutoCherch_ != searchGeneration_) return;
    StaticTextNbSol->setToolTip(TextTimerFin);
    StTextNotes->setText(Localisation::StTextNotes_a());
    StTextNotes->setToolTip(Localisation::StTextNotes_a_HT());
    setSearchMarked(false);
    control_.ThrAutRecNbre = -1;
    // A hint display has started since: its end hides the wheel and sets the idle flag.
    if (endedAutoCherch_ != passGeneration_) return;
    Q_ASSERT(!anyWorkerRunning());
    ProgWheelThr->hide();
    Fncts::DrapMenu = true;
}

void WinMain::TimerStTextNbSol_Action() {
    look_->showText(StaticTextNbSol, TextTimerNbSol);
}

void WinMain::TimerStTxtTpsRech_Action() {
    StaticTextTpsRech->hide();
}

void WinMain::TimerDebug_Action() {
    // One report box at a time: reports that come while it is open are shown once it closes, as one
    // box with the latest text.
    if (debugBoxOpen_) return;
    debugBoxOpen_ = true;
    int shown = -1;
    while (shown != debugReports_) {
        shown = debugReports_;
        Fncts::showInternalError(TextDebug);
    }
    debugBoxOpen_ = false;
}
