// Keys typed in the window: take-backs, the replay of a complete board with its wrap-around in both
// directions, the momentary hint keys, Esc during a search, keys without effect, and menu shortcuts that
// are not the board's.
#include "boards.h"
#include "window_fixture.h"

#include "platform/modifier_keys.h"
#include "utilities/sound_playback.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <thread>

using platform::Modifiers;

namespace {

QRgb pixelOfCell(const QImage& picture, int row, int col) {
    // A point inside the mark, clear of the number's strokes.
    return picture.pixel(col * 55 + 8, row * 55 + 27) & 0xFFFFFF;
}

// Waits, without running the event loop, until the solver has drawn its first picture and waits for the
// interface thread to publish it: the search is running, and stays so until the window hands the picture
// on.
bool solverWaitsAtItsFirstPicture(const WinMain& window) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (window.ThreadAutoCherchState() != platform::ThreadState::Paused) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return window.RechEnCours();
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { fixture_.reset(); }

    void takeBack_data();
    void takeBack();
    void replayForwardsWrapsToOne();
    void replayBackwardsWrapsToTheLast();
    void spaceOnAnIncompleteBoardDoesNothing();
    void newOrLoadedGameEndsTheReplay_data();
    void newOrLoadedGameEndsTheReplay();
    void hintKeys_data();
    void hintKeys();
    void escapeStopsASearchOnceItsSoundHasEnded_data();
    void escapeStopsASearchOnceItsSoundHasEnded();
    void keysWithoutEffect();
    void disabledMenuShortcutIsNotABoardKey();

private:
    std::unique_ptr<WindowFixture> fixture_;
};

void TestKeys::init() {
    fixture_ = std::make_unique<WindowFixture>();
    fixture_->open();
    fixture_->takeSounds();
}

void TestKeys::takeBack_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("nombre");
    QTest::addRow("Backspace") << boards::kTwenty << int(Qt::Key_Backspace) << "Zoum" << 19;
    QTest::addRow("Delete") << boards::kTwenty << int(Qt::Key_Delete) << "Zoum" << 19;
    QTest::addRow("Delete on an empty board") << boards::kEmpty << int(Qt::Key_Delete) << "Bop" << 0;
    QTest::addRow("the only number")
        << "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 1 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0"
        << int(Qt::Key_Backspace) << "Zoum" << 0;
}

void TestKeys::takeBack() {
    QFETCH(QString, board);
    QFETCH(int, key);
    QFETCH(QString, sound);
    QFETCH(int, nombre);
    QVERIFY(fixture_->playBoard(boards::kKnight6, board.toStdString()));
    fixture_->takeSounds();
    fixture_->key(key);
    QVERIFY(fixture_->waitIdle());
    const engine::Engine& game = fixture_->window->Jeu();
    QCOMPARE(fixture_->takeSounds(), std::vector<QString>{sound});
    QCOMPARE(static_cast<int>(game.Nombre()), nombre);
    QCOMPARE(static_cast<int>(game.DirNbre(nombre)), -1);
    if (nombre == 0) {
        QCOMPARE(game.CL(), engine::kNoCell);
    } else {
        QCOMPARE(static_cast<int>(game.Carre(game.CL(), game.CC())), nombre);
    }
}

void TestKeys::replayForwardsWrapsToOne() {
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTour));
    const engine::Engine& game = fixture_->window->Jeu();
    fixture_->key(Qt::Key_Space, Qt::NoModifier, " ");
    QCOMPARE(game.AffEnCours(), 1);
    QCOMPARE(static_cast<int>(game.Carre(game.CL(), game.CC())), 1);
    const QImage& shown = fixture_->window->PublishedBoard();
    QCOMPARE(pixelOfCell(shown, 0, 0), QRgb(0x0080FF));
    QCOMPARE(pixelOfCell(shown, 0, 5), QRgb(0x00407E)); // 36 is an ordinary filled cell now
    for (int n = 2; n <= 36; ++n) fixture_->key(Qt::Key_Space, Qt::NoModifier, " ");
    QCOMPARE(game.AffEnCours(), 36);
    QCOMPARE(game.CoulCase(), engine::kHeadComplete);
    QCOMPARE(pixelOfCell(fixture_->window->PublishedBoard(), 0, 5), QRgb(0xF020FF));
    fixture_->key(Qt::Key_Space, Qt::NoModifier, " ");
    QCOMPARE(game.AffEnCours(), 1);
    QCOMPARE(static_cast<int>(game.Carre(game.CL(), game.CC())), 1);
    QCOMPARE(pixelOfCell(fixture_->window->PublishedBoard(), 0, 5), QRgb(0x00407E));
    QVERIFY(fixture_->doubles->dialogs.dialogs().empty());
}

