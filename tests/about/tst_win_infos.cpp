// The About window offscreen: which controls show, its texts, the close rules (a close request refused
// with one beep, Esc ignored), its own buttons, the end of the session (closed as by Ok), the links
// through the recording URL opener, the pointer, the donation-reminder mode, its activation, the badge
// that follows the palette and texts that stay legible on a dark desktop. Its layout is checked as properties
// of every window (tests/e2e/tst_window_layout).
#include "about/about_controls.h"
#include "about/web_addresses.h"
#include "about/win_infos.h"
#include "platform/resources.h"
#include "platform/session_end.h"
#include "platform/testing/test_services.h"
#include "tests/e2e/layout_check.h"
#include "utilities/lab_block_ui.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"
#include "utilities/text_helpers.h"
#include "utilities/window_helpers.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <map>

using about::WinInfos;

namespace {

const about::ProgramVersion kVersion = [] {
    about::ProgramVersion version;
    version.ShortVersion = QStringLiteral("1.2.3");
    version.LongVersion = QStringLiteral("\u00A9 2025 Tessarune");
    version.BuildStamp = QStringLiteral("2025-01-31\u00A014:05\u00A0UTC");
    return version;
}();

enum class CloseRequest { WindowManager, Escape, ApplicationQuit, Reject };
enum class OwnButton { Ok, ReturnKey, Donate, AlreadyGiven };
enum class Desktop { Light, Dark, TurnsDarkWhileOpen };

} // namespace

Q_DECLARE_METATYPE(CloseRequest)
Q_DECLARE_METATYPE(OwnButton)
Q_DECLARE_METATYPE(Desktop)

class TestWinInfos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void opening();
    void onlyItsButtonsCloseIt_data();
    void onlyItsButtonsCloseIt();
    void ownButtonsClose_data();
    void ownButtonsClose();
    void modalShowReturnsAndTheNextShowIsNew();
    void sessionEndClosesItAsOk_data();
    void sessionEndClosesItAsOk();
    void links_data();
    void links();
    void pointer();
    void donationReminder();
    void activationBringsBackTheRememberedWindow();
    void iconShown();
    void badgeFollowsThePalette();
    void pictureMissingAtOnePaintShowsAtTheNext();
    void textsLegibleOnThePalette_data();
    void textsLegibleOnThePalette();

private:
    WinInfos* openShown();

    std::unique_ptr<platform::testing::TestServices> doubles_;
    Settings app_;
    QPointer<WinInfos> window_;
};

void TestWinInfos::init() {
    doubles_ = std::make_unique<platform::testing::TestServices>();
    doubles_->folders.home_ = QStringLiteral("/home/ana");
    doubles_->folders.applicationData_ = QStringLiteral("/srv/ana/data");
    app_.DejaDonne = false;
    Fncts::ResetModuleValues();
    Fncts::DrapMenu = true;
}

void TestWinInfos::cleanup() {
    delete window_.data();
    doubles_.reset();
}

WinInfos* TestWinInfos::openShown() {
    window_ = WinInfos::Get(app_, kVersion);
    window_->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(window_)); }();
    return window_;
}

void TestWinInfos::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("visible");

    for (const char* name : {"StaticTextVersion", "StTextCopRight", "TexteInfo", "BoutonOk",
                             "StaticTextNomProg", "Web2", "Email2", "BevButtDon", "CanvIcon", "CanvDevLogo"})
        QTest::addRow("%s", name) << name << true;
    // The second web site and e-mail address are never shown; "J'ai déjà donné !" only as a reminder.
    for (const char* name : {"Web1", "Email1", "BevButtDejDon", "LabBlockUI"})
        QTest::addRow("%s", name) << name << false;
}

void TestWinInfos::controls() {
    QFETCH(QString, name);
    QFETCH(bool, visible);

    openShown();
    QWidget* control = window_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control);
    QCOMPARE(control->isVisible(), visible);
}

