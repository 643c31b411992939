// Control offsets, the open-window check, the UI-blocking label pair with CmLabBlockUI and its opening
// as every window runs it, the pointer over a clickable control, the covering of the other windows with
// CtrlDsFenetrDiag, and the designed look: the colours' contrast, the designed ground on a desktop whose
// palette would not carry the designed texts, captions fitted to their fixed rectangles in whatever font
// the desktop sets, and the layout check's findings on a caption cut or faint.
#include "platform/testing/test_services.h"
#include "tests/e2e/layout_check.h"
#include "utilities/lab_block_ui.h"
#include "utilities/module_values.h"
#include "utilities/program_window.h"
#include "utilities/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <optional>

using platform::testing::RecordedDialog;

namespace {

// A window built as the program's windows are: its controls, the label set's member 0 among them, on
// the window or on a content widget inside it.
class LabelSetWindow : public QWidget, public Fncts::ProgramWindow<LabelSetWindow> {
public:
    explicit LabelSetWindow(bool onContent) {
        if (onContent) content_ = new QWidget(this);
        CreateControls();
    }
    void open() { LabBlockUI_Opening(LabBlockUI(0)); }
    QWidget* content() const { return content_; }

private:
    friend class Fncts::ProgramWindow<LabelSetWindow>;
    void CreateControls0() {
        new QPushButton(QStringLiteral("Ok"), LabBlockUIHolder());
        new Fncts::LabBlockUI(0, LabBlockUIHolder());
        LabBlockUI(0)->setGeometry(3, 4, 16, 16);
    }
    QWidget* LabBlockUIHolder() const { return content_ ? content_ : const_cast<LabelSetWindow*>(this); }

    QWidget* content_ = nullptr;
};

} // namespace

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
    void labelSetOpening_data();
    void labelSetOpening();
    void pointerOverAControl_data();
    void pointerOverAControl();
    void unknownModeIsReported_data();
    void unknownModeIsReported();
    void openWindowCheck_data();
    void openWindowCheck();
    void coverReports_data();
    void coverReports();
    void coverDoesNothingWithoutAShownWindow_data();
    void coverDoesNothingWithoutAShownWindow();
    void coverFollowsTheWindowThenUncovers();
    void contrastRatio_data();
    void contrastRatio();
    void designedGround_data();
    void designedGround();
    void captionsFit_data();
    void captionsFit();
    void captionsFollowTheDesktopFont();
    void captionSizes_data();
    void captionSizes();
    void textInkIsWhatIsDrawn_data();
    void textInkIsWhatIsDrawn();
    void textFaultsFound_data();
    void textFaultsFound();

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

void TestWindowHelpers::labelSetOpening_data() {
    QTest::addColumn<bool>("onContent");
    QTest::addColumn<int>("membersBefore"); // members the set has when it first opens
    QTest::addColumn<int>("openings");
    QTest::addColumn<int>("membersAfter");
    QTest::addColumn<bool>("reported");
    QTest::addRow("first opening: the cover") << false << 1 << 1 << 2 << false;
    QTest::addRow("on the window's content") << true << 1 << 1 << 2 << false;
    QTest::addRow("opened again: one cover still") << false << 1 << 3 << 2 << false;
    QTest::addRow("a cover already there") << false << 2 << 1 << 2 << false;
    QTest::addRow("a member 2: reported") << true << 3 << 1 << 3 << true;
}

