// The display's end under the player's logging rules, in a program of its own (display_loss_player):
// the rules silence what they silence, however the player set them, and the platform plugin's last
// words are heard through them.
#include "platform/display_loss.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class TestDisplayLossRules : public QObject {
    Q_OBJECT
private slots:
    void heardWhateverThePlayersRules_data();
    void heardWhateverThePlayersRules();
};

// Every row expects "display lost" last, even where every level is silenced, while the plugin's
// own message follows the warning or critical rules like any other; the rows differ only in where
// the rules come from and what they silence.
void TestDisplayLossRules::heardWhateverThePlayersRules_data() {
    QTest::addColumn<QString>("environmentRules"); // QT_LOGGING_RULES
    QTest::addColumn<QString>("iniRules");         // the rules of the player's qtlogging.ini
    QTest::addColumn<QString>("laterRules");       // QLoggingCategory::setFilterRules, after the install
    QTest::addColumn<QString>("lastWords");        // the plugin's: "x11" or "wayland"
    QTest::addColumn<QStringList>("printed");      // what the handler installed before gets, in order

    // One entry holds two lines, the message sent before the handler is installed and the one
    // after, since the expected output is the entries joined by newlines.
    const QString debug = QStringLiteral("debug default: a debug message before\n"
                                         "debug default: an ordinary debug message");
    const QString warning = QStringLiteral("warning default: an ordinary warning");
    const QString critical = QStringLiteral("critical default: an ordinary critical message");
    const QString own = QStringLiteral("warning tessarune.test: a warning of a category of its own");
    // The X11 plugin's message is a warning of the default category, so any row that silences
    // default warnings drops it.
    const QString x11 = QStringLiteral("warning default: The X11 connection broke (error 1). Did the X11 "
                                       "server die?");
    const QString lost = QStringLiteral("display lost");
    // With no rules, every message is printed in the order sent: seven lines in all, since the
    // debug entry counts for two.
    QTest::addRow("no rules") << ""
                              << ""
                              << ""
                              << "x11" << QStringList{debug, warning, critical, own, x11, lost};
    // Naming only the default category leaves the warning of the test's own category heard.
    QTest::addRow("default.warning=false in QT_LOGGING_RULES")
        << "default.warning=false"
        << ""
        << ""
        << "x11" << QStringList{debug, critical, own, lost};
    // The wildcard silences the warning of the test's own category as well.
    QTest::addRow("*.warning=false in QT_LOGGING_RULES") << "*.warning=false"
                                                         << ""
                                                         << ""
                                                         << "x11" << QStringList{debug, critical, lost};
    // The same rule read from the ini file gives the same output as from the environment.
    QTest::addRow("*.warning=false in qtlogging.ini") << ""
                                                      << "*.warning=false"
                                                      << ""
                                                      << "x11" << QStringList{debug, critical, lost};
    // The rule is passed to the player as its second argument and gives the same output as the
    // rule set at startup.
    QTest::addRow("*.warning=false set while the program runs")
        << ""
        << ""
        << "*.warning=false"
        << "x11" << QStringList{debug, critical, lost};
    // The later rule heard again only the default category's warnings, so the ordinary warning and
    // the X11 message return but the test category's warning stays silenced by the ini's wildcard.
    QTest::addRow("silenced in qtlogging.ini, heard again while the program runs")
        << ""
        << "*.warning=false"
        << "default.warning=true"
        << "x11" << QStringList{debug, warning, critical, x11, lost};
    // With all three levels silenced, only the player's own "display lost" line is left.
    QTest::addRow("Wayland's critical, criticals silenced too")
        << "*.warning=false;*.critical=false;*.debug=false"
        << ""
        << ""
        << "wayland" << QStringList{lost};
    // Silencing warnings leaves the Wayland message heard, because it is a critical; it comes
    // after the ordinary critical message and before "display lost".
    QTest::addRow("Wayland's critical, warnings silenced")
        << "*.warning=false"
        << ""
        << ""
        << "wayland"
        << QStringList{debug, critical,
                       QStringLiteral("critical (none): The Wayland connection experienced a fatal error "
                                      "(Protocol error)"),
                       lost};
}

// The player's logging rules, however set, silence what they silence, and the display's end is heard
// through them.
void TestDisplayLossRules::heardWhateverThePlayersRules() {
    QFETCH(QString, environmentRules);
    QFETCH(QString, iniRules);
    QFETCH(QString, laterRules);
    QFETCH(QString, lastWords);
    QFETCH(QStringList, printed);
    // A configuration folder of the test's own: the player's qtlogging.ini is looked for there.
    QTemporaryDir config;
    // The folder lives until this function returns, after the player has finished reading it.
    QVERIFY(config.isValid());
    // Without ini rules no qtlogging.ini is written, so the player finds no file of rules in its
    // configuration folder.
    if (!iniRules.isEmpty()) {
        // Qt looks for the file as QtProject/qtlogging.ini under the configuration folder.
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("QtProject")));
        QFile ini(config.filePath(QStringLiteral("QtProject/qtlogging.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The file is closed when the block ends, so its contents are on disk before the player
        // starts.
        ini.write("[Rules]\n" + iniRules.toUtf8() + '\n');
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing the configuration folder here keeps the user's own qtlogging.ini out of the
    // player's reach.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // QT_LOGGING_CONF names a rules file of its own; removing it leaves only the row's rules in
    // force.
    environment.remove(QStringLiteral("QT_LOGGING_CONF"));
    // An empty value removes the variable rather than setting it empty, so the environment holds
    // no rules from the test's own run.
    if (environmentRules.isEmpty())
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    else
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), environmentRules);

    QProcess player;
    player.setProcessEnvironment(environment);
    // Only standard output is captured and compared; the player's standard error goes straight to
    // the test's.
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{lastWords};
    if (!laterRules.isEmpty()) arguments.append(laterRules);
    player.start(QStringLiteral(TESSARUNE_DISPLAY_LOSS_PLAYER), arguments);
    // The process gets 60 s; on a timeout the failure message is the process's error string.
    QVERIFY2(player.waitForFinished(60000), qPrintable(player.errorString()));
    // Each expected entry ends with a newline, the last one included.
    QCOMPARE(QString::fromUtf8(player.readAllStandardOutput()),
             printed.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // A crash would be an abnormal exit, failing here even when the printed lines matched.
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), platform::kDisplayLostExitCode);
}

QTEST_MAIN(TestDisplayLossRules)
#include "tst_display_loss_rules.moc"