void TestWinInfos::opening() {
    Fncts::DrapMenu = true;
    window_ = WinInfos::Get(app_, kVersion);
    QCOMPARE(WinInfos::Get(app_, kVersion), window_.data());

    QCOMPARE(window_->windowTitle(), "\u00C0 propos de Tessarune");
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(!(window_->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(window_->windowFlags() & Qt::WindowMinMaxButtonsHint));

    QCOMPARE(window_->StaticTextVersion()->text(), "v.1.2.3");
    QCOMPARE(window_->StaticTextVersion()->toolTip(),
             Fncts::TypeCompil() + " - 2025-01-31\u00A014:05\u00A0UTC");
    QCOMPARE(window_->StTextCopRight()->text(), "\u00A9 2025 Tessarune. Tous droits r\u00E9serv\u00E9s.");
    QCOMPARE(window_->StaticTextNomProg()->text(), "Tessarune");

    const QString info = window_->TexteInfo()->toPlainText();
    const QStringList lines = info.split('\n');
    const QStringList designed = Localisation::Infos_Texte().split('\n');
    QCOMPARE(lines.size(), designed.size() + 3);
    for (int i = 0; i < designed.size(); ++i)
        if (i != 25) QCOMPARE(lines[i], designed[i]);
    // The data folder's place as the platform gives it (outside the home, here).
    QCOMPARE(lines[25],
             "Ce programme cr\u00E9e un dossier nomm\u00E9 \u201Corg.tessarune.Tessarune Datas\u201D "
             "dans le dossier \u201C/srv/ana/data\u201D.");
    QCOMPARE(lines.mid(designed.size(), 2), QStringList({" ", " "}));
    QCOMPARE(lines.last(), QStringLiteral("Ce programme utilise la biblioth\u00E8que Qt " QT_VERSION_STR
                                          ", distribu\u00E9e sous la licence GNU LGPL version 3 "
                                          "(https://www.qt.io/licensing/)."));
    QVERIFY(window_->TexteInfo()->isReadOnly());

    QCOMPARE(window_->Web2()->text(), about::makerWebSite());
    QCOMPARE(window_->Email2()->text(), about::contactEmail());
    QVERIFY(window_->BoutonOk()->isDefault());
    QCOMPARE(window_->BoutonOk()->text(), "Ok");
    QCOMPARE(window_->BevButtDon()->text(), "Faire un don\u2026");
    QCOMPARE(window_->BevButtDejDon()->text(), "J'ai d\u00E9j\u00E0 donn\u00E9 !");
    for (about::BevelButton* button : {window_->BevButtDon(), window_->BevButtDejDon()}) {
        const QImage& face = button->iconPicture();
        QCOMPARE(face.size(), button->size() - QSize(2, 2));
        QCOMPARE(face.pixelColor(0, 0), QColor(0xFF, 0xE8, 0xB8));
        QCOMPARE(face.pixelColor(face.width() - 1, face.height() - 1), QColor(0xFF, 0xE8, 0xB8));
        QCOMPARE(button->iconOffset(), QPoint(-1, 0));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    QVERIFY(window_->LabBlockUI(0));
    QVERIFY(window_->LabBlockUI(1));
    QVERIFY(!window_->LabBlockUI(1)->isVisible());
    QVERIFY(!window_->LabBlockUI(2));

    QVERIFY(window_->DrapMovableModal());
    QVERIFY(window_->DrapMenuTemp());
    QVERIFY(!Fncts::DrapMenu);
}

// Every close request that does not come from its own buttons is refused with one beep. Esc is no
// close request: Ok is the default button and no button is the cancel one, so it does nothing.
void TestWinInfos::onlyItsButtonsCloseIt_data() {
    QTest::addColumn<CloseRequest>("request");
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<int>("beeps");
    for (const bool reminder : {false, true}) {
        const char* mode = reminder ? "donation reminder" : "plain";
        QTest::addRow("window manager or Alt+F4, %s", mode) << CloseRequest::WindowManager << reminder << 1;
        QTest::addRow("application quit, %s", mode) << CloseRequest::ApplicationQuit << reminder << 1;
        QTest::addRow("Escape, %s", mode) << CloseRequest::Escape << reminder << 0;
        QTest::addRow("reject(), %s", mode) << CloseRequest::Reject << reminder << 0;
    }
}

void TestWinInfos::onlyItsButtonsCloseIt() {
    QFETCH(CloseRequest, request);
    QFETCH(bool, reminder);
    QFETCH(int, beeps);
    openShown();
    if (reminder) window_->SetDonationReminder();
    switch (request) {
    case CloseRequest::WindowManager:
        window_->windowHandle()->close();
        break;
    case CloseRequest::Escape:
        QTest::keyClick(window_, Qt::Key_Escape);
        break;
    case CloseRequest::ApplicationQuit:
        QApplication::closeAllWindows();
        break;
    case CloseRequest::Reject:
        window_->reject();
        break;
    }
    QCoreApplication::processEvents();

    QCOMPARE(doubles_->beeper.count(), beeps);
    QVERIFY(window_);
    QVERIFY(window_->isVisible());
    QVERIFY(window_->DrapMovableModal());
    QVERIFY(!Fncts::DrapMenu);
}

void TestWinInfos::ownButtonsClose_data() {
    QTest::addColumn<OwnButton>("button");
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<bool>("idleBefore");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<bool>("payPageOpened");

    QTest::addRow("Ok, opened while idle") << OwnButton::Ok << true << true << false << false;
    QTest::addRow("Ok, opened during start-up") << OwnButton::Ok << true << false << false << false;
    QTest::addRow("Ok, plain window") << OwnButton::Ok << false << true << false << false;
    QTest::addRow("Return presses Ok") << OwnButton::ReturnKey << true << true << false << false;
    QTest::addRow("Return presses Ok, plain window")
        << OwnButton::ReturnKey << false << true << false << false;
    QTest::addRow("Faire un don") << OwnButton::Donate << true << true << true << true;
    QTest::addRow("J'ai deja donne") << OwnButton::AlreadyGiven << true << false << true << false;
}

void TestWinInfos::ownButtonsClose() {
    QFETCH(OwnButton, button);
    QFETCH(bool, reminder);
    QFETCH(bool, idleBefore);
    QFETCH(bool, recorded);
    QFETCH(bool, payPageOpened);

    Fncts::DrapMenu = idleBefore;
    openShown();
    if (reminder) window_->SetDonationReminder();
    switch (button) {
    case OwnButton::Ok:
        QTest::mouseClick(window_->BoutonOk(), Qt::LeftButton);
        break;
    case OwnButton::ReturnKey:
        QTest::keyClick(window_, Qt::Key_Return);
        break;
    case OwnButton::Donate:
        QTest::mouseClick(window_->BevButtDon(), Qt::LeftButton);
        break;
    case OwnButton::AlreadyGiven:
        QTest::mouseClick(window_->BevButtDejDon(), Qt::LeftButton);
        break;
    }

    QCOMPARE(bool(Fncts::DrapMenu), idleBefore);
    QCOMPARE(app_.DejaDonne, recorded);
    const std::vector<QUrl> pages =
        payPageOpened ? std::vector<QUrl>{about::payPageUrl()} : std::vector<QUrl>{};
    QCOMPARE(doubles_->urls.opened(), pages);
    QCOMPARE(doubles_->beeper.count(), 0);
    QTRY_VERIFY(window_.isNull());
}

void TestWinInfos::modalShowReturnsAndTheNextShowIsNew() {
    QPointer<WinInfos> first = WinInfos::Get(app_, kVersion);
    first->SetDonationReminder();
    bool openAfterEscape = false;
    QTimer::singleShot(0, first, [&] {
        // Esc leaves the modal window open, without a beep; its button closes it.
        QTest::keyClick(first, Qt::Key_Escape);
        QCoreApplication::processEvents();
        openAfterEscape = first && first->isVisible();
        QTest::mouseClick(first->BevButtDejDon(), Qt::LeftButton);
    });
    first->ShowModal();
    QVERIFY(first.isNull());
    QVERIFY(openAfterEscape);
    QCOMPARE(doubles_->beeper.count(), 0);
    QVERIFY(app_.DejaDonne);
    QVERIFY(Fncts::DrapMenu);

    window_ = WinInfos::Get(app_, kVersion);
    QVERIFY(!window_->BevButtDejDon()->isVisibleTo(window_));
    QVERIFY(window_->TexteInfo()->toPlainText().startsWith(Localisation::Infos_Texte().split('\n').front()));
}

void TestWinInfos::sessionEndClosesItAsOk_data() {
    QTest::addColumn<bool>("shownWhenItEnds"); // else asked for once it has ended
    QTest::addRow("shown when the session ends") << true;
    QTest::addRow("asked for once it has ended") << false;
}

void TestWinInfos::sessionEndClosesItAsOk() {
    QFETCH(bool, shownWhenItEnds);
    platform::SessionEnd& session = platform::SessionEnd::instance();
    session.reset();
    const auto ended = qScopeGuard([&] { session.reset(); });
    if (!shownWhenItEnds) session.begin();
    const QPointer<WinInfos> window = WinInfos::Get(app_, kVersion);
    window->SetDonationReminder();
    bool shown = false;
    bool leftOpen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (!window || QApplication::activeModalWidget() != window) return;
        if (!shown) {
            shown = true;
            if (!session.ending()) {
                session.begin();
                return;
            }
        }
        // Still open: closed its own way, so that the test fails rather than hangs.
        leftOpen = true;
        window->FermeFentr();
    });
    poll.start(10);
    window->ShowModal();
    QCOMPARE(shown, shownWhenItEnds);
    QVERIFY(!leftOpen);
    // As its Ok button: no donation recorded, no page opened, no beep, the idle flag given back.
    QVERIFY(!app_.DejaDonne);
    QVERIFY(doubles_->urls.opened().empty());
    QCOMPARE(doubles_->beeper.count(), 0);
    QVERIFY(Fncts::DrapMenu);
    QTRY_VERIFY(window.isNull());
}

