// Clicks on the board: what each kind of click plays, where the head goes and which colour it takes,
// the stop-search prompt of a loaded game's suspended search (asked by a click or a take-back), clicks
// during a search and before the board exists, and a magic-key setting out of range.
#include "boards.h"
#include "window_fixture.h"

#include "platform/modifier_keys.h"
#include "platform/qt_services_parts.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

using platform::Modifiers;

// Registers Modifiers with Qt's meta-type system, which QTest::addColumn<Modifiers> and QFETCH
// need to store and fetch it as a data-table column.
Q_DECLARE_METATYPE(platform::Modifiers)

namespace {

// The canvas is 331 pixels wide and its cells are 55 pixels, so six cells cover pixels 0 to 329;
// pixel 330 falls past column 5 and row 5 and maps to no cell, which is why a click there only
// plays "Bop".
constexpr int kLast = 330; // the canvas's last pixel: on the closing grid line, in no cell

// Cell (row, col) spans 55 pixels from col * 55; adding 27 lands in its middle, so (3, 3) gives
// (192, 192), clear of every grid line.
QPoint centre(int row, int col) {
    return {col * 55 + 27, row * 55 + 27};
}

} // namespace

// Each test gets a new, opened window from init and drops it in cleanup, so no board, sound or
// modifier setting carries over from one test to the next.
class TestMouse : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { fixture_.reset(); }

    void clicks_data();
    void clicks();
    void firstNumberStartsThePath();
    void stopSearchPrompt_data();
    void stopSearchPrompt();
    void clickDuringASearchOnlyPlaysBop();
    void rightClickFlagLastsUntilTheRelease();
    void magicKeyOutOfRangeIsNoKey_data();
    void magicKeyOutOfRangeIsNoKey();
    void pressBeforeTheBoardExistsIsIgnored();

private:
    std::unique_ptr<WindowFixture> fixture_;
};

void TestMouse::init() {
    fixture_ = std::make_unique<WindowFixture>();
    fixture_->open();
    // Drains the sounds the opening played, so each test compares only what its own clicks
    // produce.
    fixture_->takeSounds();
}

// One row per kind of click: press and release points, which button, the magic-key setting,
// whether Shift reads as held, then the expected sounds, count of numbers, head colour and whether
// the game is marked modified.
void TestMouse::clicks_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<int>("magicKey");
    QTest::addColumn<bool>("shiftHeld");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<uint>("head");
    QTest::addColumn<bool>("modified");

    const QStringList bop{"Bop"};
    QTest::addRow("legal move") << boards::kTwenty << centre(3, 3) << centre(3, 3) << false << 0 << false
                                << QStringList{"SonCarte2"} << 21 << 0x0080FFu << true;
    QTest::addRow("illegal move") << boards::kTwenty << centre(0, 1) << centre(0, 1) << false << 0 << false
                                  << bop << 20 << 0x0080FFu << false;
    QTest::addRow("filled cell") << boards::kTwenty << centre(0, 0) << centre(0, 0) << false << 0 << false
                                 << bop << 20 << 0x0080FFu << false;
    // Press and release on different cells is no click on either, so nothing moves and "Bop"
    // plays.
    QTest::addRow("released on another cell") << boards::kTwenty << centre(3, 3) << centre(3, 2) << false << 0
                                              << false << bop << 20 << 0x0080FFu << false;
    QTest::addRow("last pixel row") << boards::kEmpty << QPoint(100, kLast) << QPoint(100, kLast) << false
                                    << 0 << false << bop << 0 << 0x0080FFu << false;
    QTest::addRow("last pixel column") << boards::kEmpty << QPoint(kLast, 100) << QPoint(kLast, 100) << false
                                       << 0 << false << bop << 0 << 0x0080FFu << false;
    // The release at x = -3 lies outside the canvas, so the press on column 0 leads to no move.
    QTest::addRow("released left of column 0") << boards::kEmpty << QPoint(3, 100) << QPoint(-3, 100) << false
                                               << 0 << false << bop << 0 << 0x0080FFu << false;
    QTest::addRow("completing move") << boards::kThirtyFive << centre(0, 5) << centre(0, 5) << false << 0
                                     << false << QStringList{"Carillon"} << 36 << 0xF020FFu << false;
    QTest::addRow("dead end") << boards::kFive << centre(5, 0) << centre(5, 0) << false << 0 << false
                              << QStringList{"Bris_de_verre"} << 6 << 0xFF3C32u << true;
    // With setting 0 and Shift held, a click on the cell holding 5 takes every later number back
    // and leaves 5 as the head.
    QTest::addRow("Shift magic back to 5") << boards::kTwenty << centre(5, 3) << centre(5, 3) << false << 0
                                           << true << QStringList{"Zoum"} << 5 << 0x0080FFu << true;
    QTest::addRow("right click is Control magic")
        << boards::kTwenty << centre(5, 3) << centre(5, 3) << true << 1 << false << QStringList{"Zoum"} << 5
        << 0x0080FFu << true;
    QTest::addRow("right click without Control magic is a click")
        << boards::kTwenty << centre(3, 3) << centre(3, 3) << true << 0 << false << QStringList{"SonCarte2"}
        << 21 << 0x0080FFu << true;
    // Magic on the head itself changes nothing and plays no sound.
    QTest::addRow("magic on the last number: hint only")
        << boards::kTwenty << centre(5, 4) << centre(5, 4) << false << 0 << true << QStringList{} << 20
        << 0x0080FFu << false;
    QTest::addRow("magic on an empty cell is a move")
        << boards::kTwenty << centre(3, 3) << centre(3, 3) << false << 0 << true << QStringList{"SonCarte2"}
        << 21 << 0x0080FFu << true;
}

