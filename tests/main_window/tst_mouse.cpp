// Clicks on the board: what each kind of click plays, where the head goes and which colour it takes,
// the stop-search prompt of a loaded game's suspended search, clicks during a search and before the
// board exists, and a magic-key setting out of range.
#include "boards.h"
#include "window_fixture.h"

#include "platform/modifier_keys.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QLabel>
#include <QTest>
#include <chrono>
#include <thread>

using platform::DialogButton;
using platform::Modifiers;

Q_DECLARE_METATYPE(platform::DialogButton)
Q_DECLARE_METATYPE(platform::Modifiers)

namespace {

constexpr int kLast = 330; // the canvas's last pixel: on the closing grid line, in no cell

QPoint centre(int row, int col) {
    return {col * 55 + 27, row * 55 + 27};
}

} // namespace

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
    fixture_->takeSounds();
}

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
    QTest::addRow("released on another cell") << boards::kTwenty << centre(3, 3) << centre(3, 2) << false << 0
                                              << false << bop << 20 << 0x0080FFu << false;
    QTest::addRow("last pixel row") << boards::kEmpty << QPoint(100, kLast) << QPoint(100, kLast) << false
                                    << 0 << false << bop << 0 << 0x0080FFu << false;
    QTest::addRow("last pixel column") << boards::kEmpty << QPoint(kLast, 100) << QPoint(kLast, 100) << false
                                       << 0 << false << bop << 0 << 0x0080FFu << false;
    QTest::addRow("released left of column 0") << boards::kEmpty << QPoint(3, 100) << QPoint(-3, 100) << false
                                               << 0 << false << bop << 0 << 0x0080FFu << false;
    QTest::addRow("completing move") << boards::kThirtyFive << centre(0, 5) << centre(0, 5) << false << 0
                                     << false << QStringList{"Carillon"} << 36 << 0xF020FFu << false;
    QTest::addRow("dead end") << boards::kFive << centre(5, 0) << centre(5, 0) << false << 0 << false
                              << QStringList{"Bris_de_verre"} << 6 << 0xFF3C32u << true;
    QTest::addRow("Shift magic back to 5") << boards::kTwenty << centre(5, 3) << centre(5, 3) << false << 0
                                           << true << QStringList{"Zoum"} << 5 << 0x0080FFu << true;
    QTest::addRow("right click is Control magic")
        << boards::kTwenty << centre(5, 3) << centre(5, 3) << true << 1 << false << QStringList{"Zoum"} << 5
        << 0x0080FFu << true;
    QTest::addRow("right click without Control magic is a click")
        << boards::kTwenty << centre(3, 3) << centre(3, 3) << true << 0 << false << QStringList{"SonCarte2"}
        << 21 << 0x0080FFu << true;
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

    fixture_->app->N_Magic = static_cast<std::int16_t>(magicKey);
    QVERIFY(fixture_->playBoard(boards::kKnight6, board.toStdString()));
    fixture_->takeSounds();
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
    if (nombre > 0) QCOMPARE(static_cast<int>(game.Carre(game.CL(), game.CC())), nombre);
    // The undo walks forward from the clicked number: nothing above it is left.
    int highest = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) highest = std::max<int>(highest, game.Carre(r, c));
    QCOMPARE(highest, nombre);
    QVERIFY(fixture_->doubles->dialogs.dialogs().empty());
}

void TestMouse::firstNumberStartsThePath() {
    fixture_->click(2, 3);
    QVERIFY(fixture_->waitIdle());
    const engine::Engine& game = fixture_->window->Jeu();
    QCOMPARE(static_cast<int>(game.Carre(2, 3)), 1);
    QCOMPARE(static_cast<int>(game.DirNbre(0)), 0);
    QCOMPARE(game.CL(), std::int16_t{2});
    QCOMPARE(game.CC(), std::int16_t{3});
}

void TestMouse::stopSearchPrompt_data() {
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("caseDepart");
    QTest::addRow("Ne pas arrêter drops the click") << DialogButton::Action << 20 << 2;
    QTest::addRow("closed without a button drops the click") << DialogButton::None << 20 << 2;
    QTest::addRow("Arrêter abandons the search, then plays") << DialogButton::Cancel << 21 << 15;
}