// The opening that each window runs for member 0 of its set: the cover made once, on the widget that
// holds the set, named and placed after member 0; a third member is reported.
void TestWindowHelpers::labelSetOpening() {
    QFETCH(bool, onContent);
    QFETCH(int, membersBefore);
    QFETCH(int, openings);
    QFETCH(int, membersAfter);
    QFETCH(bool, reported);
    LabelSetWindow window(onContent);
    QWidget* holder = onContent ? window.content() : &window;
    for (int member = 1; member < membersBefore; ++member) new Fncts::LabBlockUI(holder);

    for (int i = 0; i < openings; ++i) window.open();

    for (int member = 0; member < 4; ++member) {
        const Fncts::LabBlockUI* label = window.LabBlockUI(member);
        QCOMPARE(label != nullptr, member < membersAfter);
        if (label) QCOMPARE(label->parentWidget(), holder);
    }
    QCOMPARE(holder->findChildren<Fncts::LabBlockUI*>().size(), membersAfter);
    if (membersBefore == 1) {
        QCOMPARE(window.LabBlockUI(1)->objectName(), QStringLiteral("LabBlockUI1"));
        QCOMPARE(window.LabBlockUI(1)->geometry(), QRect(3, 4, 16, 16));
        QVERIFY(window.LabBlockUI(1)->isHidden());
    }
    std::vector<QString> reports;
    if (reported)
        reports.push_back("Error !\nPlease contact the authors.\nLabBlockUI, LabBlockUI(2) is not Nil");
    QCOMPARE(doubles_->dialogs.plainTexts(), reports);
}

void TestWindowHelpers::pointerOverAControl_data() {
    QTest::addColumn<bool>("enabledAtEnter");
    QTest::addColumn<bool>("enabledAtExit");
    QTest::addColumn<bool>("finger"); // while the pointer is over it
    QTest::addRow("enabled") << true << true << true;
    QTest::addRow("disabled: left alone") << false << false << false;
    QTest::addRow("disabled under the finger") << true << false << true;
    QTest::addRow("enabled under the pointer") << false << true << false;
}

// The finger over an enabled control; leaving it, the standard pointer (no cursor of its own), whether
// it is enabled by then or not.
void TestWindowHelpers::pointerOverAControl() {
    QFETCH(bool, enabledAtEnter);
    QFETCH(bool, enabledAtExit);
    QFETCH(bool, finger);
    QWidget window;
    auto* control = new QLabel(QStringLiteral("https://example.org/"), &window);
    control->setEnabled(enabledAtEnter);

    Fncts::PointingFinger(control);
    QCOMPARE(control->cursor().shape(), finger ? Qt::PointingHandCursor : Qt::ArrowCursor);
    control->setEnabled(enabledAtExit);
    Fncts::StandardPointer(control);
    QVERIFY(!control->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);

    // No control: nothing to do.
    Fncts::PointingFinger(nullptr);
    Fncts::StandardPointer(nullptr);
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

void TestWindowHelpers::contrastRatio_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");

    QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::addRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::addRow("one colour") << QColor(0x20, 0x20, 0x20) << QColor(0x20, 0x20, 0x20) << 1.0;
    QTest::addRow("link blue on white") << QColor(0x00, 0x00, 0xFF) << QColor(Qt::white) << 8.59;
    QTest::addRow("middle grey on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::addRow("black on a dark window") << QColor(Qt::black) << QColor(0x20, 0x20, 0x20) << 1.29;
}

void TestWindowHelpers::contrastRatio() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    const double computed = Fncts::contrastRatio(first, second);
    QVERIFY2(std::abs(computed - ratio) < 0.01, qPrintable(QString::number(computed)));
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

namespace {

// The application's palette and font as the test found them, given back when it ends.
struct DesktopRestored {
    QPalette palette = QApplication::palette();
    QFont font = QApplication::font();
    ~DesktopRestored() {
        QApplication::setPalette(palette);
        QApplication::setFont(font);
        QCoreApplication::processEvents();
    }
};

QPalette desktopWithWindow(QRgb ground) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor(ground));
    return palette;
}

const QColor kLinkBlue(0x00, 0x00, 0xFF);
const QColor kDesignedGround(0xFF, 0xFF, 0xFF);

} // namespace

void TestWindowHelpers::designedGround_data() {
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<QList<QColor>>("inks");
    QTest::addColumn<bool>("designed");

    const QList<QColor> black{QColor(Qt::black)};
    const QList<QColor> blackAndBlue{QColor(Qt::black), kLinkBlue};
    QTest::addRow("light desktop") << QApplication::palette() << blackAndBlue << false;
    QTest::addRow("dark desktop") << layout::darkDesktopPalette() << black << true;
    // Black reads on mid grey (5.3), the link's blue does not (2.2).
    QTest::addRow("grey desktop, black texts") << desktopWithWindow(0x808080) << black << false;
    QTest::addRow("grey desktop, a blue link") << desktopWithWindow(0x808080) << blackAndBlue << true;
    // Black on a darker grey (3.7) is not enough for text, though it is for large print (3).
    QTest::addRow("dark grey desktop, black texts") << desktopWithWindow(0x666666) << black << true;
}

