// The window as it is built: the few values of its design that the player relies on, its labels' looks
// and texts, its nine one-shot timers, the hidden UI-blocking pair, its activation, and the canvas that
// takes no focus.
// The rest of its layout is checked as properties of every window (tests/e2e/tst_window_layout).
#include "window_fixture.h"

#include "utilities/lab_block_ui.h"
#include "utilities/localisation.h"

#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// What a row of the design table measures on the named object.
enum class Measure { Size, Geometry, RightEdge, Period };

} // namespace

Q_DECLARE_METATYPE(Measure)

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<WindowFixture>(); }
    void cleanup() { fixture_.reset(); }

    void designValues_data();
    void designValues();
    void labels_data();
    void labels();
    void labelTexts();
    void timers_data();
    void timers();
    void fixedContentSize();
    void blockingLabelPair();
    void activationBringsBackTheRememberedWindow();
    void canvasTakesNoFocusAndShowsThePointingFinger();

private:
    std::unique_ptr<WindowFixture> fixture_;
};

// The one table of the window's design values, each kept for what the player sees of it.
void TestLayout::designValues_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Measure>("measure");
    QTest::addColumn<QVariant>("value");
    // The opening refuses a screen that cannot show it whole.
    QTest::addRow("the window's fixed content size")
        << "WinMainContent" << Measure::Size << QVariant(QSize(371, 410));
    // Its side gives the cell size (a tenth or a sixth of it, rounded down) that a click maps to.
    QTest::addRow("the board canvas")
        << "CanvasBid" << Measure::Geometry << QVariant(QRect(20, 14, 331, 331));
    // Right-aligned, both numbers end where the board ends and grow to the left.
    QTest::addRow("the count ends under the board's right edge")
        << "StaticTextNbSol" << Measure::RightEdge << QVariant(351);
    QTest::addRow("the duration ends under the board's right edge")
        << "StaticTextTpsRech" << Measure::RightEdge << QVariant(351);
    // Long enough to read it, short enough not to stay over the count.
    QTest::addRow("a search's duration shows for one second")
        << "TimerStTxtTpsRech" << Measure::Period << QVariant(1000);
}

void TestLayout::designValues() {
    QFETCH(QString, name);
    QFETCH(Measure, measure);
    QFETCH(QVariant, value);
    fixture_->open();
    QObject* found = fixture_->window->findChild<QObject*>(name);
    QVERIFY2(found, qPrintable(name));
    auto* control = qobject_cast<QWidget*>(found);
    switch (measure) {
    case Measure::Size:
        QCOMPARE(control->size(), value.toSize());
        break;
    case Measure::Geometry:
        QCOMPARE(control->geometry(), value.toRect());
        break;
    case Measure::RightEdge:
        QCOMPARE(control->x() + control->width(), value.toInt());
        break;
    case Measure::Period:
        QCOMPARE(qobject_cast<QTimer*>(found)->interval(), value.toInt());
        break;
    }
}

void TestLayout::labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("pixelSize");
    QTest::addRow("progress wheel") << "ProgWheelThr" << false << 0;
    QTest::addRow("notes") << "StTextNotes" << true << 10;
    QTest::addRow("board canvas") << "CanvasBid" << true << 0;
    QTest::addRow("solution count") << "StaticTextNbSol" << true << 9;
    QTest::addRow("search duration") << "StaticTextTpsRech" << false << 9;
}

void TestLayout::labels() {
    QFETCH(QString, name);
    QFETCH(bool, visible);
    QFETCH(int, pixelSize);
    fixture_->open();
    auto* control = fixture_->window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->isVisible(), visible);
    if (pixelSize > 0) QCOMPARE(control->font().pixelSize(), pixelSize);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(label->autoFillBackground());
    }
}

