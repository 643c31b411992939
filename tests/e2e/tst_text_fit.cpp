// Every text the program puts in a control of fixed size is drawn whole: laid out in the control's own
// font as the control draws it, it lies inside the control's contents, and no control drawn over it
// covers a line of it. A right-aligned count that does not fit loses its leading digits and shows a
// wrong number. Run once per scale (TESSARUNE_SCREEN = "WIDTHxHEIGHT@RATIO", set per CTest entry),
// since the device pixel ratio changes how text is laid out.
#include "launcher.h"

#include "about/about_controls.h"
#include "about/program_version.h"
#include "about/web_addresses.h"
#include "about/win_infos.h"
#include "engine/texts.h"
#include "main_window/win_main.h"
#include "platform/testing/test_services.h"
#include "preferences/radio_group.h"
#include "preferences/win_prefs.h"
#include "shell/app.h"
#include "utilities/localisation.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Where a control draws its caption, and how: its contents rectangle and the text flags it draws with.
struct Placement {
    QRectF box;
    int flags = 0;
};

Placement buttonPlacement(const QAbstractButton& button, QStyle::SubElement contents, int flags) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return {button.style()->subElementRect(contents, &option, &button), flags};
}

Placement placementOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const int margin = label->margin();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return {QRectF(label->contentsRect().adjusted(margin, margin, -margin, -margin)), flags};
    }
    // Its own painting: the caption centred on the whole button, over a one-pixel frame.
    if (const auto* bevel = qobject_cast<const about::BevelButton*>(&control))
        return {QRectF(bevel->rect().adjusted(1, 1, -1, -1)), Qt::AlignCenter};
    const int mnemonic = Qt::TextShowMnemonic;
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return buttonPlacement(*box, QStyle::SE_CheckBoxContents,
                               Qt::AlignLeft | Qt::AlignVCenter | mnemonic);
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return buttonPlacement(*radio, QStyle::SE_RadioButtonContents,
                               Qt::AlignLeft | Qt::AlignVCenter | mnemonic);
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return buttonPlacement(*button, QStyle::SE_PushButtonContents, Qt::AlignCenter | mnemonic);
    return {};
}

// The rectangle of each line of the text, placed as QPainter::drawText places it in `box`.
std::vector<QRectF> lineRects(const QWidget& control, const Placement& placement, QString text) {
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, control.font(), &control);
    QTextOption option;
    option.setWrapMode(placement.flags & Qt::TextWordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(control.font(), &control).leading();
    std::vector<QRectF> lines;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(placement.box.width());
        height = std::ceil(height + leading);
        lines.emplace_back(0, height, line.naturalTextWidth(), line.height());
        height += line.height();
    }
    layout.endLayout();
    const QRectF& box = placement.box;
    qreal top = box.top();
    if (placement.flags & Qt::AlignVCenter) top += (box.height() - height) / 2;
    if (placement.flags & Qt::AlignBottom) top += box.height() - height;
    for (QRectF& line : lines) {
        qreal left = box.left();
        if (placement.flags & Qt::AlignRight) left = box.right() - line.width();
        if (placement.flags & Qt::AlignHCenter) left += (box.width() - line.width()) / 2;
        line.translate(left, top);
    }
    return lines;
}

QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void textIsDrawnWhole_data();
    void textIsDrawnWhole();

private:
    std::vector<QWidget*> windows() const {
        return {&program_->window(), &program_->preferences().Window(), about_.data()};
    }
    QWidget* control(const QString& name) const;

    std::unique_ptr<e2e::Launcher> launcher_;
    std::unique_ptr<shell::Program> program_;
    QPointer<about::WinInfos> about_;
};

void TestTextFit::initTestCase() {
    launcher_ = std::make_unique<e2e::Launcher>();
    QVERIFY(launcher_->valid());
    program_ = launcher_->launch();
    QVERIFY(program_);
    QVERIFY(e2e::Launcher::waitIdle(*program_));
    // The preferences window lays out its hint-level buttons when it is shown.
    program_->preferences().Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program_->preferences().Window()));
    // The About window as the program builds it, in the donation-reminder mode that shows every control.
    // It has no layout to wait for, and a modal About window on the screen would be the launcher's to
    // close.
    about_ = about::WinInfos::Get(program_->app().settings(), program_->app().version());
    about_->SetDonationReminder();
    for (QWidget* window : windows()) window->ensurePolished();
    const int scale = qRound(program_->window().devicePixelRatioF());
    QCOMPARE(int(program_->app().settings().EcrFdpi), scale);
}

void TestTextFit::cleanupTestCase() {
    if (about_) about_->FermeFentr();
    program_.reset();
    launcher_.reset();
}

