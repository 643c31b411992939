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

using platform::Modifiers;

namespace {

QRgb pixelOfCell(const QImage& picture, int row, int col) {
    // A point inside the mark, clear of the number's strokes.
    return picture.pixel(col * 55 + 8, row * 55 + 27) & 0xFFFFFF;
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
    QTest::addRow("< while a display runs only cancels it") << int(Qt::Key_Less) << "<" << true << false;
}

void TestKeys::hintKeys() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, displayRunning);
    QFETCH(bool, startsAHint);
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    // A running display, as the key handler sees it: its level is still set.
    if (displayRunning) fixture_->window->Control().ThrAffParam = 2;
    QSignalSpy published(fixture_->window.get(), &WinMain::boardPublished);
    fixture_->key(key, Qt::NoModifier, text);
    QVERIFY(fixture_->waitIdle());
    QCOMPARE(fixture_->window->Control().ThrAffParam.load(), std::int16_t{-1});
    // Level 3 draws a quick level-1 pass first, then the look-ahead pass.
    QCOMPARE(published.count(), startsAHint ? 2 : 0);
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
    window.Control().RechEnCours = true; // stands for a running search
    const std::int64_t start = fixture_->doubles->clock.microseconds();
    fixture_->key(Qt::Key_Escape);
    const std::int64_t waitedMs = (fixture_->doubles->clock.microseconds() - start) / 1000;

    QVERIFY(!window.RechEnCours());
    QCOMPARE(fixture_->takeSounds(), std::vector<QString>{QStringLiteral("Zoum")});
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
        fixture_->window->Control().ThrAffParam = 2;
        fixture_->key(key, Qt::NoModifier, text);
        QCOMPARE(fixture_->window->Control().ThrAffParam.load(),
                 std::int16_t{-1}); // the hint evaluation is cancelled
        QCOMPARE(static_cast<int>(game.Nombre()), 20);
    }
    QVERIFY(fixture_->takeSounds().empty());
    // The magic key pressed alone is no key for the board: a running hint display goes on.
    fixture_->window->Control().ThrAffParam = 2;
    fixture_->key(Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(fixture_->window->Control().ThrAffParam.load(), std::int16_t{2});
    fixture_->window->Control().ThrAffParam = -1;
}

void TestKeys::disabledMenuShortcutIsNotABoardKey() {
    QVERIFY(fixture_->playBoard(boards::kKnight6, boards::kTwenty));
    auto* bar = new QMenuBar;
    fixture_->window->setMenuBar(bar);
    QAction* revenir = bar->addMenu(QStringLiteral("Édition"))->addAction(QStringLiteral("Revenir"));
    revenir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    revenir->setEnabled(false);
    fixture_->window->Control().ThrAffParam = 2;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCoreApplication::sendEvent(fixture_->window.get(), &press);
    QVERIFY(!press.isAccepted());
    QCOMPARE(fixture_->window->Control().ThrAffParam.load(), std::int16_t{2});
    fixture_->window->Control().ThrAffParam = -1;
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