void TestWinInfos::links_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("press");
    QTest::addColumn<bool>("leaves");      // the pointer leaves the control and comes back before the release
    QTest::addColumn<QPoint>("releaseAt"); // (-1, -1): the control's far corner, on its edges
    QTest::addColumn<QByteArray>("opened");

    const auto mailTo = [](const QString& address) {
        return "mailto:" + QUrl::toPercentEncoding(address) +
               "?Subject=A%20propos%20de%20Tessarune%20v.1.2.3%20" +
               QUrl::toPercentEncoding(Fncts::TypeCompil()) + "%20-%202025-01-31%C2%A014%3A05%C2%A0UTC";
    };
    const QByteArray site = about::makerWebSite().toUtf8();
    const QByteArray mail = mailTo(about::contactEmail());

    QTest::addRow("web link") << "Web2" << true << false << QPoint(5, 5) << site;
    QTest::addRow("release on the far edges opens") << "Web2" << true << false << QPoint(-1, -1) << site;
    QTest::addRow("release outside opens nothing")
        << "Web2" << true << false << QPoint(5, 40) << QByteArray();
    QTest::addRow("release left of it opens nothing")
        << "Web2" << true << false << QPoint(-3, 5) << QByteArray();
    QTest::addRow("release without a press opens nothing")
        << "Web2" << false << false << QPoint(5, 5) << QByteArray();
    QTest::addRow("pressed, out and back in, released inside")
        << "Web2" << true << true << QPoint(5, 5) << site;
    QTest::addRow("e-mail link with its encoded subject")
        << "Email2" << true << false << QPoint(150, 5) << mail;
    QTest::addRow("e-mail released outside opens nothing")
        << "Email2" << true << false << QPoint(150, -2) << QByteArray();
    QTest::addRow("toolkit badge") << "CanvDevLogo" << true << false << QPoint(10, 10)
                                   << QByteArray("https://www.qt.io/");
    QTest::addRow("toolkit badge released outside opens nothing")
        << "CanvDevLogo" << true << false << QPoint(149, 10) << QByteArray();
    // The second web site and e-mail address are never shown, but answer as the shown ones do.
    QTest::addRow("second web site") << "Web1" << true << false << QPoint(5, 5)
                                     << about::secondWebSite().toUtf8();
    QTest::addRow("second e-mail address")
        << "Email1" << true << false << QPoint(150, 5) << mailTo(about::secondEmail());
}

