/*
 * Builds a game window on test doubles whose folders lie under a fresh scratch home, with hooks
 * that record each call in `calls` rather than touching files or the network. `open` and
 * `waitIdle` run the event loop until the window's workers have stopped. `gameOf` plays a board of
 * numbers on an engine of its own to get a saved game, which `playBoard` and `restore` hand to the
 * window. Input helpers send mouse and key events, and `takeSounds` reads the sound double from
 * where its last call stopped.
 */
#include "window_fixture.h"

#include "preferences/prefs_settings.h"
#include "utilities/module_values.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <sstream>
#include <thread>

WindowFixture::WindowFixture() {
    doubles = std::make_unique<platform::testing::TestServices>();
    Fncts::ResetModuleValues();
    const QString home = platform::testing::scratchFolder() + QStringLiteral("/home");
    // Removing the home first leaves no file from an earlier fixture; only the data folder is
    // made, so config and documents start absent.
    QDir(home).removeRecursively();
    QDir().mkpath(home + QStringLiteral("/data"));
    doubles->folders.applicationData_ = home + QStringLiteral("/data");
    doubles->folders.preferences_ = home + QStringLiteral("/config");
    doubles->folders.documents_ = home + QStringLiteral("/documents");
    app = std::make_unique<Settings>();
    WinMainHooks hooks;
    hooks.PrefsCharger = [this] {
        ::prefs::ApplyDefaults(*app);
        // The close sequence's auto-save is looked at by the tests that turn it on.
        app->SauvPart = false;
        // With no `prefs` set, the load code is 1.
        return prefs ? prefs(*app) : std::int8_t{1};
    };
    // With no `charger` set, restoring the auto-save file fails.
    hooks.ChargerPartie = [this](const QString& path) { return charger && charger(path); };
    hooks.PrefsSauver = [this] { ++calls.prefsSaved; };
    hooks.SauverPartie = [this](const QString& path) {
        calls.autoSaves.push_back(path);
        app->ModifPartie = false; // the writer clears the mark whatever the outcome
        return saveSucceeds;
    };
    hooks.DiagSiPartEnCours = [this](bool ask) {
        calls.prompts.push_back(ask);
        // The game is dropped only when the window asks and `promptDrops` is set.
        return ask && promptDrops;
    };
    hooks.ShowAbout = [this](bool reminder) { calls.abouts.push_back(reminder); };
    hooks.SendUpdateRequest = [this] { ++calls.updateRequests; };
    hooks.EvOpDocPending = [this] { ++calls.pendingDocuments; };
    hooks.ShowPrefsWindow = [this] { ++calls.prefsShown; };
    window = std::make_unique<WinMain>(*app, std::move(hooks));
}

WindowFixture::~WindowFixture() {
    // The window is destroyed before the module values are reset, the reverse of the constructor's
    // order.
    window.reset();
    Fncts::ResetModuleValues();
}

void WindowFixture::open() {
    window->Event_Opening();
    QTRY_VERIFY_WITH_TIMEOUT(Fncts::AinitProg, 5000);
    waitIdle();
}

bool WindowFixture::spinUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (done()) return true;
        if (clock.elapsed() > timeoutMs) return false;
        // Sleeps between turns to avoid a busy loop; `done` is checked before the clock, so a
        // condition that holds at the deadline still counts.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool WindowFixture::waitIdle(int timeoutMs) {
    return spinUntil(
        [this] {
            return Fncts::DrapMenu && !window->RechEnCours() && window->Control().ThrAffParam.load() == -1 &&
                   window->ThreadAffCarreState() == platform::ThreadState::NotRunning &&
                   window->ThreadAutoCherchState() == platform::ThreadState::NotRunning;
        },
        timeoutMs);
}

std::optional<engine::SavedGame> WindowFixture::gameOf(int mode, std::string_view rows) {
    engine::Engine game;
    game.ChgtModeJeu(mode);
    game.InitCarre(true);
    game.CptNbreDir();
    std::istringstream in{std::string(rows)};
    // Slot n holds the cell of number n, so slot 0 is unused, and {-1,-1} marks a number not on
    // the board.
    std::vector<std::pair<int, int>> cells(static_cast<std::size_t>(game.NbCases() + 1), {-1, -1});
    int highest = 0;
    for (int r = 0; r <= game.MaxLC(); ++r) {
        for (int c = 0; c <= game.MaxLC(); ++c) {
            int n = 0;
            // Fewer numbers than cells, a negative one or one above NbCases gives no game; with a
            // repeated number, its last cell wins.
            if (!(in >> n) || n < 0 || n > game.NbCases()) return std::nullopt;
            if (n > 0) cells[static_cast<std::size_t>(n)] = {r, c};
            highest = std::max(highest, n);
        }
    }
    // Every number from 1 to the highest must be present: rows holding 1, 2 and 4 give no game,
    // since 3 has no cell.
    for (int n = 1; n <= highest; ++n) {
        const auto [r, c] = cells[static_cast<std::size_t>(n)];
        // As the player's clicks play them, the first one marking the path as started.
        if (r < 0 || game.ClickCell(r, c, false) == engine::ClickOutcome::Refused) return std::nullopt;
    }
    return game.Sauvegarde();
}

bool WindowFixture::playBoard(int mode, std::string_view rows) {
    const std::optional<engine::SavedGame> game = gameOf(mode, rows);
    window->L_ThreadAffCarre(-2, false);
    window->ChgtModeJeu(mode);
    window->InitCarre(true);
    window->CptNbreDir();
    // The window is already set to a new empty game when the rows give no game; it then returns
    // false without a restore.
    return game && restore(*game);
}

bool WindowFixture::restore(const engine::SavedGame& game) {
    window->L_ThreadAffCarre(-2, false);
    window->ChgtModeJeu(game.mode);
    if (!window->RestoreGame(game)) return false;
    // The board is redrawn with the settings' `Aide`, and the result is whether the window becomes
    // idle in time.
    window->L_ThreadAffCarre(app->Aide, true);
    return waitIdle();
}

QWidget* WindowFixture::canvas() const {
    return window->findChild<QWidget*>(QStringLiteral("CanvasBid"));
}

QPoint WindowFixture::cellCentre(int row, int col) const {
    const int side = window->LHcase();
    // With a side of 40, row 1 and column 2 give (100, 60).
    return {col * side + side / 2, row * side + side / 2};
}

// Press and release may differ, so a drag across cells can be sent.
void WindowFixture::clickAt(QPoint press, QPoint release, Qt::MouseButton button) {
    QTest::mousePress(canvas(), button, Qt::NoModifier, press);
    QTest::mouseRelease(canvas(), button, Qt::NoModifier, release);
}

void WindowFixture::click(int row, int col, Qt::MouseButton button) {
    clickAt(cellCentre(row, col), cellCentre(row, col), button);
}

void WindowFixture::key(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Only a press is sent, delivered at once; no release follows.
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(window.get(), &press);
}

std::vector<QString> WindowFixture::takeSounds() {
    const auto plays = doubles->sound.plays();
    std::vector<QString> names;
    // With 5 plays and 3 already seen, it returns the names of plays 3 and 4.
    for (std::size_t i = soundsSeen_; i < plays.size(); ++i) names.push_back(plays[i].name);
    soundsSeen_ = plays.size();
    return names;
}