// The window shows the desktop's palette while it carries every designed text colour legibly, and the
// designed light palette on its own ground otherwise, following the desktop while it is open.
void TestWindowHelpers::designedGround() {
    QFETCH(QPalette, desktop);
    QFETCH(QList<QColor>, inks);
    QFETCH(bool, designed);
    const DesktopRestored restored;
    const QPalette light = QApplication::palette();

    for (bool whileOpen : {false, true}) {
        // The desktop's change reaches the windows through the event loop.
        if (!whileOpen) {
            QApplication::setPalette(desktop);
            QCoreApplication::processEvents();
        }
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Volume :"), &window);
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
        auto* box = new QCheckBox(QStringLiteral("Sauvegarde auto"), &window);
        const auto* look = new Fncts::DesignedLook(&window, kDesignedGround, inks);
        if (whileOpen) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(!look->onDesignedGround());
            QApplication::setPalette(desktop);
            QCoreApplication::processEvents();
        }
        QCOMPARE(look->onDesignedGround(), designed);
        const QPalette shown = window.palette();
        if (designed) {
            QCOMPARE(shown.color(QPalette::Window), kDesignedGround);
            QCOMPARE(shown.color(QPalette::WindowText), QColor(Qt::black));
            QCOMPARE(shown.color(QPalette::Base), QColor(Qt::white));
            QVERIFY(Fncts::contrastRatio(shown.color(QPalette::ButtonText), shown.color(QPalette::Button)) >=
                    layout::kLegibleContrast);
        } else {
            QCOMPARE(shown.color(QPalette::Window), desktop.color(QPalette::Window));
            QVERIFY(!window.testAttribute(Qt::WA_SetPalette));
        }
        // The controls take the window's palette; a designed colour stays.
        QCOMPARE(box->palette().color(QPalette::WindowText), shown.color(QPalette::WindowText));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(label->palette().color(QPalette::Window), shown.color(QPalette::Window));

        // Back on the light desktop, the window shows the desktop's palette again.
        QApplication::setPalette(light);
        QCoreApplication::processEvents();
        QVERIFY(!look->onDesignedGround());
        QCOMPARE(window.palette().color(QPalette::Window), light.color(QPalette::Window));
        QVERIFY(!window.testAttribute(Qt::WA_SetPalette));
    }
}

namespace {

// A small fixed-size window as the program builds its own: captions in fixed rectangles in the desktop's
// font, a column of radio buttons in a layout, a bold label in a fixed pixel size, and a count whose
// longest text is longer than the one it shows at first.
struct CaptionWindow {
    QWidget window;
    QLabel* volume = new QLabel(QStringLiteral("Volume :"), &window);
    QCheckBox* update = new QCheckBox(QStringLiteral("V\u00E9rif auto mises \u00E0 jour"), &window);
    QWidget* group = new QWidget(&window);
    QRadioButton* none = new QRadioButton(QStringLiteral("Aucune aide"), group);
    QRadioButton* possible = new QRadioButton(QStringLiteral("Coups possibles"), group);
    QPushButton* ok = new QPushButton(QStringLiteral("Ok"), &window);
    QLabel* name = new QLabel(QStringLiteral("Tessarune"), &window);
    QLabel* count = new QLabel(QStringLiteral("12"), &window);
    Fncts::DesignedLook* look = nullptr;

