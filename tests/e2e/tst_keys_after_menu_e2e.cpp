// The menus and the board's keys: the menus are reached from the keyboard (F10, or Alt pressed and
// released alone while Alt is not the magic key), and however a menu or the menu bar's keyboard mode
// was left, Esc then reaches the board and stops a search that Ctrl+F started. A menu opened with the
// mouse leaves no keyboard mode behind, whatever closed it. Each row is a short script of what the
// player does and sees; the clicks and keys go the window system's way, to the open menu while one is
// open and to the window's focus otherwise.
#include "launcher.h"

#include "main_window/win_main.h"
#include "shell/app.h"
#include "shell/menubar1.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QTest>

namespace {

constexpr int kMagicShift = 0;
constexpr int kMagicControl = 1;
constexpr int kMagicAlt = 2;

// Every row ends the same way, unless it ends with a count stopped already: the menu bar has let the
// keyboard go, the count starts, Esc stops it.
// Whether the title of `menu` is drawn in the highlight's colour somewhere: the player sees which
// title the arrows have reached.
bool drawnHighlighted(Menubar1& bar, QMenu* menu) {
    const QImage picture = bar.grab().toImage();
    const QRect title = bar.actionGeometry(menu->menuAction());
    const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
    const qreal scale = picture.devicePixelRatio();
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            if (picture.pixel(QPoint(x, y) * scale) == highlight) return true;
    return false;
}

const QStringList kEnd = {"none", "key Ctrl+F", "searching", "key Esc", "stopped"};

} // namespace

class TestKeysAfterMenuE2e : public QObject {
    Q_OBJECT
private slots:
    void escapeReachesTheBoard_data();
    void escapeReachesTheBoard();
    void cleanup();

private:
    // One step of a row's script (see escapeReachesTheBoard_data); the test fails where what it
    // expects is not so.
    void step(shell::Program& program, const QString& line);
};

void TestKeysAfterMenuE2e::escapeReachesTheBoard_data() {
    QTest::addColumn<int>("magicKey");
    QTest::addColumn<QStringList>("script");
    // Steps: "click M" clicks the title of menu M (with the modifiers held); "hover M" moves the mouse
    // from the open menu onto M's title; "choose N" clicks the item of the game mode N in the open menu;
    // "elsewhere" clicks the window beside the board; "key K" types K, "press K" and "release K" only
    // press or release it. Checks: "mode M" the bar in its keyboard mode, M's title chosen and drawn
    // highlighted, no menu open; "open M" menu M open; "none" no keyboard mode, no title chosen, no menu
    // open; "game N" the game mode is N; "searching", "stopped" the count's state.
    QTest::addRow("menu opened with a click, closed with Esc")
        << kMagicShift << QStringList{"click OptionsMenu", "open OptionsMenu", "key Esc"};
    QTest::addRow("menu reached from another, closed with Esc")
        << kMagicShift
        << QStringList{"click FichMenu", "open FichMenu", "hover OptionsMenu", "open OptionsMenu", "key Esc"};
    QTest::addRow("menu opened with a click, closed by a click beside it")
        << kMagicShift << QStringList{"click OptionsMenu", "open OptionsMenu", "elsewhere"};
    QTest::addRow("menu opened with a click, an item chosen")
        << kMagicShift << QStringList{"click OptionsMenu", "open OptionsMenu", "choose 0", "game 0"};
    QTest::addRow("menu opened with a click while Alt, the magic key, is held")
        << kMagicAlt
        << QStringList{"press Alt", "click OptionsMenu", "open OptionsMenu", "release Alt", "key Esc"};
    QTest::addRow("F10, then Esc") << kMagicShift << QStringList{"key F10", "mode FichMenu", "key Esc"};
    QTest::addRow("F10 twice") << kMagicAlt << QStringList{"key F10", "mode FichMenu", "key F10"};
    QTest::addRow("F10, a menu opened with Down, Esc twice")
        << kMagicShift << QStringList{"key F10",       "key Right", "mode EditMenu", "key Down",
                                      "open EditMenu", "key Esc",   "mode EditMenu", "key Esc"};
    QTest::addRow("F10 chooses a game mode")
        << kMagicShift << QStringList{"key F10",          "key Right",  "key Right",
                                      "mode OptionsMenu", "key Down",   "open OptionsMenu",
                                      "key Down",         "key Return", "game 1"};
    QTest::addRow("F10 chooses a game mode while Alt is the magic key")
        << kMagicAlt
        << QStringList{"key F10",          "key Left", "mode AideMenu", "key Left",   "key Return",
                       "open OptionsMenu", "key Down", "key Down",      "key Return", "game 2"};
    QTest::addRow("Alt alone chooses a game mode while Control is the magic key")
        << kMagicControl << QStringList{"key Alt",  "mode FichMenu", "key Right",  "key Right",
                                        "key Down", "key Down",      "key Return", "game 1"};
    QTest::addRow("Alt alone, then Esc") << kMagicShift << QStringList{"key Alt", "mode FichMenu", "key Esc"};
    QTest::addRow("Alt alone twice") << kMagicShift << QStringList{"key Alt", "mode FichMenu", "key Alt"};
    QTest::addRow("Alt alone while it is the magic key") << kMagicAlt << QStringList{"key Alt", "none"};
    QTest::addRow("Alt, the magic key, alone during a search")
        << kMagicAlt << QStringList{"key Ctrl+F", "searching", "key Alt", "none", "key Esc", "stopped"};
}

