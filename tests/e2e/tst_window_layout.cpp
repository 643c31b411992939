// The layouts of the game, preferences and About windows as the program builds them, in the states the
// player sees, checked as properties rather than as copies of their rectangles: every control lies
// inside its window, no two shown controls overlap but the designed overlaps listed below, and every
// text is drawn whole in its control, in its own font, with no control drawn over its glyphs (a
// right-aligned count that does not fit loses its leading digits and shows a wrong number), and legibly
// against the ground it is drawn on. Run once per desktop that CTest names: the screen's scale
// (TESSARUNE_SCREEN = "WIDTHxHEIGHT@RATIO"), since the device pixel ratio changes how text is laid
// out, and the desktop's palette and font (TESSARUNE_DESKTOP = "dark" or "light", TESSARUNE_DESKTOP_FONT
// = "FAMILY,POINTS"), set before the program starts; and each window again after the desktop turned
// dark with a larger, wider font while the program was open.
#include "launcher.h"
#include "layout_check.h"

#include "about/program_version.h"
#include "about/win_infos.h"
#include "engine/texts.h"
#include "main_window/win_main.h"
#include "platform/testing/test_services.h"
#include "preferences/win_prefs.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "utilities/window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <limits>
#include <utility>

namespace {

// The only controls whose rectangles may overlap, and why: each pair is drawn so that neither hides
// what the other shows (the text check sees to that).
constexpr layout::DesignedOverlap kDesignedOverlaps[] = {
    {"StTextNotes", "StaticTextNbSol",
     "the count, right-aligned, grows to the left over the notes' box, where the notes' text never reaches"},
    {"StTextNotes", "StaticTextTpsRech", "the search duration, likewise"},
    {"StaticTextNbSol", "StaticTextTpsRech",
     "for the second after a search the duration, opaque, covers the count's lower rows, below its digits"},
    {"CanvIcon", "StaticTextNomProg",
     "the icon's lowest rows lie over the top of the name's box, above its text"},
    {"StaticTextVersion", "StaticTextNomProg",
     "the name's box reaches over the version's left end, which the right-aligned version never fills"},
};

enum class Scene { GameIdle, GameSearchStopped, Preferences, About };

// The desktop the program started on, or the one it turned into while the program was open.
enum class Desktop { AsStarted, ChangedWhileOpen };

// What a player may set while the game is open: a dark theme with a larger font of a wide family.
const QFont kChangedDesktopFont(QStringLiteral("URW Gothic"), 14);

QString grouped(std::int64_t value) {
    return QString::fromStdString(engine::GroupedNumber(value));
}

} // namespace

Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(Desktop)

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void layoutHolds_data();
    void layoutHolds();
    void designedOverlapsStillOverlap();
    void countDrawnAtItsOwnSize_data();
    void countDrawnAtItsOwnSize();

private:
    QWidget& game() const { return *program_->window().centralWidget(); }
    // What fits the game window's captions to their texts.
    Fncts::DesignedLook& look() const { return *program_->window().findChild<Fncts::DesignedLook*>(); }

    std::unique_ptr<e2e::Launcher> launcher_;
    std::unique_ptr<shell::Program> program_;
    QPointer<about::WinInfos> about_;
};

void TestWindowLayout::initTestCase() {
    launcher_ = std::make_unique<e2e::Launcher>();
    QVERIFY(launcher_->valid());
    program_ = launcher_->launch();
    QVERIFY(program_);
    QVERIFY(e2e::Launcher::waitIdle(*program_));
    // The preferences window lays out its hint-level buttons when it is shown.
    program_->preferences().Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program_->preferences().Window()));
    // The About window as the program builds it, in the donation-reminder mode that shows every control
    // it may show. It has no layout to wait for, and a modal About window on the screen would be the
    // launcher's to close.
    about_ = about::WinInfos::Get(program_->app().settings(), program_->app().version());
    about_->SetDonationReminder();
    for (QWidget* window :
         {static_cast<QWidget*>(&program_->window()),
          static_cast<QWidget*>(&program_->preferences().Window()), static_cast<QWidget*>(about_.data())})
        window->ensurePolished();
    const int scale = qRound(program_->window().devicePixelRatioF());
    QCOMPARE(int(program_->app().settings().EcrFdpi), scale);
}