    CaptionWindow() {
        window.setFixedSize(236, 200);
        volume->setGeometry(20, 14, 80, 20);
        update->setGeometry(20, 40, 196, 20);
        group->setGeometry(86, 66, 130, 44);
        auto* column = new QVBoxLayout(group);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(none);
        column->addWidget(possible);
        ok->setGeometry(142, 116, 74, 20);
        name->setGeometry(20, 140, 110, 20);
        QFont bold = name->font();
        bold.setPixelSize(16);
        bold.setBold(true);
        name->setFont(bold);
        count->setGeometry(144, 166, 72, 15);
        QFont small = count->font();
        small.setPixelSize(9);
        count->setFont(small);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        look = new Fncts::DesignedLook(&window, kDesignedGround, {QColor(Qt::black)});
        look->setLongerTexts(count, {QStringLiteral("4 294 967 295")});
    }

    // What is cut, with the count's longest text in place.
    QStringList cut() {
        const QString shown = count->text();
        count->setText(QStringLiteral("4 294 967 295"));
        QStringList faults = layout::textsCut(window);
        count->setText(shown);
        return faults;
    }
};

} // namespace

void TestWindowHelpers::captionsFit_data() {
    QTest::addColumn<QFont>("desktopFont"); // none: the desktop's own
    QTest::addRow("the desktop's own font") << QFont();
    QTest::addRow("a larger font") << QFont(QStringLiteral("DejaVu Sans"), 16);
    QTest::addRow("a wider family") << QFont(QStringLiteral("URW Gothic"), 13);
}

void TestWindowHelpers::captionsFit() {
    QFETCH(QFont, desktopFont);
    const DesktopRestored restored;
    if (desktopFont.resolveMask() != 0) {
        QApplication::setFont(desktopFont);
        QCoreApplication::processEvents();
    }
    const bool larger = desktopFont.resolveMask() != 0;

    CaptionWindow shown;
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QStringList faults = shown.cut();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // Where the desktop's font fits, it stays as it is.
    const QFont desktop = QApplication::font();
    for (QWidget* control :
         std::initializer_list<QWidget*>{shown.volume, shown.update, shown.none, shown.possible})
        QCOMPARE(control->testAttribute(Qt::WA_SetFont), larger);
    if (!larger) QCOMPARE(shown.update->font(), desktop);
    // Captions designed alike share one size: the column does not mix sizes.
    QCOMPARE(QFontInfo(shown.none->font()).pixelSize(), QFontInfo(shown.possible->font()).pixelSize());
    QCOMPARE(QFontInfo(shown.volume->font()).pixelSize(), QFontInfo(shown.update->font()).pixelSize());
    // A smaller size keeps the rest of the design and the desktop's family.
    QVERIFY(shown.name->font().bold());
    QCOMPARE(shown.name->font().family(), desktop.family());
    QVERIFY(shown.name->font().pixelSize() <= 16);
    QVERIFY(shown.count->font().pixelSize() <= 9);
}

// The captions are fitted again when the desktop's font changes while the window is open, from the font
// the window gave them: a font that grew and shrank again gives back the designed fonts.
void TestWindowHelpers::captionsFollowTheDesktopFont() {
    const DesktopRestored restored;
    CaptionWindow shown;
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QFont designedName = shown.name->font();
    const QFont designedCount = shown.count->font();
    QVERIFY(!shown.update->testAttribute(Qt::WA_SetFont));

    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 18));
    QCoreApplication::processEvents();
    QVERIFY(shown.update->testAttribute(Qt::WA_SetFont));
    const QStringList faults = shown.cut();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    QApplication::setFont(restored.font);
    QCoreApplication::processEvents();
    QVERIFY(!shown.update->testAttribute(Qt::WA_SetFont));
    QCOMPARE(shown.update->font(), restored.font);
    QCOMPARE(shown.name->font(), designedName);
    QCOMPARE(shown.count->font(), designedCount);
}

namespace {

// What size a fitted caption gets: the designed one; a smaller one at which it is whole; the largest at
// which it is whole, the next one up cutting it; the smallest readable one.
enum class Size { Designed, SmallerWhole, LargestWhole, Smallest };

// A count as the game window draws one, right-aligned in 9 pixels of a family whose digits sit low, with
// a label, hidden, over its lowest rows (where the digits' baseline lies).
struct CountWindow {
    static constexpr int kDesignedSize = 9;
    QWidget window;
    QLabel* count = new QLabel(&window);
    QLabel* over = new QLabel(QStringLiteral("12 345 ms"), &window);
    Fncts::DesignedLook* look = nullptr;