void TestWinInfos::links() {
    QFETCH(QString, control);
    QFETCH(bool, press);
    QFETCH(bool, leaves);
    QFETCH(QPoint, releaseAt);
    QFETCH(QByteArray, opened);

    openShown();
    const std::map<QString, bool (WinInfos::*)() const> flags{{"Web1", &WinInfos::OnWeb1},
                                                              {"Web2", &WinInfos::OnWeb2},
                                                              {"Email1", &WinInfos::OnEmail1},
                                                              {"Email2", &WinInfos::OnEmail2},
                                                              {"CanvDevLogo", &WinInfos::OnDevLogo}};
    const auto pressedFlags = [&] {
        QStringList set;
        for (const auto& [name, flag] : flags)
            if ((window_.data()->*flag)()) set << name;
        return set;
    };
    auto* link = window_->findChild<QWidget*>(control);
    QVERIFY(link);
    if (releaseAt == QPoint(-1, -1)) releaseAt = QPoint(link->width(), link->height());
    if (press) QTest::mousePress(link, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(pressedFlags(), press ? QStringList{control} : QStringList());
    if (leaves) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        QCOMPARE(pressedFlags(), QStringList{control});
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), link->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(link, &enter);
    }
    QTest::mouseRelease(link, Qt::LeftButton, {}, releaseAt);
    QCOMPARE(pressedFlags(), QStringList());

    QCOMPARE(doubles_->urls.opened().size(), opened.isEmpty() ? 0u : 1u);
    if (!opened.isEmpty()) QCOMPARE(doubles_->urls.opened().front().toEncoded(), opened);

    // A second release without a new press opens nothing more.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(doubles_->urls.opened().size(), opened.isEmpty() ? 0u : 1u);
    QVERIFY(window_->isVisible());
}