void TestWindowLayout::cleanupTestCase() {
    if (about_) about_->FermeFentr();
    program_.reset();
    launcher_.reset();
}

void TestWindowLayout::layoutHolds_data() {
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<Desktop>("desktop");
    for (const auto& [desktop, suffix] :
         {std::pair{Desktop::AsStarted, ""},
          std::pair{Desktop::ChangedWhileOpen, ", desktop changed while open"}}) {
        QTest::addRow("game window, idle%s", suffix) << Scene::GameIdle << desktop;
        // Right after Esc: the wheel still turns, the notes still say how to stop, and the duration
        // shows over the count.
        QTest::addRow("game window, a search just stopped%s", suffix) << Scene::GameSearchStopped << desktop;
        QTest::addRow("preferences window%s", suffix) << Scene::Preferences << desktop;
        QTest::addRow("About window, donation reminder%s", suffix) << Scene::About << desktop;
    }
}

void TestWindowLayout::layoutHolds() {
    QFETCH(Scene, scene);
    QFETCH(Desktop, desktop);
    QWidget* content = nullptr;
    QStringList faults;
    // A desktop's change reaches the windows through the event loop; the next row finds the desktop the
    // program started on.
    const QPalette startPalette = QApplication::palette();
    const QFont startFont = QApplication::font();
    const auto restored = qScopeGuard([&] {
        if (desktop != Desktop::ChangedWhileOpen) return;
        QApplication::setPalette(startPalette);
        QApplication::setFont(startFont);
        QCoreApplication::processEvents();
    });
    if (desktop == Desktop::ChangedWhileOpen) {
        QApplication::setPalette(layout::darkDesktopPalette());
        QApplication::setFont(kChangedDesktopFont);
        QCoreApplication::processEvents();
    }
    // The next scene starts from an idle window again, whatever this one found.
    const auto settle = qScopeGuard([&] {
        if (scene != Scene::GameSearchStopped) return;
        QVERIFY(e2e::Launcher::waitIdle(*program_));
        auto* duration = game().findChild<QWidget*>(QStringLiteral("StaticTextTpsRech"));
        QVERIFY(QTest::qWaitFor([&] { return duration->isHidden(); }, 3000));
    });
    switch (scene) {
    case Scene::GameIdle:
        content = &game();
        break;
    case Scene::GameSearchStopped:
        content = &game();
        program_->app().menubar().Item("OptionsAuto")->trigger();
        QVERIFY(program_->window().RechEnCours());
        QTest::keyClick(&program_->window(), Qt::Key_Escape);
        QVERIFY(!program_->window().RechEnCours());
        for (const char* name : {"ProgWheelThr", "StaticTextNbSol", "StaticTextTpsRech"})
            QVERIFY2(content->findChild<QWidget*>(name)->isVisible(), name);
        // The longest texts the count and the duration may show, while both show, fitted as the window
        // fits each text it gives them: the largest count, and a search stopped after 9999 hours, the
        // most the count's tooltip ("hhhh:mm:ss'cc") states.
        for (const auto& [name, text] :
             {std::pair{"StaticTextNbSol", grouped(std::numeric_limits<std::uint32_t>::max())},
              std::pair{"StaticTextTpsRech",
                        grouped(9999LL * 3600 * 1000 + 59 * 60 * 1000 + 59 * 1000 + 990) +
                            QStringLiteral(" ms")}}) {
            auto* label = content->findChild<QLabel*>(name);
            const QString shown = label->text();
            look().showText(label, text);
            const QString fault = layout::textCut(*label, text);
            if (!fault.isEmpty()) faults << fault;
            look().showText(label, shown);
        }
        break;
    case Scene::Preferences:
        content = &program_->preferences().Window();
        break;
    case Scene::About:
        content = about_.data();
        break;
    }

    faults << layout::outsideTheirParent(*content) << layout::overlapping(*content, kDesignedOverlaps)
           << layout::textsCut(*content) << layout::textsFaint(*content, content->grab().toImage());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A pair that no longer overlaps is taken off the list, so that the list stays the true exceptions.
void TestWindowLayout::designedOverlapsStillOverlap() {
    for (const QWidget* content : {&game(), static_cast<QWidget*>(about_.data())}) {
        const QStringList faults = layout::overlapsNoLongerThere(*content, kDesignedOverlaps);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
}

void TestWindowLayout::countDrawnAtItsOwnSize_data() {
    QTest::addColumn<std::uint32_t>("count");
    QTest::addColumn<bool>("designedSize"); // else only whole
    QTest::addRow("a short count") << std::uint32_t(285) << true;
    QTest::addRow("the largest count") << std::numeric_limits<std::uint32_t>::max() << false;
    QTest::addRow("a short count after the largest") << std::uint32_t(285) << true;
}

// The count of a suspended whole-board search, as a saved game brings it back, is drawn whole, and a
// short one as large as the window was designed to show it (9 pixels of the desktop's family) whatever
// the longest count would need.
void TestWindowLayout::countDrawnAtItsOwnSize() {
    QFETCH(std::uint32_t, count);
    QFETCH(bool, designedSize);
    QVERIFY(e2e::Launcher::waitIdle(*program_));
    WinMain& window = program_->window();
    const engine::SavedGame before = window.Jeu().Sauvegarde();
    const auto restored = qScopeGuard([&] { window.RestoreGame(before); });
    engine::SavedGame suspended = before;
    suspended.caseDepart = 0;
    suspended.nbSol = count;
    QVERIFY(window.RestoreGame(suspended));

    auto* label = game().findChild<QLabel*>(QStringLiteral("StaticTextNbSol"));
    QCOMPARE(label->text(), grouped(count));
    const QString cut = layout::textCut(*label, label->text());
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    if (!designedSize) return;
    QLabel designed(label->text());
    QFont font = QApplication::font();
    font.setPixelSize(9);
    designed.setFont(font);
    designed.resize(label->size());
    designed.setAlignment(label->alignment());
    QPalette colours;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        colours.setColor(role, label->palette().color(role));
    designed.setPalette(colours);
    QCOMPARE(layout::inkOf(*label, label->text()).bounds.size(),
             layout::inkOf(designed, label->text()).bounds.size());
}

// The offscreen platform gets a main display of the size and pixel ratio that CTest names.
int main(int argc, char* argv[]) {
    const QRegularExpressionMatch screen = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)@([\\d.]+)$"))
                                               .match(qEnvironmentVariable("TESSARUNE_SCREEN"));
    if (screen.hasMatch()) {
        const QString config = platform::testing::scratchFolder() + QStringLiteral("/screen.json");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return 2;
        file.write(
            QStringLiteral(R"({"screens": [{"name": "main", "x": 0, "y": 0, "width": %1, "height": %2,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %3}]})")
                .arg(screen.captured(1), screen.captured(2), screen.captured(3))
                .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    }
    QApplication app(argc, argv);
    if (qEnvironmentVariable("TESSARUNE_DESKTOP") == QLatin1String("dark"))
        QApplication::setPalette(layout::darkDesktopPalette());
    if (const QStringList font = qEnvironmentVariable("TESSARUNE_DESKTOP_FONT").split(QLatin1Char(','));
        font.size() == 2) {
        const QFont desktopFont(font[0], font[1].toInt());
        // A family that is not installed would be replaced silently, and the run would test nothing new.
        // (Qt names the foundry after a family that several foundries provide: "URW Gothic [UKWN]".)
        const QString found = QFontInfo(desktopFont).family().section(QStringLiteral(" ["), 0, 0);
        if (found != font[0]) {
            qCritical("The font \"%s\" is not installed (scripts/install-deps.sh test installs it): \"%s\" "
                      "instead",
                      qPrintable(font[0]), qPrintable(found));
            return 1;
        }
        QApplication::setFont(desktopFont);
    }
    TestWindowLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_layout.moc"
