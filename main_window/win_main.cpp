// Placeholder of the game window: enough for the shell to run against its public surface while the
// real window (drawing, threads, input, opening and closing) is being written.
#include "main_window/win_main.h"

#include "utilities/localisation.h"
#include "utilities/settings.h"

#include <QTimer>

WinMain::WinMain(Settings&, WinMainHooks, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Tessarune"));
    setFixedSize(371, 410);
}

WinMain::~WinMain() = default;

void WinMain::Event_Opening() {
    ChgtModeJeu(3);
    InitCarre(true);
    CptNbreDir();
    QTimer::singleShot(200, this, [this] { show(); });
}

namespace {
engine::Engine& placeholderEngine() {
    static engine::Engine jeu;
    return jeu;
}
} // namespace

engine::Engine& WinMain::Jeu() { return placeholderEngine(); }
const engine::Engine& WinMain::Jeu() const { return placeholderEngine(); }

void WinMain::ChgtModeJeu(int mode) {
    if (!Jeu().ChgtModeJeu(mode)) return;
    emit modeChanged(mode);
}

void WinMain::InitCarre(bool full) { Jeu().InitCarre(full); }
void WinMain::CptNbreDir() { Jeu().CptNbreDir(); }
void WinMain::Revenir() { Jeu().TakeBackLast(); }
void WinMain::L_ThreadAffCarre(int, bool) {}
void WinMain::L_ThreadAutoCherch(bool) {}
bool WinMain::RechEnCours() const { return false; }
int WinMain::AffEnCours() const { return Jeu().AffEnCours; }
void WinMain::SetAffEnCours(int value) { Jeu().AffEnCours = static_cast<std::int16_t>(value); }
bool WinMain::SearchMarked() const { return false; }
void WinMain::RefreshAfterLoad() {}
