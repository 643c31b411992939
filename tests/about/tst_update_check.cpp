// The update check end to end against a server of the test's own on 127.0.0.1: the request, the
// reply or error, the wait for the idle flag, and the dialogs it shows (through the scripted
// presenter), in interactive and silent mode.
#include "about/update_check.h"
#include "about/version_file.h"
#include "platform/testing/test_services.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"
#include "version_server.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using platform::DialogButton;
using platform::DialogIcon;

// Lets the enum be a column type in the data tables, so QTest::addColumn and QFETCH can hold it in
// a QVariant. The next line does the same for DialogIcon.
Q_DECLARE_METATYPE(platform::DialogButton)
Q_DECLARE_METATYPE(platform::DialogIcon)

namespace {

// How the test server takes part in a row. Answers replies with the status and body the row sets.
// Refuses points the check at a local port where nothing listens (see refusingBase). StaysMute
// accepts the request but never answers, so the check's time-out decides the outcome.
enum class Server { Answers, Refuses, StaysMute };

// Keeps the rows where the server stays mute quick: the check gives up after 400 ms with the
// time-out error. Tests that need a real exchange, such as TLS or a long body, pass 5000 ms
// instead.
constexpr std::chrono::milliseconds kShortTimeOut{400};
// The version the check compares against. kEqual's version line names it, so kEqual is the
// up-to-date reply, and every other version line below counts as new.
const QString kRunning = QStringLiteral("1.2.3");

// A well-formed reply made of a title, the download page, the version line, and notes with two
// "--" points. After a blank line comes "Older versions", which ends the notes. The dialog shows
// "v.1.3.0" followed by two bullets.
const QByteArray kNewer = "Release Notes Tessarune\r\nhttps://tessarune.example.org/dl\r\nv.1.3.0\r\n"
                          "-- Un -- Deux\r\n\r\nOlder versions\r\nv.1.2.3\r\n";
// Names the running version, so the outcome is "up to date", with one note.
const QByteArray kEqual =
    "Release Notes Tessarune\r\nhttps://tessarune.example.org/dl\r\nv.1.2.3\r\n-- Un\r\n";
// The first line lacks the "Release Notes" title. Even though its version differs from the running
// one, the reply is read as malformed.
const QByteArray kMalformed = "Notes\r\nhttps://tessarune.example.org/dl\r\nv.1.3.0\r\n";
// Versions other than the running one, older or with a suffix, are new versions too.
const QByteArray kOlder =
    "Release Notes Tessarune\r\nhttps://tessarune.example.org/dl\r\nv.0.9.0\r\n-- Ancien\r\n";
// The suffix stops the line from naming the running version exactly, so it counts as new.
const QByteArray kSuffixed =
    "Release Notes Tessarune\r\nhttps://tessarune.example.org/dl\r\nv.1.2.3 beta\r\n-- Essai\r\n";

// Builds the dialog text the check is expected to show: the message, a line holding one space,
// then the explanation. For example, folded("A", "B") gives "A\n \nB". An empty explanation leaves
// the message alone.
QString folded(const QString& message, const QString& explanation) {
    return explanation.isEmpty() ? message : message + QStringLiteral("\n \n") + explanation;
}

// Listening on port 0 lets the system choose a free local port. The probe reads that port and
// closes again, so the returned address names a port with nothing behind it, and a connection
// there is refused.
QUrl refusingBase() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

// TESSARUNE_TEST_CERTS is a string literal given to the build. Adjacent literals join it with "/"
// into the folder that holds the PEM files.
QString certificateFile(const char* name) {
    return QStringLiteral(TESSARUNE_TEST_CERTS "/") + QLatin1String(name);
}

} // namespace

// Declared after the anonymous namespace that defines Server, so that Server can be a column of
// the data tables.
Q_DECLARE_METATYPE(Server)

class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    // These run before and after each test function, and once for each row of a data-driven one.
    void init();
    void cleanup();
    void interactive_data();
    void interactive();
    void silent_data();
    void silent();
    void pageButtons_data();
    void pageButtons();
    void historyPageOfTheRequestNotTheRedirection();
    void waitsForTheIdleFlag();
    void oneRequestAtATime();
    void replyDuringTheDialogIsReportedNext();
    void longErrorIsLaidOutInRows();
    void certificates_data();
    void certificates();
    void refusedBaseSendsNothing();
    void oversizedReply_data();
    void oversizedReply();