void TestKeys::replayBackwardsWrapsToTheLast() {
    fixture_->app->N_Magic = 0;
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTour));
    const engine::Engine& game = fixture_->window->Jeu();
    fixture_->doubles->modifiers.set(Modifiers{true, false, false});
    fixture_->key(Qt::Key_Space, Qt::ShiftModifier, " ");
    QCOMPARE(game.AffEnCours(), 35);
    QCOMPARE(static_cast<int>(game.Carre(game.CL(), game.CC())), 35);
    for (int n = 34; n >= 1; --n) fixture_->key(Qt::Key_Space, Qt::ShiftModifier, " ");
    QCOMPARE(game.AffEnCours(), 1);
    fixture_->key(Qt::Key_Space, Qt::ShiftModifier, " ");
    QCOMPARE(game.AffEnCours(), 36);
    QCOMPARE(game.CoulCase(), engine::kHeadComplete);
    QCOMPARE(pixelOfCell(fixture_->window->PublishedBoard(), 0, 5), QRgb(0xF020FF));
    QCOMPARE(pixelOfCell(fixture_->window->PublishedBoard(), 0, 0), QRgb(0x00407E));
    fixture_->doubles->modifiers.set(Modifiers{});
    // A take-back during the replay removes 36 wherever the cursor stands.
    fixture_->key(Qt::Key_Space, Qt::NoModifier, " ");
    fixture_->key(Qt::Key_Backspace);
    QVERIFY(fixture_->waitIdle());
    QCOMPARE(static_cast<int>(game.Nombre()), 35);
    QCOMPARE(static_cast<int>(game.Carre(0, 5)), 0);
    QCOMPARE(game.AffEnCours(), -1);
}

void TestKeys::spaceOnAnIncompleteBoardDoesNothing() {
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    fixture_->key(Qt::Key_Space, Qt::NoModifier, " ");
    QCOMPARE(fixture_->window->Jeu().AffEnCours(), -1);
    QVERIFY(fixture_->takeSounds().empty());
}

void TestKeys::newOrLoadedGameEndsTheReplay_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addRow("new game") << false;
    QTest::addRow("loaded game") << true;
}

void TestKeys::newOrLoadedGameEndsTheReplay() {
    QFETCH(bool, loaded);
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTour));
    const engine::Engine& game = fixture_->window->Jeu();
    fixture_->key(Qt::Key_Space, Qt::NoModifier, " ");
    QCOMPARE(game.AffEnCours(), 1);
    if (loaded)
        QVERIFY(fixture_->restore(*WindowFixture::gameOf(boards::kKnight6, boards::kTour)));
    else
        fixture_->window->InitCarre(true);
    QCOMPARE(game.AffEnCours(), -1);
}

void TestKeys::hintKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("displayRunning");
    QTest::addColumn<bool>("startsAHint");
    QTest::addRow("< while idle") << int(Qt::Key_Less) << "<" << false << true;
    QTest::addRow("> while idle") << int(Qt::Key_Greater) << ">" << false << true;
    QTest::addRow("< right after a move only cancels its display")
        << int(Qt::Key_Less) << "<" << true << false;
}

void TestKeys::hintKeys() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, displayRunning);
    QFETCH(bool, startsAHint);
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    // The move's display runs until the window publishes its picture, which needs the event loop: the key
    // comes first.
    if (displayRunning) fixture_->click(3, 3);
    fixture_->key(key, Qt::NoModifier, text);
    // Whatever the key started publishes its pictures once the event loop runs.
    QSignalSpy published(fixture_->window.get(), &WinMain::boardPublished);
    QVERIFY(fixture_->waitIdle());
    QCOMPARE(fixture_->window->Control().ThrAffParam.load(), std::int16_t{-1});
    // Level 3 draws a quick level-1 pass first, then the look-ahead pass.
    QCOMPARE(published.count(), startsAHint ? 2 : 0);
    QCOMPARE(static_cast<int>(fixture_->window->Jeu().Nombre()), displayRunning ? 21 : 20);
}

