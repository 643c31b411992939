// Control offsets, the open-window check, the UI-blocking label pair with CmLabBlockUI, and the
// covering of the other windows with CtrlDsFenetrDiag.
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
    void coverReports_data();
    void coverReports();
    void coverDoesNothingWithoutAShownWindow_data();
    void coverDoesNothingWithoutAShownWindow();
    void coverFollowsTheWindowThenUncovers();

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

namespace {

// A shown window with its pair of UI-blocking labels prepared as its opening prepares them, and
// `extraCovers` more labels named as the cover.
std::unique_ptr<QWidget> windowWithLabels(const QString& title, int extraCovers = 0) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->resize(300, 200);
    new QPushButton("Ok", window.get());
    auto* design = new Fncts::LabBlockUI(0, window.get());
    Fncts::CmLabBlockUI(Fncts::kLabBlockPrepare, window.get(), design, new Fncts::LabBlockUI(window.get()));
    for (int i = 0; i < extraCovers; ++i)
        (new Fncts::LabBlockUI(window.get()))->setObjectName(QStringLiteral("LabBlockUI1"));
    window->show();
    return window;
}

Fncts::LabBlockUI* cover(const QWidget& window, int index = 1) {
    return Fncts::LabBlockUI::member(&window, index);
}

bool isCovering(const QWidget& window) {
    const Fncts::LabBlockUI* label = cover(window);
    return label && label->isVisible() && label->geometry() == window.rect() &&
           label->locks() == Fncts::LabBlockUI::Locks{true, true, true, true};
}

bool isUncovered(const Fncts::LabBlockUI* label) {
    return label && label->isHidden() && label->geometry() == QRect(0, 0, 16, 16) && !label->locks().right &&
           !label->locks().bottom;
}

} // namespace

void TestWindowHelpers::coverReports_data() {
    QTest::addColumn<QString>("other"); // how the window to cover is made
    QTest::addColumn<QString>("report");
    const QString head = "Error !\nPlease contact the authors.\nCtrlDsFenetrDiag, ";
    QTest::addRow("prepared labels: covered, no report") << "prepared"
                                                         << "";
    QTest::addRow("no cover label") << "without labels"
                                    << head + "there is not 'LabBlockUI' in window 'Autre'";
    QTest::addRow("two cover labels: the first covers")
        << "two covers" << head + "there is more than one 'LabBlockUI' in window 'Autre'";
    QTest::addRow("cover not locked left and top: locked, then covers")
        << "unlocked" << head + "'LabBlockUI' should be Lock Left and Lock Top";
}

void TestWindowHelpers::coverReports() {
    QFETCH(QString, other);
    QFETCH(QString, report);
    const auto owner = windowWithLabels("Jeu");
    std::unique_ptr<QWidget> window;
    if (other == "without labels") {
        window = std::make_unique<QWidget>();
        window->setWindowTitle("Autre");
        window->show();
    } else {
        window = windowWithLabels("Autre", other == "two covers" ? 1 : 0);
    }
    if (other == "unlocked") cover(*window)->setLocks({false, true, false, false});

    QVERIFY(Fncts::CtrlDsFenetrDiag(owner.get(), true));

    QCOMPARE(doubles_->dialogs.plainTexts(),
             report.isEmpty() ? std::vector<QString>{} : std::vector<QString>{report});
    QCOMPARE(Fncts::MemFenetr.data(), owner.get());
    QVERIFY(isUncovered(cover(*owner)));
    if (other != "without labels") QVERIFY(isCovering(*window));
    if (other == "two covers") QVERIFY(isUncovered(cover(*window, 2)));
}

void TestWindowHelpers::coverDoesNothingWithoutAShownWindow_data() {
    QTest::addColumn<QString>("given"); // "none" or "hidden"
    QTest::addRow("no window") << "none";
    QTest::addRow("a hidden window") << "hidden";
}

void TestWindowHelpers::coverDoesNothingWithoutAShownWindow() {
    QFETCH(QString, given);
    const auto other = windowWithLabels("Autre");
    QWidget hidden;
    QVERIFY(!Fncts::CtrlDsFenetrDiag(given == "none" ? nullptr : &hidden, true));
    QVERIFY(Fncts::MemFenetr.isNull());
    QVERIFY(isUncovered(cover(*other)));
    QVERIFY(doubles_->dialogs.dialogs().empty());
}

void TestWindowHelpers::coverFollowsTheWindowThenUncovers() {
    const auto owner = windowWithLabels("Jeu");
    // Alone, the owner is remembered and nothing is covered.
    QVERIFY(Fncts::CtrlDsFenetrDiag(owner.get(), true));
    QCOMPARE(Fncts::MemFenetr.data(), owner.get());
    QVERIFY(isUncovered(cover(*owner)));

    const auto shown = windowWithLabels("Préférences");
    const auto hidden = windowWithLabels("À propos");
    QVERIFY(Fncts::CtrlDsFenetrDiag(owner.get(), true));
    QVERIFY(isCovering(*shown));
    QVERIFY(isCovering(*hidden));
    // Locked on all four sides, the cover follows its window's size.
    shown->resize(420, 380);
    QTRY_COMPARE_WITH_TIMEOUT(cover(*shown)->geometry(), QRect(0, 0, 420, 380), 5000);

    // Uncovering leaves a window hidden by then as it was.
    hidden->hide();
    QVERIFY(!Fncts::CtrlDsFenetrDiag(nullptr, false));
    QVERIFY(Fncts::MemFenetr.isNull());
    QVERIFY(isUncovered(cover(*shown)));
    QVERIFY(cover(*hidden)->geometry() == QRect(0, 0, 300, 200));
    QVERIFY(isUncovered(cover(*owner)));
    // An uncovered label no longer follows its window.
    shown->resize(300, 200);
    QTest::qWait(0);
    QCOMPARE(cover(*shown)->geometry(), QRect(0, 0, 16, 16));
    QVERIFY(doubles_->dialogs.dialogs().empty());
}

QTEST_MAIN(TestWindowHelpers)
#include "tst_window_helpers.moc"