private:
    // Sends the request and waits until its outcome has been dealt with.
    bool check(about::UpdateCheck& updateCheck);
    // The one dialog shown, or null when there were none or several.
    const platform::testing::RecordedDialog* onlyDialog() const;

    std::unique_ptr<platform::testing::TestServices> doubles_;
};

// The old services are destroyed before the new ones are built, so the two never live at the same
// time. The module values start fresh for each row. DrapMenu true lets an outcome be shown at once
// instead of waiting on the timer. AlertVerAjour true selects the interactive mode; silent()
// switches it off for its own rows.
void TestUpdateCheck::init() {
    doubles_.reset();
    doubles_ = std::make_unique<platform::testing::TestServices>();
    Fncts::ResetModuleValues();
    Fncts::DrapMenu = true;
    Fncts::AlertVerAjour = true;
}

// certificates() may set this variable. Unsetting it keeps the test CA from reaching later tests.
void TestUpdateCheck::cleanup() {
    qunsetenv("TESSARUNE_UPDATE_CA");
}

// If SendRequest refuses to send, this returns false at once without waiting. Otherwise it is true
// only if textDealtWith comes within 5 s. The spy is connected before the request goes out, so the
// signal cannot slip past it.
bool TestUpdateCheck::check(about::UpdateCheck& updateCheck) {
    QSignalSpy dealtWith(&updateCheck, &about::UpdateCheck::textDealtWith);
    if (!updateCheck.SendRequest()) return false;
    return dealtWith.wait(5000);
}

// Returning null for several dialogs as well as for none means QVERIFY(onlyDialog()) also proves
// that no second dialog appeared.
const platform::testing::RecordedDialog* TestUpdateCheck::onlyDialog() const {
    const auto& dialogs = doubles_->dialogs.dialogs();
    return dialogs.size() == 1 ? &dialogs.front() : nullptr;
}

// Each row gives the expected text, the three captions in the order action, cancel, alternate, the
// icon, and the beeps. The rows expect one beep with each Caution dialog and none with a Note
// dialog.
void TestUpdateCheck::interactive_data() {
    QTest::addColumn<Server>("server");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<DialogIcon>("icon");
    QTest::addColumn<int>("beeps");

    const QString impossible = Localisation::Txt_Ver_MaJ_impo();
    // The error dialog has only its action button, so the other two captions are empty.
    const QStringList okOnly{Localisation::Btn_Ok(), "", ""};
    // In the new-version dialog, Site Web is the action, Fermer the cancel and Historique the
    // alternate. pageButtons relies on this order.
    const QStringList newButtons{Localisation::Btn_SiteWeb(), Localisation::Btn_Fermer(),
                                 Localisation::Btn_Historic()};
    // The version line comes first, then each "--" point of kNewer becomes a bullet on its own
    // row.
    const QString newText = folded(Localisation::Txt_Ver_Nouv(), "v.1.3.0\n\u2022 Un\n\u2022 Deux");

    QTest::addRow("newer") << Server::Answers << 200 << kNewer << newText << newButtons << DialogIcon::Note
                           << 0;
    // When up to date, the cancel button carries Historique, and there is no third button.
    QTest::addRow("equal") << Server::Answers << 200 << kEqual
                           << folded(Localisation::Txt_Ver_a_jour(), "v.1.2.3")
                           << QStringList{Localisation::Btn_Ok(), Localisation::Btn_Historic(), ""}
                           << DialogIcon::Note << 0;
    QTest::addRow("older") << Server::Answers << 200 << kOlder
                           << folded(Localisation::Txt_Ver_Nouv(), "v.0.9.0\n\u2022 Ancien") << newButtons
                           << DialogIcon::Note << 0;
    QTest::addRow("with a suffix") << Server::Answers << 200 << kSuffixed
                                   << folded(Localisation::Txt_Ver_Nouv(), "v.1.2.3 beta\n\u2022 Essai")
                                   << newButtons << DialogIcon::Note << 0;
    QTest::addRow("malformed") << Server::Answers << 200 << kMalformed << impossible << okOnly
                               << DialogIcon::Caution << 1;
    // The status code is not what decides the outcome: a 500 carrying a valid version file gives
    // the same dialog as a 200.
    QTest::addRow("status 500 with a valid body is read like any reply")
        << Server::Answers << 500 << kNewer << newText << newButtons << DialogIcon::Note << 0;
    QTest::addRow("status 404 with an error page")
        << Server::Answers << 404 << QByteArray("<h1>Not Found</h1>") << impossible << okOnly
        << DialogIcon::Caution << 1;
    // Status and body go unused here, because the request goes to the refusing port. The
    // explanation joins the error number and the network layer's message.
    QTest::addRow("refused port") << Server::Refuses << 0 << QByteArray()
                                  << folded(impossible, "Server Error 1 Connection refused") << okOnly
                                  << DialogIcon::Caution << 1;
    // The server takes the request and keeps quiet, so after kShortTimeOut the check reports its
    // own time-out error.
    QTest::addRow("server that never answers")
        << Server::StaysMute << 0 << QByteArray()
        << folded(impossible, "Server Error 4 The server did not answer in time") << okOnly
        << DialogIcon::Caution << 1;
}