    CountWindow(int width, bool sizedToItsText, const QString& text) {
        window.setFixedSize(120, 60);
        count->setGeometry(110 - width, 20, width, 15);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont font(QStringLiteral("URW Gothic"));
        font.setPixelSize(kDesignedSize);
        count->setFont(font);
        over->setGeometry(10, 30, 100, 15);
        over->setAutoFillBackground(true);
        over->hide();
        look = new Fncts::DesignedLook(&window, kDesignedGround, {QColor(Qt::black)});
        if (sizedToItsText) {
            look->setSizedToItsText(count);
            look->showText(count, text);
        } else {
            count->setText(text);
        }
    }
};

} // namespace

Q_DECLARE_METATYPE(Size)

void TestWindowHelpers::captionSizes_data() {
    QTest::addColumn<bool>("sizedToItsText"); // else fitted to its text when the window shows
    QTest::addColumn<QStringList>("texts");   // shown one after the other, the first before the window
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("overShown"); // the label over its lowest rows shows
    QTest::addColumn<Size>("size");
    const QString largest = QStringLiteral("4 294 967 295");
    QTest::addRow("a short count") << true << QStringList{"285"} << 72 << false << Size::Designed;
    QTest::addRow("a long count") << true << QStringList{largest} << 47 << false << Size::LargestWhole;
    QTest::addRow("a long count after a short one")
        << true << QStringList{"285", largest} << 47 << false << Size::LargestWhole;
    QTest::addRow("a short count after a long one")
        << true << QStringList{largest, "285"} << 47 << false << Size::Designed;
    QTest::addRow("a short count under a control shown over it")
        << true << QStringList{"285"} << 72 << true << Size::SmallerWhole;
    QTest::addRow("a count that fits at no size")
        << true << QStringList{largest} << 12 << false << Size::Smallest;
    QTest::addRow("a caption that fits at no size")
        << false << QStringList{largest} << 12 << false << Size::Smallest;
}

// A caption gets the largest size, up to its designed one, at which its text is drawn whole and clear of
// the controls over it, or the smallest readable size when none will do; a count sized to its text
// follows the text it shows and the controls shown over it.
void TestWindowHelpers::captionSizes() {
    QFETCH(bool, sizedToItsText);
    QFETCH(QStringList, texts);
    QFETCH(int, width);
    QFETCH(bool, overShown);
    QFETCH(Size, size);
    CountWindow shown(width, sizedToItsText, texts.first());
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QLabel& count = *shown.count;
    for (const QString& later : texts.mid(1)) shown.look->showText(&count, later);
    const QString text = texts.last();
    const auto cutAt = [&](int pixelSize) {
        const QFont fitted = count.font();
        QFont font = fitted;
        font.setPixelSize(pixelSize);
        count.setFont(font);
        const QString cut = layout::textCut(count, text);
        count.setFont(fitted);
        return cut;
    };
    if (overShown) {
        shown.over->show();
        // At the designed size the digits would reach into the rows it covers.
        QVERIFY(!cutAt(CountWindow::kDesignedSize).isEmpty());
    }
    const int fitted = count.font().pixelSize();
    switch (size) {
    case Size::Designed:
        QCOMPARE(fitted, CountWindow::kDesignedSize);
        QCOMPARE(cutAt(fitted), QString());
        break;
    case Size::SmallerWhole:
    case Size::LargestWhole:
        QVERIFY(fitted < CountWindow::kDesignedSize);
        QCOMPARE(cutAt(fitted), QString());
        // The fitter places glyphs to a fraction of a pixel, the painter to whole ones: where a control
        // over the text decides, the next size up may still draw clear of it.
        if (size == Size::LargestWhole) QVERIFY(!cutAt(fitted + 1).isEmpty());
        break;
    case Size::Smallest:
        QCOMPARE(fitted, 6);
        QVERIFY(!cutAt(fitted).isEmpty());
        break;
    }
    // With the control over it hidden again, a short count is back at its designed size.
    if (overShown) {
        shown.over->hide();
        QCOMPARE(count.font().pixelSize(), CountWindow::kDesignedSize);
    }
}

