// A game window on the platform doubles, opened as the program opens it, with helpers to set up a
// board from rows of numbers, click its cells and read its published picture.
#pragma once

#include "main_window/win_main.h"
#include "platform/testing/test_services.h"
#include "utilities/settings.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class WindowFixture {
public:
    // Hooks that record their calls; the preferences hook gives the settings of a missing file, with
    // auto-save off.
    struct Calls {
        int prefsSaved = 0;
        std::vector<QString> autoSaves;
        std::vector<bool> prompts; // the `ask` of each unsaved-game prompt
        std::vector<bool> abouts;  // donation reminder or not
        int updateRequests = 0;
        int pendingDocuments = 0;
        int prefsShown = 0;
    };

    WindowFixture();
    ~WindowFixture();

    // Runs the opening and waits until start-up has finished and the first display has ended.
    void open();
    // Waits (running the event loop) until no worker runs and the idle flag is back.
    bool waitIdle(int timeoutMs = 5000);
    // Runs the event loop in short turns until `done` holds; false after the timeout.
    static bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000);

    // A new game in `mode` with the numbers of `rows` (0 = empty) played in order; false when they
    // are not a path of legal moves. The window is left idle with its board redrawn.
    bool playBoard(int mode, std::string_view rows);
    // The record of that game, as a saved-game file holds it; empty when the numbers are not a path.
    static std::optional<engine::SavedGame> gameOf(int mode, std::string_view rows);
    // The window takes over a game read from a file, as the load command hands it over; false when it
    // refuses it. The window is left idle with its board redrawn.
    bool restore(const engine::SavedGame& game);

    // The centre of a cell in canvas coordinates, and a click there through the canvas.
    QPoint cellCentre(int row, int col) const;
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton);
    void clickAt(QPoint press, QPoint release, Qt::MouseButton button = Qt::LeftButton);
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
    QWidget* canvas() const;

    // Sounds played since the last call, by name.
    std::vector<QString> takeSounds();

    std::unique_ptr<platform::testing::TestServices> doubles;
    std::unique_ptr<Settings> app;
    Calls calls;
    // When set: runs after the preferences hook's settings, and its result is the load code.
    std::function<std::int8_t(Settings&)> prefs;
    // When set: the restore of the auto-save file.
    std::function<bool(const QString&)> charger;
    bool saveSucceeds = true;
    bool promptDrops = false;
    std::unique_ptr<WinMain> window;

private:
    std::size_t soundsSeen_ = 0;
};