void TestUpdateCheck::interactive() {
    QFETCH(Server, server);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(DialogIcon, icon);
    QFETCH(int, beeps);

    // The reply is set even for rows that never reach this server; it does no harm there.
    VersionServer versionServer;
    versionServer.respond(status, body);
    if (server == Server::StaysMute) versionServer.stayMute();
    const QUrl base = server == Server::Refuses ? refusingBase() : versionServer.base();
    about::UpdateCheck updateCheck(kRunning, base, kShortTimeOut);

    QVERIFY(check(updateCheck));
    const auto* shown = onlyDialog();
    QVERIFY(shown);
    const auto& dialog = *shown;
    QCOMPARE(dialog.message.text, text);
    QCOMPARE((QStringList{dialog.message.actionCaption, dialog.message.cancelCaption,
                          dialog.message.alternateCaption}),
             buttons);
    QCOMPARE(dialog.message.icon, icon);
    QCOMPARE(doubles_->beeper.count(), beeps);
    // A refused row's request never reached this server, so only the other rows can check the one
    // path requested.
    if (server != Server::Refuses)
        QCOMPARE(versionServer.requests(), QStringList{"/Kavo/NtVers/Tessarune_V.txt"});

    // Once the outcome is dealt with, the waiting text is empty and both flags are as init left
    // them. The timer is stopped with its interval back at 1 ms, which waitsForTheIdleFlag raises
    // to 1000 ms only while waiting. No request is left in flight.
    QVERIFY(Fncts::TexteVerMaJ.isEmpty());
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(Fncts::AlertVerAjour);
    QVERIFY(!updateCheck.TimerVerMaJ().isActive());
    QCOMPARE(updateCheck.TimerVerMaJ().interval(), 1);
    QVERIFY(!updateCheck.requestInFlight());
}

// In silent mode only a new version is reported: one beep, then the dialog. Up to date, malformed,
// errors and an oversized body show nothing and stay silent. An empty message column means no
// dialog at all; otherwise it is the start of the dialog's text.
void TestUpdateCheck::silent_data() {
    QTest::addColumn<Server>("server");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");

    QTest::addRow("newer: one beep, then the dialog")
        << Server::Answers << kNewer << Localisation::Txt_Ver_Nouv() << 1;
    QTest::addRow("older: one beep, then the dialog")
        << Server::Answers << kOlder << Localisation::Txt_Ver_Nouv() << 1;
    QTest::addRow("with a suffix: one beep, then the dialog")
        << Server::Answers << kSuffixed << Localisation::Txt_Ver_Nouv() << 1;
    QTest::addRow("equal: nothing") << Server::Answers << kEqual << "" << 0;
    QTest::addRow("malformed: nothing") << Server::Answers << kMalformed << "" << 0;
    QTest::addRow("error: nothing") << Server::Refuses << QByteArray() << "" << 0;
    // kNewer followed by 64 KiB of dashes goes past 64 KiB, and oversizedReply shows that such a
    // body is read as malformed, which silent mode does not show.
    QTest::addRow("newer but longer than 64 KiB: nothing")
        << Server::Answers << kNewer + QByteArray(64 * 1024, '-') << "" << 0;
}

