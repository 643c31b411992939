// What the menu commands ask of the game window. WinMainLink adapts the real window; the tests
// give the shell a recording fake instead.
#pragma once

class QWidget;

namespace shell {

class GameWindow {
public:
    virtual ~GameWindow() = default;

    // The engine's game mode: 0 star 10x10, 1 star 6x6, 2 knight 10x10, 3 knight 6x6; -1 before
    // the first mode change.
    virtual int Mode() const = 0;
    // True from the start of a search until its end (the "Recherche…" check mark).
    virtual bool SearchMarked() const = 0;

    virtual void ChgtModeJeu(int mode) = 0;
    virtual void InitCarre(bool full) = 0;
    virtual void CptNbreDir() = 0;
    virtual void Revenir() = 0;
    virtual void L_ThreadAffCarre(int level, bool start) = 0;
    virtual void L_ThreadAutoCherch(bool start) = 0;
    // Cursor of the space-bar replay; -1 when none runs.
    virtual int AffEnCours() const = 0;
    virtual void SetAffEnCours(int value) = 0;
    // True while a solver search runs (RechEnCours).
    virtual bool RechEnCours() const { return SearchMarked(); }
    // The window on screen, which the preferences place and measure; none for a fake.
    virtual QWidget* Widget() { return nullptr; }
};

} // namespace shell