void TestKeysAfterMenuE2e::escapeReachesTheBoard() {
    QFETCH(int, magicKey);
    QFETCH(QStringList, script);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    const std::unique_ptr<shell::Program> program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    program->app().settings().N_Magic = static_cast<std::int16_t>(magicKey);
    WinMain& window = program->window();
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    QCOMPARE(window.Jeu().Mode(), 3); // a first start's game, which no row chooses
    if (script.last() != QLatin1String("stopped")) script += kEnd;
    for (const QString& line : script) {
        step(*program, line);
        if (QTest::currentTestFailed()) QFAIL(qPrintable("at the step \"" + line + '"'));
    }
    QVERIFY(e2e::Launcher::waitIdle(*program));
}

void TestKeysAfterMenuE2e::step(shell::Program& program, const QString& line) {
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    const QString what = line.section(QLatin1Char(' '), 1);
    WinMain& window = program.window();
    Menubar1& bar = program.app().menubar();
    QMenu* const menu = bar.Menu(what.toStdString());
    QWindow* const keyboard = window.windowHandle();
    const auto titleCentre = [&bar](QMenu* title) {
        return bar.actionGeometry(title->menuAction()).center();
    };
    const auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };

    if (verb == QLatin1String("click")) {
        QVERIFY(menu);
        QTest::mouseClick(&bar, Qt::LeftButton, QGuiApplication::keyboardModifiers(), titleCentre(menu));
    } else if (verb == QLatin1String("hover")) {
        // The open menu has the mouse, and hands a move over the menu bar on to it.
        QVERIFY(menu && openMenu());
        QTest::mouseMove(openMenu()->windowHandle(),
                         openMenu()->mapFromGlobal(bar.mapToGlobal(titleCentre(menu))));
    } else if (verb == QLatin1String("choose")) {
        QAction* item = bar.Item("JeuNbCases", what.toInt());
        QVERIFY(item && openMenu());
        QTest::mouseClick(openMenu()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          openMenu()->actionGeometry(item).center());
    } else if (verb == QLatin1String("elsewhere")) {
        // Below the board, where a click plays nothing.
        QTest::mouseClick(keyboard, Qt::LeftButton, Qt::NoModifier,
                          QPoint(window.width() / 2, window.height() - 4));
    } else if (verb == QLatin1String("key") || verb == QLatin1String("press") ||
               verb == QLatin1String("release")) {
        const QKeyCombination key =
            what == QLatin1String("Alt") ? QKeyCombination(Qt::Key_Alt) : QKeySequence::fromString(what)[0];
        QVERIFY(key.key() != Qt::Key_unknown);
        if (verb == QLatin1String("key"))
            QTest::keyClick(keyboard, key.key(), key.keyboardModifiers());
        else if (verb == QLatin1String("press"))
            QTest::keyPress(keyboard, key.key(), key.keyboardModifiers());
        else
            QTest::keyRelease(keyboard, key.key(), key.keyboardModifiers());
    } else if (verb == QLatin1String("mode")) {
        QVERIFY(menu);
        QVERIFY2(!openMenu(), "a menu is open");
        QCOMPARE(bar.activeAction(), menu->menuAction());
        QVERIFY2(bar.hasFocus(), "the menu bar is not in its keyboard mode");
        QVERIFY2(drawnHighlighted(bar, menu), "the chosen title is not highlighted");
    } else if (verb == QLatin1String("open")) {
        QVERIFY(menu);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(menu));
    } else if (verb == QLatin1String("none")) {
        QTRY_VERIFY2(!openMenu(), "a menu is open");
        if (const QAction* chosen = bar.activeAction())
            QFAIL(qPrintable("a title chosen: " + chosen->text()));
        QVERIFY2(!bar.hasFocus(), "the menu bar kept the keyboard");
    } else if (verb == QLatin1String("game")) {
        QCOMPARE(window.Jeu().Mode(), what.toInt());
    } else if (verb == QLatin1String("searching")) {
        QVERIFY2(window.RechEnCours(), "the count did not start");
    } else if (verb == QLatin1String("stopped")) {
        // Esc stops the search before its press returns.
        QVERIFY2(!window.RechEnCours(), "the count goes on");
    } else {
        QFAIL("unknown step");
    }
    // A window manager gives the game window its activation back once a menu has closed; the offscreen
    // platform leaves it with the closed menu.
    if (!openMenu() && QApplication::activeWindow() != &window) {
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }
}

// A failed test may leave a menu open, which would take the keys of the next.
void TestKeysAfterMenuE2e::cleanup() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

QTEST_MAIN(TestKeysAfterMenuE2e)
#include "tst_keys_after_menu_e2e.moc"