void TestUpdateCheck::silent() {
    QFETCH(Server, server);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(int, beeps);

    VersionServer versionServer;
    versionServer.respond(200, body);
    about::UpdateCheck updateCheck(
        kRunning, server == Server::Refuses ? refusingBase() : versionServer.base(), kShortTimeOut);
    // Silent mode applies to this check only. The end of the test expects the check to have set
    // the flag back to true.
    Fncts::AlertVerAjour = false;
    // Runs as each dialog is shown, proving the beep came before the dialog and not after it.
    doubles_->dialogs.onShow = [&](const auto&) { QCOMPARE(doubles_->beeper.count(), beeps); };

    QVERIFY(check(updateCheck));
    QCOMPARE(doubles_->dialogs.dialogs().size(), message.isEmpty() ? 0u : 1u);
    if (!message.isEmpty()) QVERIFY(doubles_->dialogs.dialogs().front().message.text.startsWith(message));
    QCOMPARE(doubles_->beeper.count(), beeps);
    QVERIFY(Fncts::AlertVerAjour);
    QVERIFY(Fncts::DrapMenu);
}

// pressed is the answer the scripted presenter gives. opened is the address expected to be opened:
// a path starting with "/" is relative to the test server's base, and an empty string means
// nothing is opened.
void TestUpdateCheck::pageButtons_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<DialogButton>("pressed"); // None: the box closed from its title bar
    QTest::addColumn<QString>("opened");

    const QString history = "/Kavo/NtVers/Tessarune_AffV.html";
    const QByteArray newer = kNewer;
    QTest::addRow("Site Web opens the download page")
        << newer << DialogButton::Action << "https://tessarune.example.org/dl";
    QTest::addRow("Historique of a new version") << newer << DialogButton::Alternate << history;
    QTest::addRow("Fermer opens nothing") << newer << DialogButton::Cancel << "";
    // In the up-to-date dialog Historique is the cancel button, so pressing Cancel there opens the
    // history page.
    QTest::addRow("Historique when up to date") << kEqual << DialogButton::Cancel << history;
    QTest::addRow("Ok when up to date opens nothing") << kEqual << DialogButton::Action << "";
    QTest::addRow("up to date, closed with the title bar: nothing opened")
        << kEqual << DialogButton::None << "";
    QTest::addRow("new version, closed with the title bar: nothing opened")
        << newer << DialogButton::None << "";
    // These three rows test the download page's address: one without a host, one that does not
    // parse as an address, and one carrying a user name and password. In each case pressing Site
    // Web opens nothing.
    QTest::addRow("download page without a host is not opened")
        << QByteArray("Release Notes\nhttps://\nv.2.0.0\n") << DialogButton::Action << "";
    QTest::addRow("download page that is not an address is not opened")
        << QByteArray("Release Notes\nhttps://a b/\"><script>\nv.2.0.0\n") << DialogButton::Action << "";
    QTest::addRow("download page with a user name and password is not opened")
        << QByteArray("Release Notes\nhttps://tessarune.example.org:pw@dl.example.net/\nv.2.0.0\n")
        << DialogButton::Action << "";
}

void TestUpdateCheck::pageButtons() {
    QFETCH(QByteArray, body);
    QFETCH(DialogButton, pressed);
    QFETCH(QString, opened);

    VersionServer versionServer;
    versionServer.respond(200, body);
    about::UpdateCheck updateCheck(kRunning, versionServer.base(), kShortTimeOut);
    // answerClose stands for closing the box from its title bar, which counts as none of the three
    // buttons.
    if (pressed == DialogButton::None)
        doubles_->dialogs.answerClose();
    else
        doubles_->dialogs.answer(pressed);
    QVERIFY(check(updateCheck));

    std::vector<QUrl> expected;
    if (opened.startsWith('/'))
        expected.push_back(QUrl(versionServer.base().toString() + opened));
    else if (!opened.isEmpty())
        expected.push_back(QUrl(opened));
    QCOMPARE(doubles_->urls.opened(), expected);
}