namespace {

// What each line of a caption inks, predicted, against the pixels the control draws: every drawn pixel
// lies in a predicted line, and the pixels of each line span its predicted rectangle, across to a
// device pixel and a half of antialiasing and down to the painter's rounding of a baseline to a whole
// pixel. Empty when they agree.
QString inkDiffers(const layout::Ink& drawn, const std::vector<QRectF>& predicted) {
    if (predicted.empty() || drawn.pixels.isEmpty()) return QStringLiteral("nothing predicted or drawn");
    constexpr qreal kAcross = 1.5;
    constexpr qreal kDown = 0.75;
    std::vector<QRectF> lines;
    for (const QRectF& line : predicted)
        lines.push_back(QRectF(line.topLeft() * drawn.scale, line.size() * drawn.scale));
    std::vector<QRectF> spans(lines.size());
    for (const QPoint& pixel : drawn.pixels) {
        const QRectF area(QPointF(pixel), QSizeF(1, 1));
        // A pixel between two lines belongs to the nearer one.
        std::optional<std::size_t> nearest;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].adjusted(-kAcross, -kDown, kAcross, kDown).intersects(area)) continue;
            if (!nearest || std::abs(lines[i].center().y() - area.center().y()) <
                                std::abs(lines[*nearest].center().y() - area.center().y()))
                nearest = i;
        }
        if (!nearest)
            return QStringLiteral("a pixel drawn at (%1, %2) lies in no predicted line")
                .arg(pixel.x())
                .arg(pixel.y());
        spans[*nearest] |= area;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QRectF& line = lines[i];
        const QRectF& span = spans[i];
        if (std::abs(span.left() - line.left()) > kAcross ||
            std::abs(span.right() - line.right()) > kAcross || std::abs(span.top() - line.top()) > kDown ||
            std::abs(span.bottom() - line.bottom()) > kDown)
            return QStringLiteral("line %1 predicted at (%2, %3) to (%4, %5), drawn at (%6, %7) to (%8, %9)")
                .arg(i)
                .arg(line.left())
                .arg(line.top())
                .arg(line.right())
                .arg(line.bottom())
                .arg(span.left())
                .arg(span.top())
                .arg(span.right())
                .arg(span.bottom());
    }
    return {};
}

} // namespace

void TestWindowHelpers::textInkIsWhatIsDrawn_data() {
    QTest::addColumn<bool>("button"); // a push button, else a label
    QTest::addColumn<int>("flags");   // a label's alignment, and whether it wraps its lines
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font"); // none: the desktop's
    const QString notes = QStringLiteral("Presser la touche Magique tout en cliquant un nombre pour revenir "
                                         "en arri\u00E8re jusqu'\u00E0 ce nombre.");
    QTest::addRow("label, centred") << false << int(Qt::AlignCenter) << QSize(200, 60)
                                    << "Volume :" << QFont();
    QTest::addRow("label, right, vertically centred")
        << false << int(Qt::AlignRight | Qt::AlignVCenter) << QSize(160, 40) << "4 294 967 295" << QFont();
    QTest::addRow("label, bottom right")
        << false << int(Qt::AlignRight | Qt::AlignBottom) << QSize(160, 50) << "12 345 ms" << QFont();
    QTest::addRow("label, word-wrapped") << false << int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
                                         << QSize(180, 120) << notes << QFont();
    QTest::addRow("label, word-wrapped, centred")
        << false << int(Qt::AlignCenter | Qt::TextWordWrap) << QSize(180, 120) << notes << QFont();
    QTest::addRow("label, word-wrapped, bottom right")
        << false << int(Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap) << QSize(180, 120) << notes
        << QFont();
    QTest::addRow("push button") << true << int(Qt::AlignCenter | Qt::TextShowMnemonic) << QSize(140, 40)
                                 << "J'ai d\u00E9j\u00E0 donn\u00E9 !" << QFont();
    // A family whose lines have a leading, in the count's place and in the notes'.
    QFont gothic(QStringLiteral("URW Gothic"));
    gothic.setPixelSize(9);
    QTest::addRow("label, right, vertically centred, with a leading")
        << false << int(Qt::AlignRight | Qt::AlignVCenter) << QSize(72, 15) << "285" << gothic;
    gothic.setPixelSize(10);
    QTest::addRow("label, word-wrapped, with a leading")
        << false << int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap) << QSize(288, 30) << notes << gothic;
}