// A control by its name in the game, preferences or About window; "RadGrpAide/2" is the third button
// of the hint-level group.
QWidget* TestTextFit::control(const QString& name) const {
    const QStringList parts = name.split(QLatin1Char('/'));
    for (QWidget* window : windows()) {
        auto* found = window->findChild<QWidget*>(parts.front());
        if (!found) continue;
        if (parts.size() == 1) return found;
        auto* group = qobject_cast<prefs::RadioGroup*>(found);
        return group ? group->button(parts.back().toInt()) : nullptr;
    }
    return nullptr;
}

void TestTextFit::textIsDrawnWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const auto grouped = [](std::int64_t value) {
        return QString::fromStdString(engine::GroupedNumber(value));
    };

    // The game window: the notes of both states, the largest count, and the duration of a search stopped
    // after 9999 hours, the most the count's tooltip ("hhhh:mm:ss'cc") states.
    QTest::addRow("notes, playing") << "StTextNotes" << Localisation::StTextNotes_a();
    QTest::addRow("notes, searching") << "StTextNotes" << Localisation::StTextNotes_b();
    QTest::addRow("largest count") << "StaticTextNbSol" << grouped(std::numeric_limits<std::uint32_t>::max());
    QTest::addRow("longest search") << "StaticTextTpsRech"
                                    << grouped(9999LL * 3600 * 1000 + 59 * 60 * 1000 + 59 * 1000 + 990) +
                                           QStringLiteral(" ms");

    // The preferences window.
    QTest::addRow("volume") << "StaticTextVol" << Localisation::WinPref_StaticTextVol();
    QTest::addRow("opacity") << "StaticTextTransp" << Localisation::WinPref_StaticTextTransp();
    QTest::addRow("hint level") << "StaticTextAide" << Localisation::WinPref_StaticTextAide();
    QTest::addRow("auto-save") << "CheckBoxSauvPart" << Localisation::WinPref_CheckBoxSauvPart();
    QTest::addRow("alerts") << "CheckBoxDiagAlert" << Localisation::WinPref_CheckBoxDiagAlert();
    QTest::addRow("exit counts") << "CheckBoxAffNbDir" << Localisation::WinPref_CheckBoxAffNbDir();
    QTest::addRow("update check") << "CheckBoxAutoUpdt" << Localisation::WinPref_ChBoxAutoUpdt();
    QTest::addRow("no hint") << "RadGrpAide/0" << Localisation::WinPref_RadioButtAide0();
    QTest::addRow("possible moves") << "RadGrpAide/1" << Localisation::WinPref_RadioButtAide1();
    QTest::addRow("blocking moves") << "RadGrpAide/2" << Localisation::WinPref_RadioButtAide2();
    QTest::addRow("winning moves") << "RadGrpAide/3" << Localisation::WinPref_RadioButtAide3();

    // The About window. Its second web site and e-mail address (Web1, Email1) are never shown.
    const about::ProgramVersion version = about::thisBuild();
    QTest::addRow("program name") << "StaticTextNomProg" << QStringLiteral("Tessarune");
    QTest::addRow("version") << "StaticTextVersion" << QStringLiteral("v.") + version.ShortVersion;
    QTest::addRow("copyright") << "StTextCopRight"
                               << version.LongVersion + Localisation::Infos_StTextCopRight();
    QTest::addRow("web site") << "Web2" << about::makerWebSite();
    QTest::addRow("e-mail") << "Email2" << about::contactEmail();
    QTest::addRow("donate") << "BevButtDon" << Localisation::Btn_FaireDon();
    QTest::addRow("already donated") << "BevButtDejDon" << Localisation::Btn_DejDon();
    QTest::addRow("ok") << "BoutonOk" << Localisation::Btn_Ok();
}

void TestTextFit::textIsDrawnWhole() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* shown = control(name);
    QVERIFY2(shown, qPrintable(name));
    const Placement placement = placementOf(*shown);
    QVERIFY2(!placement.box.isEmpty(), "a control of a kind this test does not know");

    const QRectF drawn =
        QFontMetricsF(shown->font(), shown).boundingRect(placement.box, placement.flags, text);
    QVERIFY2(placement.box.contains(drawn), qPrintable(QStringLiteral("the text needs %1, the control has %2")
                                                           .arg(describe(drawn), describe(placement.box))));

    // The controls created after it are drawn over it.
    QWidget* parent = shown->parentWidget();
    const QObjectList siblings = parent->children();
    for (qsizetype i = siblings.indexOf(shown) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<QWidget*>(siblings[i]);
        if (!above || !above->isVisibleTo(shown->window())) continue;
        const QRectF over = QRectF(above->geometry()).translated(-QPointF(shown->pos()));
        for (const QRectF& line : lineRects(*shown, placement, text))
            QVERIFY2(
                !line.intersects(over),
                qPrintable(
                    QStringLiteral("%1 covers the line at %2").arg(above->objectName(), describe(line))));
    }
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
    TestTextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_text_fit.moc"
