// The magic key while a search runs. A key that is down when a shortcut starts the search (the Control
// of Ctrl+F) is not the magic key for that search until it has been released and pressed again: it
// neither lets the search take back the player's numbers nor shows its steps. A key held while the
// search is chosen with the mouse counts at once, and a magic key pressed during the search shows every
// step, as they always did.
#include "boards.h"
#include "window_fixture.h"

#include "platform/modifier_keys.h"

#include <QTest>
#include <array>

using platform::Modifiers;

Q_DECLARE_METATYPE(platform::Modifiers)

namespace {

constexpr Modifiers kNoKey{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kControl{false, true, false};
constexpr Modifiers kAlt{false, false, true};
constexpr Modifiers kShiftAndControl{true, true, false};

// The player lets every key go after this many pictures of the search, so that a search that shows
// its steps still ends soon.
constexpr int kPicturesBeforeLettingGo = 40;

std::array<int, 36> cellsOf(const engine::Engine& game) {
    std::array<int, 36> cells{};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) cells[static_cast<std::size_t>(r * 6 + c)] = game.Carre(r, c);
    return cells;
}

// Whether a picture drawn while the keys were held shows a number taken back: the search shows its
// steps. Pictures of depth records only go up; the last picture, the end of the search, is left out.
bool stepsShown(const std::vector<int>& numbers) {
    const std::size_t held = std::min(numbers.size() - 1, std::size_t{kPicturesBeforeLettingGo});
    for (std::size_t i = 1; i < held; ++i)
        if (numbers[i] < numbers[i - 1]) return true;
    return false;
}

} // namespace

class TestSearchMagicKey : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture_ = std::make_unique<WindowFixture>();
        fixture_->open();
    }
    void cleanup() { fixture_.reset(); }

    void keyHeldAtTheStart_data();
    void keyHeldAtTheStart();

private:
    std::unique_ptr<WindowFixture> fixture_;
};

void TestSearchMagicKey::keyHeldAtTheStart_data() {
    QTest::addColumn<int>("magicKey"); // 0 Shift, 1 Control, 2 Alt
    QTest::addColumn<Modifiers>("atStart");
    QTest::addColumn<bool>("byShortcut"); // else chosen with the mouse
    // The keys, one state after the other, while the first picture of the search is on the screen.
    QTest::addColumn<QList<Modifiers>>("atFirstPicture");
    QTest::addColumn<bool>("showsSteps");
    QTest::addColumn<bool>("takesBack"); // the player's numbers

    QTest::addRow("no key") << 1 << kNoKey << true << QList<Modifiers>{} << false << false;
    QTest::addRow("Control held from the start")
        << 1 << kControl << true << QList<Modifiers>{} << false << false;
    QTest::addRow("Control held from the start, released")
        << 1 << kControl << true << QList<Modifiers>{kNoKey} << false << false;
    QTest::addRow("Control held from the start, released and pressed again")
        << 1 << kControl << true << QList<Modifiers>{kNoKey, kControl} << true << false;
    QTest::addRow("Control pressed during the search")
        << 1 << kNoKey << true << QList<Modifiers>{kControl} << true << false;
    QTest::addRow("Control held from the start, Shift pressed and released")
        << 1 << kControl << true << QList<Modifiers>{kShiftAndControl, kControl} << false << false;
    QTest::addRow("Shift held from the start") << 0 << kShift << true << QList<Modifiers>{} << false << false;
    QTest::addRow("Shift held from the start, released and pressed again")
        << 0 << kShift << true << QList<Modifiers>{kNoKey, kShift} << true << false;
    QTest::addRow("Alt held from the start") << 2 << kAlt << true << QList<Modifiers>{} << false << false;
    QTest::addRow("Control held from the start, Shift the magic key pressed")
        << 0 << kControl << true << QList<Modifiers>{kShiftAndControl} << true << false;
    QTest::addRow("Control held while the search is clicked")
        << 1 << kControl << false << QList<Modifiers>{} << true << true;
    QTest::addRow("Shift held while the search is clicked")
        << 0 << kShift << false << QList<Modifiers>{} << true << true;
    QTest::addRow("Control held while the search is clicked, Shift the magic key")
        << 0 << kControl << false << QList<Modifiers>{} << false << false;
}

void TestSearchMagicKey::keyHeldAtTheStart() {
    QFETCH(int, magicKey);
    QFETCH(Modifiers, atStart);
    QFETCH(bool, byShortcut);
    QFETCH(QList<Modifiers>, atFirstPicture);
    QFETCH(bool, showsSteps);
    QFETCH(bool, takesBack);
    WindowFixture& f = *fixture_;
    WinMain& window = *f.window;
    f.app->N_Magic = static_cast<std::int16_t>(magicKey);
    QVERIFY(f.playBoard(boards::kKnight6, boards::kSevenNoCompletion));
    const std::array<int, 36> before = cellsOf(window.Jeu());

    // Each picture is published while the solver waits at its hand-off, so the keys change between
    // two steps of the search, at the same step in every run.
    std::vector<int> numbers;
    QObject scope;
    QObject::connect(&window, &WinMain::boardPublished, &scope, [&] {
        numbers.push_back(window.Jeu().Nombre());
        if (numbers.size() == 1)
            for (const Modifiers& keys : atFirstPicture) f.doubles->modifiers.set(keys);
        if (numbers.size() == kPicturesBeforeLettingGo) f.doubles->modifiers.set(kNoKey);
    });
    f.doubles->modifiers.set(atStart);
    if (byShortcut)
        f.doubles->modifiers.pressKey();
    else
        f.doubles->modifiers.pressButton();
    window.L_ThreadAutoCherch(true);
    QVERIFY2(f.waitIdle(30000), "the search has not ended");
    f.doubles->modifiers.set(kNoKey);

    if (takesBack) {
        // Back to the 1 and beyond, the search fills the board on another path.
        QCOMPARE(int(window.Jeu().Nombre()), 36);
        QVERIFY(cellsOf(window.Jeu()) != before);
    } else {
        // No path completes the board from the player's seven numbers: they stay where they are.
        QCOMPARE(int(window.Jeu().Nombre()), 7);
        QVERIFY(cellsOf(window.Jeu()) == before);
    }
    QVERIFY(numbers.size() >= 2);
    QCOMPARE(numbers.front(), 8);
    QCOMPARE(stepsShown(numbers), showsSteps);
}

QTEST_MAIN(TestSearchMagicKey)
#include "tst_search_magic_key.moc"
