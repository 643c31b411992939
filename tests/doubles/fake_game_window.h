// The game window of the shell's and the saved-game layer's tests: a real engine that each operation
// changes as the window's own does, and a log of the operations asked of it, which a test may share with
// its recording hooks. It starts in mode 3, as the window's opening leaves a first run.
#pragma once

#include "platform/testing/fake_tick_clock.h"
#include "saved_games/game_window.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class FakeGameWindow final : public savedgames::GameWindow {
public:
    FakeGameWindow(QStringList& log, const platform::testing::FakeTickClock& clock)
        : calls(log), clock_(clock) {
        jeu.ChgtModeJeu(3);
    }

    const engine::Engine& Jeu() const override { return jeu; }
    bool SearchMarked() const override { return searchMarked; }
    void ChgtModeJeu(int mode) override {
        calls << QStringLiteral("ChgtModeJeu %1").arg(mode);
        jeu.ChgtModeJeu(mode);
    }
    void InitCarre(bool full) override {
        calls << QStringLiteral("InitCarre %1").arg(full);
        jeu.InitCarre(full);
    }
    void CptNbreDir() override {
        calls << QStringLiteral("CptNbreDir");
        clockAtCptNbreDir = clock_.microseconds();
        jeu.CptNbreDir();
    }
    bool RestoreGame(const engine::SavedGame& saved) override {
        calls << QStringLiteral("RestoreGame");
        return jeu.Restore(saved);
    }
    void Revenir() override { calls << QStringLiteral("Revenir"); }
    void TouchMagic_C() override { calls << QStringLiteral("TouchMagic_C"); }
    void L_ThreadAffCarre(int level, bool start) override {
        calls << QStringLiteral("L_ThreadAffCarre %1 %2").arg(level).arg(start);
    }
    void L_ThreadAutoCherch(bool start) override {
        calls << QStringLiteral("L_ThreadAutoCherch %1").arg(start);
    }

    // The game a test sets up directly, as no window operation would.
    engine::Engine jeu;
    QStringList& calls;
    bool searchMarked = false;
    // The fake clock's time when the exit counts were recomputed: after a sound waited for, at least
    // the sound's length plus the wait's margin.
    std::int64_t clockAtCptNbreDir = -1;

private:
    const platform::testing::FakeTickClock& clock_;
};