// The server redirects the first request, yet the history page is still worked out from the
// address the check asked for, not from the one it was sent on to.
void TestUpdateCheck::historyPageOfTheRequestNotTheRedirection() {
    VersionServer versionServer;
    versionServer.respond(200, kEqual);
    versionServer.redirectFirstTo("/ailleurs/Autre_Fichier.txt");
    about::UpdateCheck updateCheck(kRunning, versionServer.base(), kShortTimeOut);
    doubles_->dialogs.answer(DialogButton::Cancel);

    QVERIFY(check(updateCheck));
    QCOMPARE(versionServer.requests(),
             (QStringList{"/Kavo/NtVers/Tessarune_V.txt", "/ailleurs/Autre_Fichier.txt"}));
    QCOMPARE(doubles_->urls.opened(),
             std::vector<QUrl>{QUrl(versionServer.base().toString() + "/Kavo/NtVers/Tessarune_AffV.html")});
}

void TestUpdateCheck::waitsForTheIdleFlag() {
    VersionServer versionServer;
    versionServer.respond(200, kEqual);
    about::UpdateCheck updateCheck(kRunning, versionServer.base(), kShortTimeOut);
    QSignalSpy dealtWith(&updateCheck, &about::UpdateCheck::textDealtWith);

    // The program is busy, so the reply is held in TexteVerMaJ and the timer slows to 1000 ms.
    // QTRY_COMPARE polls until the reply has arrived and set that interval.
    Fncts::DrapMenu = false;
    QVERIFY(updateCheck.SendRequest());
    QTRY_COMPARE(updateCheck.TimerVerMaJ().interval(), 1000);
    QVERIFY(updateCheck.TimerVerMaJ().isActive());
    QVERIFY(!Fncts::TexteVerMaJ.isEmpty());
    QVERIFY(doubles_->dialogs.dialogs().empty());

    // Still busy at the next try: nothing shown, the text still waits.
    QSignalSpy tried(&updateCheck.TimerVerMaJ(), &QTimer::timeout);
    QVERIFY2(tried.wait(5000), "the update check never tried again");
    QVERIFY(doubles_->dialogs.dialogs().empty());
    QVERIFY(updateCheck.TimerVerMaJ().isActive());

    // Once idle, the next tick shows the held text, emits textDealtWith, and stops the timer with
    // its interval back at 1 ms.
    Fncts::DrapMenu = true;
    QVERIFY(dealtWith.wait(2000));
    QVERIFY(onlyDialog());
    QCOMPARE(onlyDialog()->message.text, folded(Localisation::Txt_Ver_a_jour(), "v.1.2.3"));
    QCOMPARE(updateCheck.TimerVerMaJ().interval(), 1);
    QVERIFY(!updateCheck.TimerVerMaJ().isActive());
}

// The mute server keeps the first request in flight, so a second SendRequest is refused and does
// not reach the server. The first one ends through the 400 ms time-out with its error dialog.
void TestUpdateCheck::oneRequestAtATime() {
    VersionServer versionServer;
    versionServer.stayMute();
    about::UpdateCheck updateCheck(kRunning, versionServer.base(), kShortTimeOut);
    QSignalSpy dealtWith(&updateCheck, &about::UpdateCheck::textDealtWith);

    QVERIFY(updateCheck.SendRequest());
    QVERIFY(!updateCheck.SendRequest());
    QVERIFY(dealtWith.wait(5000));
    QCOMPARE(versionServer.requests().size(), 1);
    QCOMPARE(doubles_->dialogs.dialogs().size(), 1u);

    // Once the first has ended, the next request goes out.
    QVERIFY(check(updateCheck));
    QCOMPARE(versionServer.requests().size(), 2);
}

