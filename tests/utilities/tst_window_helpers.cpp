// Control offsets, the open-window check and the UI-blocking label pair with CmLabBlockUI.
#include "platform/testing/test_services.h"
#include "utilities/lab_block_ui.h"
#include "utilities/module_values.h"
#include "utilities/window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <functional>

using platform::testing::RecordedDialog;

class TestWindowHelpers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void controlOffsets_data();
    void controlOffsets();
    void labelPairAfterPreparation();
    void preparationReportsALabelOffTheWindow();
    void activation_data();
    void activation();
    void unknownModeIsReported_data();
    void unknownModeIsReported();
    void openWindowCheck_data();
    void openWindowCheck();

private:
    std::unique_ptr<platform::testing::TestServices> doubles_;
};

void TestWindowHelpers::init() {
    doubles_.reset();
    doubles_ = std::make_unique<platform::testing::TestServices>();
    doubles_->clock.setTicks(1000);
    Fncts::ResetModuleValues();
}

using ControlMaker = std::function<QWidget*(QWidget*)>;
Q_DECLARE_METATYPE(ControlMaker)

void TestWindowHelpers::controlOffsets_data() {
    QTest::addColumn<ControlMaker>("make");
    QTest::addColumn<int>("down");
    const auto maker = [](auto type) {
        return ControlMaker([](QWidget* parent) { return new decltype(type)(parent); });
    };
    QTest::addRow("slider") << maker(QSlider()) << 2;
    QTest::addRow("progress bar") << maker(QProgressBar()) << 3;
    QTest::addRow("text field") << maker(QLineEdit()) << 0;
    QTest::addRow("text area") << maker(QTextEdit()) << 0;
    QTest::addRow("plain text area") << maker(QPlainTextEdit()) << 0;
    QTest::addRow("label") << maker(QLabel()) << 0;
    QTest::addRow("up/down arrows") << maker(QSpinBox()) << 0;
    QTest::addRow("check box") << maker(QCheckBox()) << 0;
    QTest::addRow("radio button") << maker(QRadioButton()) << 0;
    QTest::addRow("push button") << maker(QPushButton()) << 0;
    QTest::addRow("slider in a group box") << ControlMaker([](QWidget* parent) {
        auto* group = new QGroupBox(parent);
        group->setGeometry(0, 0, 200, 100);
        return new QSlider(group);
    }) << 2;
}

void TestWindowHelpers::controlOffsets() {
    QFETCH(ControlMaker, make);
    QFETCH(int, down);
    QWidget window;
    QWidget* control = make(&window);
    control->move(30, 40);
    auto* label = new QLabel("étiquette", &window);
    label->move(5, 6);
    Fncts::DecPosCtrl(&window);
    QCOMPARE(control->pos(), QPoint(30, 40 + down));
    QCOMPARE(label->pos(), QPoint(5, 6));
}

void TestWindowHelpers::labelPairAfterPreparation() {
    QWidget window;
    new QPushButton("Nouvelle partie", &window);
    auto* design = new Fncts::LabBlockUI(0, &window);
    auto* cover = new Fncts::LabBlockUI(&window);
    QCOMPARE(cover->memberIndex(), 1);
    QVERIFY(Fncts::CmLabBlockUI(Fncts::kLabBlockPrepare, &window, design, cover));

    QCOMPARE(design->objectName(), QStringLiteral("LabBlockUI"));
    QCOMPARE(cover->objectName(), QStringLiteral("LabBlockUI1"));
    QCOMPARE(Fncts::LabBlockUI::member(&window, 0), design);
    QCOMPARE(Fncts::LabBlockUI::member(&window, 1), cover);
    QCOMPARE(Fncts::LabBlockUI::member(&window, 2), nullptr);
    for (QLabel* label : {static_cast<QLabel*>(design), static_cast<QLabel*>(cover)}) {
        QCOMPARE(label->text(), QStringLiteral(" "));
        QCOMPARE(label->geometry(), QRect(0, 0, 16, 16));
        QVERIFY(label->isHidden());
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->parentWidget(), &window);
    }
    // The cover lies above the window's other controls.
    QCOMPARE(window.children().last(), cover);
    QVERIFY(doubles_->dialogs.dialogs().empty());
}