void TestWinInfos::pointer() {
    openShown();
    auto enter = [](QWidget* control) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), control->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(control, &event);
    };
    auto leave = [](QWidget* control) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(control, &event);
    };

    for (QWidget* control :
         std::initializer_list<QWidget*>{window_->Web2(), window_->Email2(), window_->Web1(),
                                         window_->Email1(), window_->CanvDevLogo(), window_->BevButtDon()}) {
        enter(control);
        QVERIFY2(control->cursor().shape() == Qt::PointingHandCursor, qPrintable(control->objectName()));
        leave(control);
        QVERIFY2(control->cursor().shape() == Qt::ArrowCursor, qPrintable(control->objectName()));
    }

    // "J'ai déjà donné !" is a plain button: no finger over it.
    window_->SetDonationReminder();
    enter(window_->BevButtDejDon());
    QCOMPARE(window_->BevButtDejDon()->cursor().shape(), Qt::ArrowCursor);

    // After a release the pointer is the standard one although it is still over the link.
    enter(window_->Web2());
    QTest::mousePress(window_->Web2(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(window_->Web2(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(window_->Web2()->cursor().shape(), Qt::ArrowCursor);

    // Disabled under the finger, a link gives the finger back when the pointer leaves.
    enter(window_->Email2());
    window_->Email2()->setEnabled(false);
    leave(window_->Email2());
    QCOMPARE(window_->Email2()->cursor().shape(), Qt::ArrowCursor);
    enter(window_->Email2());
    QCOMPARE(window_->Email2()->cursor().shape(), Qt::ArrowCursor);
}

void TestWinInfos::donationReminder() {
    window_ = WinInfos::Get(app_, kVersion);
    window_->SetDonationReminder();

    QTextEdit* text = window_->TexteInfo();
    QString expected = "Faire un don\u2026\n\n" + Localisation::Infos_Text_Don();
    expected.replace('\r', '\n');
    QCOMPARE(text->toPlainText(), expected);

    const int headingLength = 13;
    QTextCursor probe(text->document());
    const int baseSize = text->font().pixelSize();
    QCOMPARE(baseSize, 11);
    for (int position = 1; position <= headingLength + 3; ++position) {
        probe.setPosition(position);
        const QTextCharFormat format = probe.charFormat();
        const bool heading = position <= headingLength;
        QCOMPARE(format.fontWeight() == QFont::Bold, heading);
        QCOMPARE(format.fontUnderline(), heading);
        if (heading) QCOMPARE(format.intProperty(QTextFormat::FontPixelSize), baseSize + 2);
    }
    QVERIFY(!text->textCursor().hasSelection());
    QCOMPARE(text->textCursor().position(), 0);
    QVERIFY(window_->BevButtDejDon()->isVisibleTo(window_));
}

// The window's activation when it is shown brings back a window that the program remembered to keep
// in front (CmLabBlockUI).
void TestWinInfos::activationBringsBackTheRememberedWindow() {
    QWidget remembered;
    Fncts::CmLabBlockUI(Fncts::kLabBlockRemember, &remembered);
    openShown();
    QTRY_VERIFY(remembered.isVisible());
}

void TestWinInfos::iconShown() {
    openShown();
    const QImage icon =
        platform::loadPictureFrom(platform::resourcesFolder(), QStringLiteral("IconApp_128"), 1);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), window_->CanvIcon()->size());
    const QImage shown = window_->grab().toImage();
    const QPoint origin = window_->CanvIcon()->pos();
    // Wherever the icon is opaque the window shows its pixel, at its own size from the corner.
    int opaque = 0;
    for (int y = 0; y < icon.height(); y += 7) {
        for (int x = 0; x < icon.width(); x += 7) {
            const QColor expected = icon.pixelColor(x, y);
            if (expected.alpha() < 255) continue;
            ++opaque;
            QCOMPARE(shown.pixelColor(origin + QPoint(x, y)), expected);
        }
    }
    QVERIFY(opaque > 20);
}

void TestWinInfos::badgeFollowsThePalette() {
    openShown();
    QWidget* badge = window_->CanvDevLogo();
    const QPoint inside(12, 11);

    QPalette light;
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));

    window_->setPalette(light);
    QCOMPARE(window_->DevLogoPicture(), "Kavo_Logo_Lm");
    const QColor lightFill = badge->grab().toImage().pixelColor(inside);
    QVERIFY(lightFill.lightness() > 200);

    window_->setPalette(dark);
    QCOMPARE(window_->DevLogoPicture(), "Kavo_Logo_Dm");
    const QColor darkFill = badge->grab().toImage().pixelColor(inside);
    QVERIFY(darkFill.lightness() < 80);
}