void TestMouse::clicks() {
    QFETCH(QString, board);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, rightButton);
    QFETCH(int, magicKey);
    QFETCH(bool, shiftHeld);
    QFETCH(QStringList, sounds);
    QFETCH(int, nombre);
    QFETCH(uint, head);
    QFETCH(bool, modified);

    // Set before the board is played, so the window reads this magic-key setting from the first
    // click on.
    fixture_->app->N_Magic = static_cast<std::int16_t>(magicKey);
    QVERIFY(fixture_->playBoard(boards::kKnight6, board.toStdString()));
    fixture_->takeSounds();
    // Shift reads as held only for this one click and is cleared at once, so waitIdle and the
    // checks below see no modifier.
    fixture_->doubles->modifiers.set(Modifiers{shiftHeld, false, false});
    fixture_->clickAt(press, release, rightButton ? Qt::RightButton : Qt::LeftButton);
    fixture_->doubles->modifiers.set(Modifiers{});
    QVERIFY(fixture_->waitIdle());

    const engine::Engine& game = fixture_->window->Jeu();
    const std::vector<QString> played = fixture_->takeSounds();
    QCOMPARE(QStringList(played.begin(), played.end()), sounds);
    QCOMPARE(static_cast<int>(game.Nombre()), nombre);
    QCOMPARE(game.CoulCase(), head);
    QCOMPARE(fixture_->app->ModifPartie.load(), modified);
    // The head cell must hold the last number, 21 after a legal move on a board of 20.
    if (nombre > 0) QCOMPARE(static_cast<int>(game.Carre(game.CL(), game.CC())), nombre);
    // The undo walks forward from the clicked number: nothing above it is left.
    int highest = 0;
    // A scan of all 36 cells for the highest number; after the Shift magic back to 5 it must be 5,
    // proving 6 to 20 were all erased and not just the count lowered.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) highest = std::max<int>(highest, game.Carre(r, c));
    QCOMPARE(highest, nombre);
    QVERIFY(fixture_->doubles->dialogs.dialogs().empty());
}

// On the empty board left by init, the first click may go anywhere and makes that cell the head,
// holding 1.
void TestMouse::firstNumberStartsThePath() {
    fixture_->click(2, 3);
    QVERIFY(fixture_->waitIdle());
    const engine::Engine& game = fixture_->window->Jeu();
    QCOMPARE(static_cast<int>(game.Carre(2, 3)), 1);
    QCOMPARE(static_cast<int>(game.DirNbre(0)), 0);
    QCOMPARE(game.CL(), std::int16_t{2});
    QCOMPARE(game.CC(), std::int16_t{3});
}

// Arrêter lets the trigger go through after the search ends: 21 after a click, 19 after a
// take-back; any other answer leaves 20.
void TestMouse::stopSearchPrompt_data() {
    QTest::addColumn<QString>("trigger"); // "click" on an empty cell, or "Backspace", the take-back
    QTest::addColumn<QString>("press");   // a caption, "Escape", or "Close" (the title bar's ×)
    QTest::addColumn<int>("nombre");
    QTest::addColumn<bool>("abandoned");
    const QString keep = Localisation::Btn_NePasArreter();
    const QString stop = Localisation::Btn_Arreter();
    QTest::addRow("click, Ne pas arrêter: the click is dropped") << "click" << keep << 20 << false;
    QTest::addRow("click, closed with the title bar: the click is dropped") << "click"
                                                                            << "Close" << 20 << false;
    QTest::addRow("click, Arrêter: the search is abandoned, then the move") << "click" << stop << 21 << true;
    QTest::addRow("click, Esc presses Arrêter") << "click"
                                                << "Escape" << 21 << true;
    QTest::addRow("take-back, Ne pas arrêter: nothing taken back") << "Backspace" << keep << 20 << false;
    QTest::addRow("take-back, closed with the title bar: nothing taken back") << "Backspace"
                                                                              << "Close" << 20 << false;
    QTest::addRow("take-back, Arrêter: the search is abandoned, then 20 taken back")
        << "Backspace" << stop << 19 << true;
    QTest::addRow("take-back, Esc presses Arrêter") << "Backspace"
                                                    << "Escape" << 19 << true;
}