void TestWindowHelpers::preparationReportsALabelOffTheWindow() {
    QWidget window;
    QWidget elsewhere;
    auto* design = new Fncts::LabBlockUI(0, &elsewhere);
    auto* cover = new Fncts::LabBlockUI(&window);
    Fncts::CmLabBlockUI(Fncts::kLabBlockPrepare, &window, design, cover);
    QCOMPARE(doubles_->dialogs.plainTexts(),
             std::vector<QString>{
                 "Error !\nPlease contact the authors.\nLabBlockUI, LabBlockUI(0).Parent is not Nil"});
    QCOMPARE(cover->objectName(), QStringLiteral("LabBlockUI1"));
    QCOMPARE(design->text(), QStringLiteral(" "));
}

void TestWindowHelpers::activation_data() {
    QTest::addColumn<QString>("remembered"); // "none", "self", "other", "deleted"
    QTest::addColumn<int>("later");          // ticks after the previous call
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("result");
    QTest::addRow("nothing remembered") << "none" << 100 << 0 << false << true;
    QTest::addRow("the remembered window itself") << "self" << 100 << 0 << false << false;
    QTest::addRow("another window, 12 ticks: no beep") << "other" << 12 << 0 << true << false;
    QTest::addRow("another window, 13 ticks: a beep") << "other" << 13 << 1 << true << false;
    QTest::addRow("the remembered window was deleted") << "deleted" << 100 << 0 << false << true;
}

void TestWindowHelpers::activation() {
    QFETCH(QString, remembered);
    QFETCH(int, later);
    QFETCH(int, beeps);
    QFETCH(bool, shown);
    QFETCH(bool, result);
    QWidget activated;
    auto front = std::make_unique<QWidget>();
    QWidget* keep = remembered == "self" ? &activated : front.get();
    Fncts::CmLabBlockUI(Fncts::kLabBlockRemember, remembered == "none" ? nullptr : keep);
    if (remembered == "deleted") front.reset();
    doubles_->clock.advanceTicks(later);
    QCOMPARE(Fncts::CmLabBlockUI(Fncts::kLabBlockActivated, &activated), result);
    QCOMPARE(doubles_->beeper.count(), beeps);
    if (front) QCOMPARE(front->isVisible(), shown);
    QVERIFY(!activated.isVisible());
}

void TestWindowHelpers::unknownModeIsReported_data() {
    QTest::addColumn<int>("mode");
    QTest::addRow("3") << 3;
    QTest::addRow("-1") << -1;
}

void TestWindowHelpers::unknownModeIsReported() {
    QFETCH(int, mode);
    QVERIFY(Fncts::CmLabBlockUI(mode, nullptr));
    QCOMPARE(
        doubles_->dialogs.plainTexts(),
        std::vector<QString>{"Error !\nPlease contact the authors.\nCmLabBlockUI, Which case ? TampNbre = " +
                             QString::number(mode)});
}

void TestWindowHelpers::openWindowCheck_data() {
    QTest::addColumn<QStringList>("others"); // titles of other windows; a leading "-" keeps one hidden
    QTest::addColumn<QString>("report");     // empty: none
    const QString head =
        "Error ! Please contact the authors, PrefsCharger, Windows launched before read AffHelpTag !";
    QTest::addRow("only the main window") << QStringList{} << "";
    QTest::addRow("preferences window open")
        << QStringList{"Préférences"} << head + "\n \u2022 'Préférences'";
    QTest::addRow("two windows, in the order shown")
        << QStringList{"B", "A"} << head + "\n \u2022 'B'\n \u2022 'A'";
    QTest::addRow("a hidden window does not count") << QStringList{"-Préférences"} << "";
}

void TestWindowHelpers::openWindowCheck() {
    QFETCH(QStringList, others);
    QFETCH(QString, report);
    QWidget main;
    main.setWindowTitle("Tessarune");
    main.show();
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const QString& title : others) {
        windows.push_back(std::make_unique<QWidget>());
        windows.back()->setWindowTitle(title.startsWith('-') ? title.mid(1) : title);
        if (!title.startsWith('-')) windows.back()->show();
    }
    Fncts::CtrlFenetrOuv({&main});
    const auto reports = doubles_->dialogs.plainTexts();
    QCOMPARE(reports.size(), report.isEmpty() ? 0u : 1u);
    if (!report.isEmpty()) QCOMPARE(reports.front(), report);
    // It closes nothing.
    for (std::size_t i = 0; i < windows.size(); ++i)
        QCOMPARE(windows[i]->isVisible(), !others[qsizetype(i)].startsWith('-'));
}

QTEST_MAIN(TestWindowHelpers)
#include "tst_window_helpers.moc"
