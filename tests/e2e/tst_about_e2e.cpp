// The About window and the daily update check in the whole program as it ships: the plain window at
// the first launch, which ignores Esc, refuses every close but its own buttons and opens its links; the
// donation reminder at the next launch, whose "J'ai déjà donné !" the preferences file keeps, so the third
// launch shows no About window; and the silent check, sent to a server of the test's own once the
// last launch was on an earlier day, and not again on the same day.
#include "launcher.h"

#include "about/about_controls.h"
#include "about/update_check.h"
#include "about/web_addresses.h"
#include "about/win_infos.h"
#include "main_window/win_main.h"
#include "preferences/prefs_writer.h"
#include "shell/app.h"
#include "tests/about/version_server.h"
#include "utilities/atomic_file.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace {

// The preferences file's line that records the donation.
QByteArray donationLine(bool given) {
    return given ? "Deja Envoye Don 02 :@: True" : "Deja Envoye Don 02 :@: False";
}

QList<QByteArray> fileLines(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>{};
}

bool holdsLine(const QString& path, const QByteArray& line) {
    return fileLines(path).contains(line + '\r');
}

} // namespace

class TestAboutE2e : public QObject {
    Q_OBJECT
private slots:
    void firstLaunchThenReminderThenNone();
    void silentCheckOnceADay_data();
    void silentCheckOnceADay();
};

void TestAboutE2e::firstLaunchThenReminderThenNone() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());

    // The player tries Esc and the window manager's close, follows the three links, then presses "Ok".
    // Esc does nothing; the refused close beeps once; the window stays open.
    QList<int> beepsAfterRefusals;
    bool openAfterRefusals = false;
    QString subject;
    launcher.onAbout = [&](about::WinInfos& window) {
        QTest::keyClick(&window, Qt::Key_Escape);
        beepsAfterRefusals << launcher.beeper.count();
        window.windowHandle()->close();
        beepsAfterRefusals << launcher.beeper.count();
        openAfterRefusals = window.isVisible();
        for (QWidget* link :
             std::initializer_list<QWidget*>{window.Web2(), window.Email2(), window.CanvDevLogo()})
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
        subject = window.EmailSubject();
        QTest::mouseClick(window.BoutonOk(), Qt::LeftButton);
    };
    {
        const auto program = launcher.launch();
        QVERIFY(program);
        QVERIFY(launcher.waitIdle(*program));
        QCOMPARE(launcher.abouts.size(), 1u);
        QVERIFY(!launcher.abouts[0].reminder);
        const QStringList lines = launcher.abouts[0].text.split(QLatin1Char('\n'));
        QVERIFY(launcher.abouts[0].text.startsWith(Localisation::Infos_Texte().section('\n', 0, 24)));
        // XDG_DATA_HOME is the home's "data": the folder that holds the data folder is named there.
        QCOMPARE(lines.value(25),
                 "Ce programme cr\u00E9e un dossier nomm\u00E9 "
                 "\u201Corg.tessarune.Tessarune Datas\u201D dans le dossier \u201C~/data\u201D.");
        QCOMPARE(beepsAfterRefusals, (QList<int>{0, 1}));
        QVERIFY(openAfterRefusals);
        const std::vector<QUrl> links{QUrl(about::makerWebSite()),
                                      about::mailtoUrl(about::contactEmail(), subject),
                                      QUrl(QStringLiteral("https://www.qt.io/"))};
        QCOMPARE(launcher.urls.opened(), links);
        QVERIFY(!program->app().settings().DejaDonne);
        QCOMPARE(launcher.quitThroughMenu(*program), 0);
    }
    QVERIFY(holdsLine(launcher.prefsFile(), donationLine(false)));

    launcher.onAbout = [](about::WinInfos& window) {
        QTest::mouseClick(window.BevButtDejDon(), Qt::LeftButton);
    };
    {
        const auto program = launcher.launch();
        QVERIFY(program);
        QVERIFY(launcher.waitIdle(*program));
        QCOMPARE(launcher.abouts.size(), 2u);
        QVERIFY(launcher.abouts[1].reminder);
        QVERIFY(launcher.abouts[1].text.startsWith(QStringLiteral("Faire un don\u2026\n\n")));
        QVERIFY(program->app().settings().DejaDonne);
        QCOMPARE(launcher.quitThroughMenu(*program), 0);
    }
    QVERIFY(holdsLine(launcher.prefsFile(), donationLine(true)));
    QCOMPARE(launcher.urls.opened().size(), 3u);
    QCOMPARE(launcher.beeper.count(), 1);

    const auto program = launcher.launch();
    QVERIFY(program);
    QVERIFY(launcher.waitIdle(*program));
    QCOMPARE(launcher.abouts.size(), 2u);
    QCOMPARE(launcher.quitThroughMenu(*program), 0);
}

void TestAboutE2e::silentCheckOnceADay_data() {
    QTest::addColumn<int>("daysSinceLastLaunch");
    QTest::addColumn<int>("requests");
    QTest::addRow("last launch yesterday") << 1 << 1;
    QTest::addRow("last launch earlier today") << 0 << 0;
}

void TestAboutE2e::silentCheckOnceADay() {
    QFETCH(int, daysSinceLastLaunch);
    QFETCH(int, requests);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    VersionServer server;
    server.respond(200,
                   "Release Notes Tessarune\r\nhttps://tessarune.example.org/dl\r\nv.99.0.0\r\n-- Mieux\r\n");
    qputenv("TESSARUNE_UPDATE_URL", server.base().toString().toUtf8());

    // A player who checks for updates every day and has already given.
    prefs::PrefsRecord record;
    record.DateLaunch = QDateTime(QDate::currentDate().addDays(-daysSinceLastLaunch), QTime(0, 0, 1));
    record.AutoCheckUpdt = true;
    record.DejaDonne = true;
    QVERIFY(QDir().mkpath(launcher.dataFolder()));
    QVERIFY(Fncts::WriteFileAtomically(launcher.prefsFile(), prefs::PrefsText(record)));

    const auto program = launcher.launch();
    qunsetenv("TESSARUNE_UPDATE_URL");
    QVERIFY(program);
    QVERIFY(launcher.waitIdle(*program));
    QVERIFY(launcher.abouts.empty());
    if (requests == 0) {
        // The request would have gone with the end of start-up.
        QVERIFY(!program->updateCheck()->requestInFlight());
        QVERIFY(Fncts::AlertVerAjour);
        QTest::qWait(300);
    } else {
        // Silent: only a newer version is shown, once the program is idle, after one beep.
        QVERIFY(QTest::qWaitFor([&] { return !launcher.dialogs.dialogs().empty(); }, 15000));
        QVERIFY(launcher.dialogs.dialogs().front().message.text.startsWith(Localisation::Txt_Ver_Nouv()));
        QCOMPARE(launcher.beeper.count(), 1);
    }
    const QStringList expected(requests, QString(about::kVersionFilePath.toString()));
    QCOMPARE(server.requests(), expected);
    QCOMPARE(int(launcher.dialogs.dialogs().size()), requests);
    QVERIFY(launcher.waitIdle(*program));
    QCOMPARE(launcher.quitThroughMenu(*program), 0);
}

QTEST_MAIN(TestAboutE2e)
#include "tst_about_e2e.moc"
