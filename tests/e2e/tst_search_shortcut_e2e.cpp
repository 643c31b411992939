// "Recherche…" started with its shortcut Ctrl+F while Control is the magic key: the player still holds
// Control when the solver first reads the key, and that Control must not let the search take back the
// player's numbers; the search answers as when it is chosen in the menu. Control held on purpose while
// the item is clicked still lets the search go back to the 1 and beyond. The keys and clicks go through
// the window system's path, as a keyboard's and a mouse's do, to the menu and to the modifier snapshot
// that the solver reads.
#include "launcher.h"

#include "main_window/win_main.h"
#include "platform/modifier_keys.h"
#include "platform/services.h"
#include "shell/app.h"
#include "shell/menubar1.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <utility>

namespace {

// One key event as the window system hands it over. It carries the modifiers that are down once it has
// happened, which is what the offscreen platform then reports as the keyboard's state (a real display
// reports its own); QTest's key functions would press and release the modifiers around each key again.
void keyEvent(QWindow* window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers down) {
    qt_handleKeyEvent(window, type, key, down);
    QCoreApplication::processEvents();
}

// Knight moves 1 to 7, from which no path fills the board.
constexpr std::array<std::pair<int, int>, 7> kPath{{{1, 4}, {3, 5}, {4, 3}, {5, 5}, {3, 4}, {1, 3}, {2, 1}}};

// How long the player holds Control: the solver reads the key 10 ms after the search starts.
constexpr int kHoldMs = 300;

// Opens the menu that holds `item` and clicks the item, with the keys that are down.
void clickMenuItem(QAction* item, Qt::KeyboardModifiers down) {
    QMenu* menu = nullptr;
    for (QObject* object : item->associatedObjects())
        if ((menu = qobject_cast<QMenu*>(object))) break;
    QVERIFY(menu);
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, down, menu->actionGeometry(item).center());
}

} // namespace

class TestSearchShortcutE2e : public QObject {
    Q_OBJECT
private slots:
    void searchKeepsThePlayersNumbers_data();
    void searchKeepsThePlayersNumbers();
};

void TestSearchShortcutE2e::searchKeepsThePlayersNumbers_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<bool>("controlHeld");
    QTest::addColumn<bool>("takesBack"); // the player's numbers
    QTest::addRow("chosen in the menu") << false << false << false;
    QTest::addRow("chosen in the menu with Control held") << false << true << true;
    QTest::addRow("Ctrl+F") << true << true << false;
}

void TestSearchShortcutE2e::searchKeepsThePlayersNumbers() {
    QFETCH(bool, byShortcut);
    QFETCH(bool, controlHeld);
    QFETCH(bool, takesBack);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    const std::unique_ptr<shell::Program> program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    WinMain& window = program->window();
    QCOMPARE(window.Jeu().Mode(), 3);
    QCOMPARE(int(program->app().settings().N_Magic), 1);
    for (const auto& [row, col] : kPath) QVERIFY(e2e::Launcher::clickCell(*program, row, col));
    QCOMPARE(int(window.Jeu().Nombre()), 7);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSignalSpy pictures(&window, &WinMain::boardPublished);
    QWindow* keyboard = window.windowHandle();
    if (controlHeld) keyEvent(keyboard, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    if (byShortcut) {
        keyEvent(keyboard, QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
        keyEvent(keyboard, QEvent::KeyRelease, Qt::Key_F, Qt::ControlModifier);
    } else {
        clickMenuItem(program->app().menubar().Item("OptionsAuto"),
                      controlHeld ? Qt::ControlModifier : Qt::NoModifier);
    }
    QVERIFY2(window.SearchMarked(), "the search has not started");
    if (controlHeld) {
        // Control stays down for the hold, and at least until the solver has drawn, so it has read the key.
        QElapsedTimer held;
        held.start();
        QVERIFY(QTest::qWaitFor([&] { return !pictures.isEmpty() && held.elapsed() >= kHoldMs; }, 10000));
        QVERIFY(platform::services().modifiers->current().control);
        keyEvent(keyboard, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    }
    QVERIFY(e2e::Launcher::waitIdle(*program, 30000));

    const engine::Engine& game = window.Jeu();
    if (takesBack) {
        // Back to the 1 and beyond, the search fills the board on another path.
        QCOMPARE(int(game.Nombre()), 36);
        return;
    }
    // No completion from these seven numbers, and they stay where the player put them.
    QCOMPARE(int(game.Nombre()), 7);
    for (std::size_t n = 0; n < kPath.size(); ++n)
        QCOMPARE(int(game.Carre(kPath[n].first, kPath[n].second)), int(n) + 1);
}

QTEST_MAIN(TestSearchShortcutE2e)
#include "tst_search_shortcut_e2e.moc"
