// The window as it is built: its fixed size, every control at its place with its settings, the nine
// one-shot timers with their periods, the hidden UI-blocking pair, and the canvas that takes no focus.
#include "window_fixture.h"

#include "utilities/lab_block_ui.h"
#include "utilities/localisation.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<WindowFixture>(); }
    void cleanup() { fixture_.reset(); }

    void controls_data();
    void controls();
    void labelTexts();
    void timers_data();
    void timers();
    void fixedContentSize();
    void blockingLabelPair();
    void canvasTakesNoFocusAndShowsThePointingFinger();

private:
    std::unique_ptr<WindowFixture> fixture_;
};

void TestLayout::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("pixelSize");
    QTest::addRow("progress wheel") << "ProgWheelThr" << QRect(335, 364, 16, 16) << false << 0;
    QTest::addRow("notes") << "StTextNotes" << QRect(20, 366, 288, 30) << true << 10;
    QTest::addRow("board canvas") << "CanvasBid" << QRect(20, 14, 331, 331) << true << 0;
    QTest::addRow("solution count") << "StaticTextNbSol" << QRect(279, 380, 72, 15) << true << 9;
    QTest::addRow("search duration") << "StaticTextTpsRech" << QRect(256, 391, 95, 15) << false << 9;
}

void TestLayout::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(int, pixelSize);
    fixture_->open();
    auto* control = fixture_->window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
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

void TestLayout::timers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("period");
    for (const char* name : {"TimerFinAffCarre", "TimerDebug", "TimerVerMaJ", "TimerFinAutoCherch",
                             "TimerRafraichCarre", "TimerStTextNbSol"})
        QTest::addRow("%s", name) << name << 1;
    QTest::addRow("TimerQuit") << "TimerQuit" << 10;
    QTest::addRow("TimerFinWMOpen") << "TimerFinWMOpen" << 200;
    QTest::addRow("TimerStTxtTpsRech") << "TimerStTxtTpsRech" << 1000;
}

void TestLayout::timers() {
    QFETCH(QString, name);
    QFETCH(int, period);
    auto* timer = fixture_->window->findChild<QTimer*>(name);
    QVERIFY(timer);
    QCOMPARE(timer->interval(), period);
    QVERIFY(timer->isSingleShot());
    QVERIFY(!timer->isActive());
}

void TestLayout::fixedContentSize() {
    fixture_->open();
    WinMain& window = *fixture_->window;
    QCOMPARE(window.centralWidget()->size(), QSize(371, 410));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    window.resize(800, 700);
    QCOMPARE(window.centralWidget()->size(), QSize(371, 410));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
}

void TestLayout::blockingLabelPair() {
    fixture_->open();
    QWidget* content = fixture_->window->centralWidget();
    Fncts::LabBlockUI* first = Fncts::LabBlockUI::member(content, 0);
    Fncts::LabBlockUI* cover = Fncts::LabBlockUI::member(content, 1);
    QVERIFY(first && cover);
    QVERIFY(!Fncts::LabBlockUI::member(content, 2));
    QCOMPARE(cover->objectName(), QStringLiteral("LabBlockUI1"));
    QCOMPARE(cover->geometry(), QRect(0, 0, 16, 16));
    QVERIFY(first->isHidden() && cover->isHidden());
    QCOMPARE(first->text(), QStringLiteral(" "));
    QCOMPARE(cover->text(), QStringLiteral(" "));
    QVERIFY(fixture_->doubles->dialogs.dialogs().empty());
}

void TestLayout::canvasTakesNoFocusAndShowsThePointingFinger() {
    fixture_->open();
    QWidget* canvas = fixture_->canvas();
    QCOMPARE(canvas->focusPolicy(), Qt::NoFocus);
    WinMain::CanvasBid_MouseEnter(canvas);
    QCOMPARE(canvas->cursor().shape(), Qt::PointingHandCursor);
    WinMain::CanvasBid_MouseExit(canvas);
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
    canvas->setEnabled(false);
    WinMain::CanvasBid_MouseEnter(canvas);
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