// The glyphs that textInk places are where a real label or button draws them.
void TestWindowHelpers::textInkIsWhatIsDrawn() {
    QFETCH(bool, button);
    QFETCH(int, flags);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QWidget window;
    window.resize(size + QSize(40, 40));
    QWidget* control = nullptr;
    QRectF box;
    if (button) {
        auto* push = new QPushButton(text, &window);
        push->setGeometry(QRect(QPoint(20, 20), size));
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = text;
        box = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        control = push;
    } else {
        auto* label = new QLabel(text, &window);
        label->setGeometry(QRect(QPoint(20, 20), size));
        label->setAlignment(Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
        label->setWordWrap(flags & Qt::TextWordWrap);
        box = label->contentsRect();
        control = label;
    }
    if (font.resolveMask() != 0) control->setFont(font);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const std::vector<QRectF> predicted = Fncts::textInk(*control, box, flags, text);
    if (flags & Qt::TextWordWrap) QVERIFY(predicted.size() > 1);
    const QString differs = inkDiffers(layout::inkOf(*control, text), predicted);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestWindowHelpers::textFaultsFound_data() {
    QTest::addColumn<QSize>("size"); // the label's, its text at its top left
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("faint");
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Mid greys of a contrast of 1.6.
    const QColor grey(0x77, 0x77, 0x77);
    const QColor lighterGrey(0x99, 0x99, 0x99);
    QTest::addRow("whole, black on white") << QSize(200, 40) << black << white << true << false << false;
    QTest::addRow("clipped at its bottom") << QSize(200, 10) << black << white << true << true << false;
    QTest::addRow("clipped at its right") << QSize(30, 40) << black << white << true << true << false;
    QTest::addRow("grey on grey") << QSize(200, 40) << grey << lighterGrey << true << false << true;
    QTest::addRow("grey on grey, disabled")
        << QSize(200, 40) << grey << lighterGrey << false << false << false;
}

// The layout check's text faults on one label: a text its label clips, on any side, is cut, and an enabled
// label's text that hardly stands out from its ground is faint; a disabled one's greyed text is left out.
void TestWindowHelpers::textFaultsFound() {
    QFETCH(QSize, size);
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(bool, enabled);
    QFETCH(bool, cut);
    QFETCH(bool, faint);
    QWidget window;
    window.setFixedSize(size + QSize(40, 40));
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, ground);
    colours.setColor(QPalette::WindowText, ink);
    window.setPalette(colours);
    auto* label = new QLabel(QStringLiteral("Volume :"), &window);
    label->setObjectName(QStringLiteral("Libelle"));
    label->setGeometry(QRect(QPoint(20, 20), size));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    label->setFont(font);
    label->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList cuts = layout::textsCut(window);
    QVERIFY2(cuts.size() == (cut ? 1 : 0), qPrintable(cuts.join(QLatin1Char('\n'))));
    // Cut, not missing: the label draws part of its text.
    if (cut) QVERIFY2(cuts.first().startsWith(QLatin1String("Libelle: shows ")), qPrintable(cuts.first()));
    const QStringList faints = layout::textsFaint(window, window.grab().toImage());
    QVERIFY2(faints.size() == (faint ? 1 : 0), qPrintable(faints.join(QLatin1Char('\n'))));
    if (faint) QVERIFY2(faints.first().startsWith(QLatin1String("Libelle: ")), qPrintable(faints.first()));
}

QTEST_MAIN(TestWindowHelpers)
#include "tst_window_helpers.moc"