// On Qt's own box, answered as a player answers it: a click on a button, the Esc key, or the window
// manager's close request.
void TestMouse::stopSearchPrompt() {
    QFETCH(QString, trigger);
    QFETCH(QString, press);
    QFETCH(int, nombre);
    QFETCH(bool, abandoned);
    // A game loaded with a whole-board search suspended on its third start cell.
    std::optional<engine::SavedGame> suspended = WindowFixture::gameOf(boards::kKnight6, boards::kTwenty);
    QVERIFY(suspended);
    suspended->caseDepart = 2;
    suspended->nbSol = 7;
    QVERIFY(fixture_->restore(*suspended));
    const engine::Engine& game = fixture_->window->Jeu();
    auto* count = fixture_->window->findChild<QLabel*>(QStringLiteral("StaticTextNbSol"));
    QCOMPARE(count->text(), QStringLiteral("7"));
    // Cleared so that the single beep counted below is the prompt's own.
    fixture_->doubles->beeper.reset();

    platform::QtDialogPresenter qtDialogs;
    // Keeps every other double of the fixture and swaps only the dialog presenter for Qt's, so a
    // real QMessageBox opens.
    platform::Services withQtDialogs = fixture_->doubles->set();
    withQtDialogs.dialogs = &qtDialogs;
    const platform::ServicesScope scope(withQtDialogs);
    int boxes = 0;
    QString text;
    QStringList captions;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box runs its own modal event loop, so the click or key below does not return until the
    // box is answered; this timer fires inside that loop and answers it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        ++boxes;
        text = box->text();
        icon = box->icon();
        captions.clear();
        for (const QAbstractButton* button : box->buttons()) captions << button->text();
        // close() stands for the title bar's close request, which the box treats as the answer
        // that keeps the search.
        if (press == "Close") {
            box->close();
        } else if (press == "Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            for (QAbstractButton* button : box->buttons())
                if (button->text() == press) button->click();
        }
        // Should the box still be open, it is closed so that the test fails rather than hangs.
        if (box->isVisible()) box->reject();
    });
    // Started before the trigger, because the trigger blocks while the box is open.
    poll.start(10);
    if (trigger == "click")
        fixture_->click(3, 3);
    else
        fixture_->key(Qt::Key_Backspace);
    poll.stop();
    QVERIFY(fixture_->waitIdle());

    QCOMPARE(fixture_->doubles->beeper.count(), 1);
    QCOMPARE(boxes, 1);
    QCOMPARE(text, Localisation::Txt_RechEnCours());
    // Sorted, so the check does not depend on the order in which the style lays out the buttons.
    captions.sort();
    QCOMPARE(captions, (QStringList{Localisation::Btn_Arreter(), Localisation::Btn_NePasArreter()}));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(static_cast<int>(game.Nombre()), nombre);
    if (abandoned) {
        // On abandoning, the start cell leaves 2, the solution count returns to 0, and the label
        // shows the waiting tooltip again.
        QCOMPARE(static_cast<int>(game.CaseDepart()), 15);
        QCOMPARE(game.NbSol(), 0u);
        QCOMPARE(count->text(), QString());
        QCOMPARE(count->toolTip(), Localisation::Txt_Attente());
    } else {
        QCOMPARE(static_cast<int>(game.CaseDepart()), 2);
        QCOMPARE(game.NbSol(), 7u);
        QCOMPARE(count->text(), QStringLiteral("7"));
    }
}

