// A game window for the saved-game commands: a real engine, and a log of what the commands asked of it.
#pragma once

#include "platform/testing/test_services.h"
#include "saved_games/game_window.h"

#include <QString>
#include <QStringList>

class FakeGameWindow final : public savedgames::GameWindow {
public:
    explicit FakeGameWindow(const platform::testing::TestServices& doubles) : doubles_(doubles) {}

    engine::Engine& Jeu() override { return jeu; }
    bool SearchMarked() const override { return false; }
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
        clockAtCptNbreDir = doubles_.clock.microseconds();
        jeu.CptNbreDir();
    }
    void RefreshAfterLoad() override { calls << QStringLiteral("RefreshAfterLoad"); }
    void Revenir() override { calls << QStringLiteral("Revenir"); }
    void L_ThreadAffCarre(int level, bool start) override {
        calls << QStringLiteral("L_ThreadAffCarre %1 %2").arg(level).arg(start);
    }
    void L_ThreadAutoCherch(bool start) override {
        calls << QStringLiteral("L_ThreadAutoCherch %1").arg(start);
    }
    int AffEnCours() const override { return -1; }
    void SetAffEnCours(int value) override { calls << QStringLiteral("SetAffEnCours %1").arg(value); }

    engine::Engine jeu;
    QStringList calls;
    // The fake clock's time when the exit counts were recomputed: after a sound waited for, at least
    // the sound's length plus the wait's margin.
    std::int64_t clockAtCptNbreDir = -1;

private:
    const platform::testing::TestServices& doubles_;
};