void TestUpdateCheck::replyDuringTheDialogIsReportedNext() {
    VersionServer versionServer;
    versionServer.respond(200, kNewer);
    about::UpdateCheck updateCheck(kRunning, versionServer.base(), kShortTimeOut);
    QSignalSpy dealtWith(&updateCheck, &about::UpdateCheck::textDealtWith);

    // While the first dialog is open a second reply arrives and the timer finds the program busy.
    bool first = true;
    // Called from inside the showing of the first dialog. The reply slot and the timer's action
    // are driven by hand to stand for a reply coming in and a timer tick during that dialog. The
    // first flag keeps the second dialog's onShow from doing it again.
    doubles_->dialogs.onShow = [&](const auto&) {
        if (!first) return;
        first = false;
        updateCheck.URLCnctVerMaJ_ContentReceived(
            versionServer.base().toString() + "/Kavo/NtVers/Tessarune_V.txt", 200, kEqual);
        updateCheck.TimerVerMaJ_Action();
    };
    QVERIFY(updateCheck.SendRequest());
    // Polls for up to 5 s until both outcomes, the newer one and then the equal one, have been
    // dealt with.
    QTRY_COMPARE_WITH_TIMEOUT(dealtWith.size(), 2, 5000);

    const auto& dialogs = doubles_->dialogs.dialogs();
    QCOMPARE(dialogs.size(), 2u);
    QVERIFY(dialogs[0].message.text.startsWith(Localisation::Txt_Ver_Nouv()));
    QCOMPARE(dialogs[1].message.text, folded(Localisation::Txt_Ver_a_jour(), "v.1.2.3"));
    QVERIFY(Fncts::TexteVerMaJ.isEmpty());

    // Nothing is left waiting: no timer or request can come back with a "Server Error".
    QVERIFY(!updateCheck.TimerVerMaJ().isActive());
    QVERIFY(!updateCheck.requestInFlight());
    QCOMPARE(doubles_->dialogs.dialogs().size(), 2u);
}

// An error's message comes from the network layer: a word longer than a row is broken like the notes.
void TestUpdateCheck::longErrorIsLaidOutInRows() {
    // No request is sent here. The error slot is called directly with number 99 and a
    // 150-character word, and the refusing base only ensures that no server is involved. The word
    // comes out in rows of 60, 60 and 30 characters after the "Server Error 99" row.
    about::UpdateCheck updateCheck(kRunning, refusingBase(), kShortTimeOut);
    QSignalSpy dealtWith(&updateCheck, &about::UpdateCheck::textDealtWith);
    updateCheck.URLCnctVerMaJ_Error(99, QString(150, u'e'));
    QVERIFY(dealtWith.wait(5000));
    QVERIFY(onlyDialog());
    const QString e60(60, u'e');
    QCOMPARE(onlyDialog()->message.text,
             folded(Localisation::Txt_Ver_MaJ_impo(),
                    "Server Error 99\n" + e60 + "\n" + e60 + "\n" + QString(30, u'e')));
}

// Without the test root, the server's certificate has an unknown issuer, and the row expects the
// error outcome numbered 6. With TESSARUNE_UPDATE_CA naming the test root, the same server's reply
// is read normally.
void TestUpdateCheck::certificates_data() {
    QTest::addColumn<bool>("withTestCa");
    QTest::addColumn<QString>("textStart");

    QTest::addRow("unknown issuer: the error outcome")
        << false << folded(Localisation::Txt_Ver_MaJ_impo(), "Server Error 6 ");
    QTest::addRow("test root added: the reply is read")
        << true << folded(Localisation::Txt_Ver_a_jour(), "v.1.2.3");
}

void TestUpdateCheck::certificates() {
    QFETCH(bool, withTestCa);
    QFETCH(QString, textStart);

    QFile certificateFileHandle(certificateFile("server.pem"));
    QFile keyFile(certificateFile("server_key.pem"));
    QVERIFY(certificateFileHandle.open(QIODevice::ReadOnly));
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    // Built with a certificate and key, the server answers over TLS instead of plain HTTP.
    VersionServer versionServer(QSslCertificate(&certificateFileHandle), QSslKey(&keyFile, QSsl::Rsa));
    versionServer.respond(200, kEqual);
    // Set before the check is built and sent. cleanup removes it afterwards.
    if (withTestCa) qputenv("TESSARUNE_UPDATE_CA", certificateFile("test_ca.pem").toUtf8());

    // A TLS handshake on a loaded machine can outlast the 400 ms time-out, so this check allows 5
    // s.
    about::UpdateCheck updateCheck(kRunning, versionServer.base(), std::chrono::milliseconds(5000));
    QVERIFY(check(updateCheck));
    QVERIFY(onlyDialog());
    QVERIFY2(onlyDialog()->message.text.startsWith(textStart), qPrintable(onlyDialog()->message.text));
}