void TestKeys::escapeStopsASearchOnceItsSoundHasEnded_data() {
    QTest::addColumn<bool>("keepsPlaying");
    QTest::addRow("the sound ends at once") << false;
    QTest::addRow("the sound never reports its end") << true;
}

// Esc stops the search, plays "Zoum" and returns once the sound has ended; a sound that never reports
// its end is waited for no longer than its length and the margin.
void TestKeys::escapeStopsASearchOnceItsSoundHasEnded() {
    QFETCH(bool, keepsPlaying);
    constexpr std::int64_t kLengthMs = 400;
    fixture_->doubles->sound.setPlayedSoundsKeepPlaying(keepsPlaying);
    fixture_->doubles->sound.setLengthMs(kLengthMs);
    WinMain& window = *fixture_->window;
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    window.L_ThreadAutoCherch(true);
    QVERIFY(solverWaitsAtItsFirstPicture(window));
    // Any other key waits for the search to end.
    fixture_->key(Qt::Key_Backspace);
    QVERIFY(window.RechEnCours());
    QCOMPARE(static_cast<int>(window.Jeu().Nombre()), 21);
    QVERIFY(fixture_->takeSounds().empty());
    const std::int64_t start = fixture_->doubles->clock.microseconds();
    fixture_->key(Qt::Key_Escape);
    const std::int64_t waitedMs = (fixture_->doubles->clock.microseconds() - start) / 1000;

    QVERIFY(!window.RechEnCours());
    QCOMPARE(fixture_->takeSounds(), std::vector<QString>{QStringLiteral("Zoum")});
    QVERIFY(fixture_->waitIdle());
    QCOMPARE(static_cast<int>(window.Jeu().Nombre()), 21); // where the search stood
    const std::int64_t bound = kLengthMs + Fncts::kSoundEndMarginMs;
    if (keepsPlaying)
        QVERIFY2(waitedMs >= bound && waitedMs <= bound + 10, qPrintable(QString::number(waitedMs)));
    else
        QVERIFY2(waitedMs < kLengthMs, qPrintable(QString::number(waitedMs)));
}

void TestKeys::keysWithoutEffect() {
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    const engine::Engine& game = fixture_->window->Jeu();
    for (const auto& [key, text] : {std::pair{int(Qt::Key_A), QStringLiteral("a")},
                                    {int(Qt::Key_5), "5"},
                                    {int(Qt::Key_Left), ""},
                                    {int(Qt::Key_Escape), ""}}) {
        // A hint display runs until the window publishes its picture, which needs the event loop.
        fixture_->window->L_ThreadAffCarre(2, true);
        fixture_->key(key, Qt::NoModifier, text);
        QCOMPARE(fixture_->window->Control().ThrAffParam.load(),
                 std::int16_t{-1}); // the hint evaluation is cancelled
        QCOMPARE(fixture_->window->ThreadAffCarreState(), platform::ThreadState::NotRunning);
        QCOMPARE(static_cast<int>(game.Nombre()), 20);
        QVERIFY(fixture_->waitIdle());
    }
    QVERIFY(fixture_->takeSounds().empty());
    // The magic key pressed alone is no key for the board: a running hint display goes on.
    fixture_->window->L_ThreadAffCarre(2, true);
    fixture_->key(Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(fixture_->window->Control().ThrAffParam.load(), std::int16_t{2});
    QVERIFY(fixture_->waitIdle());
}

void TestKeys::disabledMenuShortcutIsNotABoardKey() {
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    auto* bar = new QMenuBar;
    fixture_->window->setMenuBar(bar);
    QAction* revenir = bar->addMenu(QStringLiteral("Édition"))->addAction(QStringLiteral("Revenir"));
    revenir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    revenir->setEnabled(false);
    // A hint display runs until the window publishes its picture, which needs the event loop.
    fixture_->window->L_ThreadAffCarre(2, true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCoreApplication::sendEvent(fixture_->window.get(), &press);
    QVERIFY(!press.isAccepted());
    QCOMPARE(fixture_->window->Control().ThrAffParam.load(), std::int16_t{2});
    QVERIFY(fixture_->waitIdle());
    QCOMPARE(static_cast<int>(fixture_->window->Jeu().Nombre()), 20);
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
