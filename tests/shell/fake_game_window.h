// A game window that records the operations the menu commands ask of it, in one log shared with
// the test's recording hooks. Its engine gives the mode the check marks follow.
#pragma once

#include "saved_games/game_window.h"

#include <QString>
#include <QStringList>

class FakeGameWindow final : public savedgames::GameWindow {
public:
    explicit FakeGameWindow(QStringList& log) : log_(log) { jeu.ChgtModeJeu(3); }

    engine::Engine& Jeu() override { return jeu; }
    bool SearchMarked() const override { return searchMarked; }
    void ChgtModeJeu(int newMode) override {
        log_ << QStringLiteral("ChgtModeJeu %1").arg(newMode);
        jeu.ChgtModeJeu(newMode);
    }
    void InitCarre(bool full) override { log_ << QStringLiteral("InitCarre %1").arg(full); }
    void CptNbreDir() override { log_ << QStringLiteral("CptNbreDir"); }
    void RefreshAfterLoad() override { log_ << QStringLiteral("RefreshAfterLoad"); }
    void Revenir() override { log_ << QStringLiteral("Revenir"); }
    void L_ThreadAffCarre(int level, bool start) override {
        log_ << QStringLiteral("L_ThreadAffCarre %1 %2").arg(level).arg(start);
    }
    void L_ThreadAutoCherch(bool start) override {
        log_ << QStringLiteral("L_ThreadAutoCherch %1").arg(start);
    }
    int AffEnCours() const override { return affEnCours; }
    void SetAffEnCours(int value) override {
        log_ << QStringLiteral("SetAffEnCours %1").arg(value);
        affEnCours = value;
    }

    engine::Engine jeu;
    bool searchMarked = false;
    int affEnCours = -1;

private:
    QStringList& log_;
};