void TestWinInfos::pictureMissingAtOnePaintShowsAtTheNext() {
    // A folder of pictures of this test's own, which has none at first.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    platform::useResourcesFolder(folder.path());
    const auto buildPictures = qScopeGuard([] { platform::testing::useBuildResources(); });
    about::Canvas canvas(nullptr);
    canvas.paint = [&](QPainter& g) {
        about::paintPicture(g, &canvas, QStringLiteral("Test_Missing_Picture"));
    };
    canvas.resize(4, 4);
    const QColor red(0xFF, 0x00, 0x00);
    QVERIFY(canvas.grab().toImage().pixelColor(1, 1) != red);

    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(red);
    QVERIFY(picture.save(platform::pictureFile(folder.path(), QStringLiteral("Test_Missing_Picture"), 1)));
    QCOMPARE(canvas.grab().toImage().pixelColor(1, 1), red);
}

void TestWinInfos::textsLegibleOnThePalette_data() {
    QTest::addColumn<Desktop>("desktop");
    QTest::addRow("light desktop") << Desktop::Light;
    QTest::addRow("dark desktop") << Desktop::Dark;
    QTest::addRow("the desktop turns dark while the window is open") << Desktop::TurnsDarkWhileOpen;
}

void TestWinInfos::textsLegibleOnThePalette() {
    QFETCH(Desktop, desktop);

    struct ApplicationPalette {
        QPalette saved = QApplication::palette();
        ~ApplicationPalette() {
            QApplication::setPalette(saved);
            QCoreApplication::processEvents();
        }
    } restored;
    QVERIFY(!Fncts::isDarkPalette(QApplication::palette()));
    // The desktop's palette reaches the windows through the event loop.
    if (desktop == Desktop::Dark) {
        QApplication::setPalette(layout::darkDesktopPalette());
        QCoreApplication::processEvents();
    }
    openShown();
    window_->SetDonationReminder();
    if (desktop == Desktop::TurnsDarkWhileOpen) {
        QApplication::setPalette(layout::darkDesktopPalette());
        QCoreApplication::processEvents();
    }
    const bool dark = desktop != Desktop::Light;

    const QImage picture = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = picture.devicePixelRatio();
    const std::vector<std::pair<const char*, QWidget*>> texts{
        {"name", window_->StaticTextNomProg()},
        {"version", window_->StaticTextVersion()},
        {"rights", window_->StTextCopRight()},
        {"web link", window_->Web2()},
        {"e-mail link", window_->Email2()},
        {"information", window_->TexteInfo()->viewport()},
        {"Ok", window_->BoutonOk()},
        {"donation", window_->BevButtDon()},
        {"already given", window_->BevButtDejDon()},
    };
    for (const auto& [name, control] : texts) {
        QVERIFY2(control->isVisible(), name);
        const QRect area(control->mapTo(window_, QPoint(0, 0)) * scale, control->size() * scale);
        const double contrast = layout::drawnContrast(picture, area);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(contrast)));
    }

    // The texts keep the colours they were designed with.
    QCOMPARE(window_->StaticTextNomProg()->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x00));
    QCOMPARE(window_->Web2()->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
    // The window's own background shows only where the platform's would not do, and the badge is the
    // one for the light ground it lies on either way.
    const QColor blank = picture.pixelColor(QPoint(5, 300) * scale);
    QCOMPARE(blank, dark ? QColor(0xFF, 0xFF, 0xFF) : QApplication::palette().color(QPalette::Window));
    QCOMPARE(window_->DevLogoPicture(), "Kavo_Logo_Lm");
}

QTEST_MAIN(TestWinInfos)
#include "tst_win_infos.moc"