void TestLayout::labelTexts() {
    auto* notes = fixture_->window->findChild<QLabel*>(QStringLiteral("StTextNotes"));
    QCOMPARE(notes->text(), Localisation::StTextNotes_a());
    QCOMPARE(notes->toolTip(), Localisation::StTextNotes_a_HT());
    QVERIFY(notes->wordWrap());
    QVERIFY(notes->alignment() & Qt::AlignLeft);
    auto* count = fixture_->window->findChild<QLabel*>(QStringLiteral("StaticTextNbSol"));
    QVERIFY(count->alignment() & Qt::AlignRight);
    fixture_->open();
    // A new game empties the count before the window is first shown.
    QCOMPARE(count->text(), QString());
    QCOMPARE(count->toolTip(), Localisation::Txt_Attente());
    QCOMPARE(fixture_->window->windowTitle(), QStringLiteral("Jeu Cavalier 6x6 cases"));
}

// Each runs its action once when armed, and none is armed before the window opens.
void TestLayout::timers_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"TimerFinAffCarre", "TimerDebug", "TimerVerMaJ", "TimerQuit", "TimerFinWMOpen", "TimerStTxtTpsRech",
          "TimerFinAutoCherch", "TimerRafraichCarre", "TimerStTextNbSol"})
        QTest::addRow("%s", name) << name;
}

void TestLayout::timers() {
    QFETCH(QString, name);
    auto* timer = fixture_->window->findChild<QTimer*>(name);
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QVERIFY(!timer->isActive());
}

void TestLayout::fixedContentSize() {
    fixture_->open();
    WinMain& window = *fixture_->window;
    const QSize designed = window.centralWidget()->size();
    QCOMPARE(window.minimumSize(), window.maximumSize());
    window.resize(800, 700);
    QCOMPARE(window.centralWidget()->size(), designed);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
}

void TestLayout::blockingLabelPair() {
    fixture_->open();
    WinMain& window = *fixture_->window;
    Fncts::LabBlockUI* first = window.LabBlockUI(0);
    Fncts::LabBlockUI* cover = window.LabBlockUI(1);
    QVERIFY(first && cover);
    QVERIFY(!window.LabBlockUI(2));
    // On the content, under the menu bar, as the other controls.
    QCOMPARE(first->parentWidget(), window.centralWidget());
    QCOMPARE(cover->parentWidget(), window.centralWidget());
    QCOMPARE(cover->objectName(), QStringLiteral("LabBlockUI1"));
    QCOMPARE(cover->geometry(), first->geometry());
    QVERIFY(first->isHidden() && cover->isHidden());
    QCOMPARE(first->text(), QStringLiteral(" "));
    QCOMPARE(cover->text(), QStringLiteral(" "));
    QVERIFY(fixture_->doubles->dialogs.dialogs().empty());
}

// The window's first activation, when it is shown, brings back a window that the program remembered
// to keep in front (CmLabBlockUI).
void TestLayout::activationBringsBackTheRememberedWindow() {
    QWidget remembered;
    Fncts::CmLabBlockUI(Fncts::kLabBlockRemember, &remembered);
    fixture_->open();
    QVERIFY(fixture_->window->isVisible());
    QTRY_VERIFY(remembered.isVisible());
}

void TestLayout::canvasTakesNoFocusAndShowsThePointingFinger() {
    fixture_->open();
    QWidget* canvas = fixture_->canvas();
    QCOMPARE(canvas->focusPolicy(), Qt::NoFocus);
    const auto enter = [canvas] {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), canvas->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(canvas, &event);
    };
    const auto leave = [canvas] {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(canvas, &event);
    };
    enter();
    QCOMPARE(canvas->cursor().shape(), Qt::PointingHandCursor);
    leave();
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
    // Disabled under the finger, the board keeps its cursor as it is until it is enabled again.
    enter();
    canvas->setEnabled(false);
    leave();
    QCOMPARE(canvas->cursor().shape(), Qt::PointingHandCursor);
    canvas->setEnabled(true);
    leave();
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
    // Entering a disabled board shows no finger.
    canvas->setEnabled(false);
    enter();
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