// The event loop is not run while waiting, so the solver stays paused at its first picture, 21,
// and the search counts as running through both clicks.
void TestMouse::clickDuringASearchOnlyPlaysBop() {
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    fixture_->takeSounds();
    WinMain& window = *fixture_->window;
    window.L_ThreadAutoCherch(true);
    // The solver draws its first step, 21, and waits until the window publishes it, which needs the event
    // loop: the search runs while the clicks come.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (window.ThreadAutoCherchState() != platform::ThreadState::Paused &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QVERIFY(window.RechEnCours());
    // A snapshot of the whole game, so the comparison after the clicks shows that neither one
    // changed anything at all.
    const engine::SavedGame searched = window.Jeu().Sauvegarde();
    QCOMPARE(static_cast<int>(window.Jeu().Nombre()), 21);
    fixture_->click(2, 5); // an empty cell
    fixture_->click(5, 4, Qt::RightButton);
    QVERIFY(window.Jeu().Sauvegarde() == searched);
    QVERIFY(window.RechEnCours());
    const std::vector<QString> played = fixture_->takeSounds();
    QCOMPARE(QStringList(played.begin(), played.end()), (QStringList{"Bop", "Bop"}));
    QVERIFY(fixture_->doubles->dialogs.plainTexts().empty());
    // Stops the search and waits, so cleanup never destroys a window while its solver thread is
    // still running.
    window.L_ThreadAutoCherch(false);
    QVERIFY(fixture_->waitIdle());
}

// With setting 1 the right button acts as the magic key for as long as it is down.
void TestMouse::rightClickFlagLastsUntilTheRelease() {
    fixture_->app->N_Magic = 1;
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    QTest::mousePress(fixture_->canvas(), Qt::RightButton, Qt::NoModifier, centre(0, 1));
    QVERIFY(fixture_->window->TouchMagic_P());
    // Released on another cell, so the click does nothing and the count stays at 20 whatever the
    // flag did.
    QTest::mouseRelease(fixture_->canvas(), Qt::RightButton, Qt::NoModifier, centre(0, 2));
    QVERIFY(!fixture_->window->TouchMagic_P());
    QVERIFY(fixture_->waitIdle());
    QCOMPARE(static_cast<int>(fixture_->window->Jeu().Nombre()), 20);
}

// Settings 5 and -1 both lie outside the range that names a key, so neither the right button,
// Control nor all three keys held may act as the magic key.
void TestMouse::magicKeyOutOfRangeIsNoKey_data() {
    QTest::addColumn<int>("magicKey");
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<Modifiers>("held");
    QTest::addRow("right click") << 5 << true << Modifiers{};
    QTest::addRow("Control held") << 5 << false << Modifiers{false, true, false};
    QTest::addRow("every key held and a right click") << -1 << true << Modifiers{true, true, true};
}

// Only a hand-edited preferences file holds such a setting: no key is then the magic key, so a click
// on an earlier number is a plain click on a filled cell, and the setting is reported once.
void TestMouse::magicKeyOutOfRangeIsNoKey() {
    QFETCH(int, magicKey);
    QFETCH(bool, rightButton);
    QFETCH(Modifiers, held);
    fixture_->app->N_Magic = static_cast<std::int16_t>(magicKey);
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    fixture_->takeSounds();
    fixture_->doubles->modifiers.set(held);
    // Two clicks, so that the single report expected below shows the bad setting is reported only
    // once and not on each click.
    for (int click = 0; click < 2; ++click) {
        fixture_->clickAt(centre(5, 3), centre(5, 3), rightButton ? Qt::RightButton : Qt::LeftButton);
        QVERIFY(fixture_->waitIdle());
    }
    fixture_->doubles->modifiers.set(Modifiers{});

    const engine::Engine& game = fixture_->window->Jeu();
    QCOMPARE(static_cast<int>(game.Nombre()), 20);
    const std::vector<QString> played = fixture_->takeSounds();
    QCOMPARE(QStringList(played.begin(), played.end()), (QStringList{"Bop", "Bop"}));
    // The report may arrive later through the event loop; up to five seconds are allowed for it,
    // and the one-element list rejects a second report.
    QTRY_COMPARE_WITH_TIMEOUT(
        fixture_->doubles->dialogs.plainTexts(),
        std::vector<QString>{
            "Error ! Please contact the authors.\nTouchMagic, should be Shift or Alt (Option) or Control !"},
        5000);
}

// A second fixture that is never opened, so its board does not exist yet; the press must only play
// "Bop" and place no number.
void TestMouse::pressBeforeTheBoardExistsIsIgnored() {
    WindowFixture unopened;
    QTest::mousePress(unopened.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(unopened.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(static_cast<int>(unopened.window->Jeu().Nombre()), 0);
    const std::vector<QString> played = unopened.takeSounds();
    QCOMPARE(QStringList(played.begin(), played.end()), QStringList{"Bop"});
}

// Generates main, which creates the application and runs each private slot with init before it and
// cleanup after it.
QTEST_MAIN(TestMouse)
#include "tst_mouse.moc"