void TestUpdateCheck::refusedBaseSendsNothing() {
    // The check refuses this base: SendRequest returns false, yet textDealtWith still follows
    // later, and an error dialog starting "Server Error " is shown.
    about::UpdateCheck updateCheck(kRunning, QUrl("http://updates.example.org"), kShortTimeOut);
    QSignalSpy dealtWith(&updateCheck, &about::UpdateCheck::textDealtWith);
    QVERIFY(!updateCheck.SendRequest());
    QVERIFY(dealtWith.wait(2000));
    QVERIFY(onlyDialog());
    QVERIFY(onlyDialog()->message.text.startsWith(folded(Localisation::Txt_Ver_MaJ_impo(), "Server Error ")));
}

namespace {

// What the server should have sent. Whole means the full body. CutShort means the client stopped
// reading before the end. EitherWay means the test cannot tell, because the sockets' buffers may
// have taken it all.
enum class Sent { Whole, CutShort, EitherWay };

} // namespace

Q_DECLARE_METATYPE(Sent)

void TestUpdateCheck::oversizedReply_data() {
    // size is the body's length in bytes, and -1 asks for a stream with no length and no end. 64
    // KiB is the limit: a body of exactly that size is read, while one byte more is malformed.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("readAsVersionFile");
    QTest::addColumn<Sent>("sent");

    QTest::addRow("64 KiB exactly is read, its notes cut") << qint64(64 * 1024) << true << Sent::Whole;
    // The whole body fits the sockets' buffers before the client has read it: either way is right.
    QTest::addRow("one byte more is malformed") << qint64(64 * 1024 + 1) << false << Sent::EitherWay;
    QTest::addRow("200 MB made as it is sent: malformed, stopped early")
        << qint64(200'000'000) << false << Sent::CutShort;
    QTest::addRow("no length and no end: malformed, stopped early") << qint64(-1) << false << Sent::CutShort;
}

void TestUpdateCheck::oversizedReply() {
    QFETCH(qint64, size);
    QFETCH(bool, readAsVersionFile);
    QFETCH(Sent, sent);

    // A well-formed newer version file, whose notes go on and on.
    const QByteArray head = "Release Notes Tessarune\r\nhttps://tessarune.example.org/dl\r\nv.1.3.0\r\n";
    VersionServer versionServer;
    // The server sends the head, then repeats the note line until size bytes have gone.
    versionServer.streamBody(head, "-- Encore une correction.\r\n", size);
    // Long enough that an unbounded download would end in the time-out's error, not the malformed box.
    about::UpdateCheck updateCheck(kRunning, versionServer.base(), std::chrono::milliseconds(5000));

    QVERIFY(check(updateCheck));
    const auto* shown = onlyDialog();
    QVERIFY(shown);
    const QString text = shown->message.text;
    if (readAsVersionFile) {
        const QString message = Localisation::Txt_Ver_Nouv() + "\n \n";
        // The first note becomes a bullet, while the next copy keeps its "--" marker. The
        // explanation is cut to the dialog's rows and ends with an ellipsis, so it holds fewer
        // line ends than kDialogRows.
        QVERIFY2(text.startsWith(message + "v.1.3.0\n\u2022 Encore une correction.\n-- Encore"),
                 qPrintable(text.left(200)));
        const QString explanation = text.mid(message.size());
        QVERIFY(explanation.endsWith(QChar(0x2026)));
        QVERIFY2(explanation.count('\n') < about::kDialogRows,
                 qPrintable(QString::number(explanation.size())));
        QCOMPARE(doubles_->beeper.count(), 0);
    } else {
        QCOMPARE(text, Localisation::Txt_Ver_MaJ_impo());
        QCOMPARE(shown->message.icon, DialogIcon::Caution);
        QCOMPARE(doubles_->beeper.count(), 1);
    }
    QVERIFY(!updateCheck.requestInFlight());

    if (sent == Sent::Whole) {
        // The server managed to write every byte and was never cut off.
        QCOMPARE(versionServer.bytesStreamed(), size);
        QVERIFY(!versionServer.streamCutShort());
    }
    if (sent == Sent::CutShort) {
        QTRY_VERIFY_WITH_TIMEOUT(versionServer.streamCutShort(), 5000);
        // What the sockets' buffers held when the client stopped, far from the whole.
        QVERIFY2(versionServer.bytesStreamed() < 64 * 1024 * 1024,
                 qPrintable(QString::number(versionServer.bytesStreamed())));
    }
}

// QTEST_MAIN builds the application object and runs each private slot in turn, with init and
// cleanup around it and once for each data row.
QTEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