void TestMouse::stopSearchPrompt() {
    QFETCH(DialogButton, answer);
    QFETCH(int, nombre);
    QFETCH(int, caseDepart);
    // A game loaded with a whole-board search suspended on its third start cell.
    std::optional<engine::SavedGame> suspended = WindowFixture::gameOf(boards::kKnight6, boards::kTwenty);
    QVERIFY(suspended);
    suspended->caseDepart = 2;
    suspended->nbSol = 7;
    QVERIFY(fixture_->restore(*suspended));
    const engine::Engine& game = fixture_->window->Jeu();
    auto* count = fixture_->window->findChild<QLabel*>(QStringLiteral("StaticTextNbSol"));
    QCOMPARE(count->text(), QStringLiteral("7"));
    fixture_->doubles->beeper.reset();
    fixture_->doubles->dialogs.answer(answer);

    fixture_->click(3, 3);
    QVERIFY(fixture_->waitIdle());
    QCOMPARE(fixture_->doubles->beeper.count(), 1);
    const auto& dialogs = fixture_->doubles->dialogs.dialogs();
    QCOMPARE(dialogs.size(), std::size_t{1});
    QCOMPARE(dialogs[0].message.text, Localisation::Txt_RechEnCours());
    QCOMPARE(dialogs[0].message.actionCaption, Localisation::Btn_NePasArreter());
    QCOMPARE(dialogs[0].message.cancelCaption, Localisation::Btn_Arreter());
    QCOMPARE(dialogs[0].message.icon, platform::DialogIcon::Note);
    QCOMPARE(static_cast<int>(game.Nombre()), nombre);
    QCOMPARE(static_cast<int>(game.CaseDepart()), caseDepart);
    if (caseDepart == 15) {
        QCOMPARE(game.NbSol(), 0u);
        QCOMPARE(count->text(), QString());
        QCOMPARE(count->toolTip(), Localisation::Txt_Attente());
    } else {
        QCOMPARE(game.NbSol(), 7u);
        QCOMPARE(count->text(), QStringLiteral("7"));
    }
}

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
    const engine::SavedGame searched = window.Jeu().Sauvegarde();
    QCOMPARE(static_cast<int>(window.Jeu().Nombre()), 21);
    fixture_->click(2, 5); // an empty cell
    fixture_->click(5, 4, Qt::RightButton);
    QVERIFY(window.Jeu().Sauvegarde() == searched);
    QVERIFY(window.RechEnCours());
    const std::vector<QString> played = fixture_->takeSounds();
    QCOMPARE(QStringList(played.begin(), played.end()), (QStringList{"Bop", "Bop"}));
    QVERIFY(fixture_->doubles->dialogs.plainTexts().empty());
    window.L_ThreadAutoCherch(false);
    QVERIFY(fixture_->waitIdle());
}

void TestMouse::rightClickFlagLastsUntilTheRelease() {
    fixture_->app->N_Magic = 1;
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    QTest::mousePress(fixture_->canvas(), Qt::RightButton, Qt::NoModifier, centre(0, 1));
    QVERIFY(fixture_->window->TouchMagic_P());
    QTest::mouseRelease(fixture_->canvas(), Qt::RightButton, Qt::NoModifier, centre(0, 2));
    QVERIFY(!fixture_->window->TouchMagic_P());
    QVERIFY(fixture_->waitIdle());
    QCOMPARE(static_cast<int>(fixture_->window->Jeu().Nombre()), 20);
}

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
    for (int click = 0; click < 2; ++click) {
        fixture_->clickAt(centre(5, 3), centre(5, 3), rightButton ? Qt::RightButton : Qt::LeftButton);
        QVERIFY(fixture_->waitIdle());
    }
    fixture_->doubles->modifiers.set(Modifiers{});

    const engine::Engine& game = fixture_->window->Jeu();
    QCOMPARE(static_cast<int>(game.Nombre()), 20);
    const std::vector<QString> played = fixture_->takeSounds();
    QCOMPARE(QStringList(played.begin(), played.end()), (QStringList{"Bop", "Bop"}));
    QTRY_COMPARE_WITH_TIMEOUT(
        fixture_->doubles->dialogs.plainTexts(),
        std::vector<QString>{
            "Error ! Please contact the authors.\nTouchMagic, should be Shift or Alt (Option) or Control !"},
        5000);
}

void TestMouse::pressBeforeTheBoardExistsIsIgnored() {
    WindowFixture unopened;
    QTest::mousePress(unopened.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(unopened.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(static_cast<int>(unopened.window->Jeu().Nombre()), 0);
    const std::vector<QString> played = unopened.takeSounds();
    QCOMPARE(QStringList(played.begin(), played.end()), QStringList{"Bop"});
}

QTEST_MAIN(TestMouse)
#include "tst_mouse.moc"
