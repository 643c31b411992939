/*
 * Owns the main game window and ties it to the App: the menu bar's marks follow the window's
 * signals, and the other methods pass calls straight to the window. The constructor attaches the
 * link, runs the optional beforeOpening callback, then opens the window.
 */
#include "shell/win_main_link.h"

#include "main_window/win_main.h"
#include "shell/app.h"
#include "shell/menubar1.h"

namespace shell {

WinMainLink::WinMainLink(App& app, const std::function<void(WinMainLink&)>& beforeOpening)
    : app_(app), window_(std::make_unique<WinMain>(app.settings(), app.MainWindowHooks())) {
    window_->setMenuBar(&app.menubar());
    Menubar1* menubar = &app.menubar();
    QObject::connect(window_.get(), &WinMain::modeChanged, menubar, &Menubar1::SetModeMark);
    QObject::connect(window_.get(), &WinMain::searchMarkChanged, menubar, &Menubar1::SetSearchMark);
    // The mark follows the window's visibility, whatever the signal says.
    QObject::connect(window_.get(), &WinMain::prefsMarkChanged, &app, [&app] { app.SyncMarks(); });
    // Attached first, so App code run by beforeOpening or by the opening already finds this link.
    app.AttachWindow(this);
    if (beforeOpening) beforeOpening(*this);
    window_->Event_Opening();
}

WinMainLink::~WinMainLink() {
    app_.AttachWindow(nullptr);
    // setMenuBar made the window the menu bar's parent; taking it back before window_ is destroyed
    // keeps the App's menu bar from being deleted with the window.
    app_.menubar().setParent(nullptr);
}

const engine::Engine& WinMainLink::Jeu() const {
    return window_->Jeu();
}
bool WinMainLink::SearchMarked() const {
    return window_->SearchMarked();
}
void WinMainLink::ChgtModeJeu(int mode) {
    window_->ChgtModeJeu(mode);
}
void WinMainLink::InitCarre(bool full) {
    window_->InitCarre(full);
}
void WinMainLink::CptNbreDir() {
    window_->CptNbreDir();
}
bool WinMainLink::RestoreGame(const engine::SavedGame& saved) {
    return window_->RestoreGame(saved);
}
void WinMainLink::Revenir() {
    window_->Revenir();
}
void WinMainLink::TouchMagic_C() {
    window_->TouchMagic_C();
}
void WinMainLink::L_ThreadAffCarre(int level, bool start) {
    window_->L_ThreadAffCarre(level, start);
}
void WinMainLink::L_ThreadAutoCherch(bool start) {
    window_->L_ThreadAutoCherch(start);
}
bool WinMainLink::RechEnCours() const {
    return window_->RechEnCours();
}
QWidget* WinMainLink::Widget() {
    return window_.get();
}

} // namespace shell
