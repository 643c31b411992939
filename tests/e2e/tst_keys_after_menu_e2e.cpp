// Esc after a menu opened with the mouse and closed with Esc: it still stops a search that Ctrl+F
// started, where the menu bar, keeping the keyboard, would take it to leave its keyboard mode. The menu
// is opened with a click on its title, or reached from another open menu with the mouse, which passes
// the keyboard through the menu bar. The clicks and keys go the window system's way, to the open menu
// while one is open and to the window's focus otherwise.
#include "launcher.h"

#include "main_window/win_main.h"
#include "shell/app.h"
#include "shell/menubar1.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

class TestKeysAfterMenuE2e : public QObject {
    Q_OBJECT
private slots:
    void escapeStopsTheSearchAfterAMenu_data();
    void escapeStopsTheSearchAfterAMenu();
    void cleanup();
};

void TestKeysAfterMenuE2e::escapeStopsTheSearchAfterAMenu_data() {
    QTest::addColumn<bool>("fromAnotherMenu"); // "Fichier" opened first; else a click on "Options"
    QTest::addRow("menu opened with a click") << false;
    QTest::addRow("menu reached from another") << true;
}

void TestKeysAfterMenuE2e::escapeStopsTheSearchAfterAMenu() {
    QFETCH(bool, fromAnotherMenu);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    const std::unique_ptr<shell::Program> program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    WinMain& window = program->window();
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QWindow* keyboard = window.windowHandle();

    Menubar1& bar = program->app().menubar();
    QMenu* file = bar.Menu("FichMenu");
    QMenu* options = bar.Menu("OptionsMenu");
    QVERIFY(file && options);
    const QPoint optionsTitle = bar.actionGeometry(options->menuAction()).center();
    if (fromAnotherMenu) {
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier,
                          bar.actionGeometry(file->menuAction()).center());
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        // The open menu has the mouse, and hands a move over the menu bar on to it.
        QTest::mouseMove(file->windowHandle(), file->mapFromGlobal(bar.mapToGlobal(optionsTitle)));
    } else {
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, optionsTitle);
    }
    QTRY_COMPARE(QApplication::activePopupWidget(), options);
    QTest::keyClick(keyboard, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // A window manager gives the game window its activation back; the offscreen platform leaves it with
    // the closed menu.
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    // The whole-board count, which runs far longer than this test.
    QTest::keyClick(keyboard, Qt::Key_F, Qt::ControlModifier);
    QVERIFY2(window.RechEnCours(), "Ctrl+F started no search");
    // Esc stops the search before its press returns.
    QTest::keyClick(keyboard, Qt::Key_Escape);
    QVERIFY2(!window.RechEnCours(), "Esc left the search running");
    QVERIFY(e2e::Launcher::waitIdle(*program));
}

// A failed test may leave a menu open, which would take the keys of the next.
void TestKeysAfterMenuE2e::cleanup() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

QTEST_MAIN(TestKeysAfterMenuE2e)
#include "tst_keys_after_menu_e2e.moc"
