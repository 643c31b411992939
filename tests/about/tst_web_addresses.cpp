// Which server addresses the update check accepts, which pages it opens, and how the e-mail link is
// encoded.
#include "about/web_addresses.h"

#include <QTest>

class TestWebAddresses : public QObject {
    Q_OBJECT
private slots:
    void serverBase_data();
    void serverBase();
    void environmentOverride_data();
    void environmentOverride();
    void pagesOnTheBuildServer();
    void openableWebPage_data();
    void openableWebPage();
    void mailto_data();
    void mailto();
    void cleanup() { qunsetenv("TESSARUNE_UPDATE_URL"); }
};

void TestWebAddresses::serverBase_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("https with a host") << "https://updates.example.org" << true;
    QTest::addRow("https with a port and a path") << "https://updates.example.org:8443/tess" << true;
    QTest::addRow("http to 127.0.0.1") << "http://127.0.0.1:8080" << true;
    QTest::addRow("http to ::1") << "http://[::1]:8080" << true;
    QTest::addRow("http to another host") << "http://updates.example.org" << false;
    QTest::addRow("http to localhost by name") << "http://localhost:8080" << false;
    QTest::addRow("http to another loopback address") << "http://127.0.0.2" << false;
    QTest::addRow("https without a host") << "https://" << false;
    QTest::addRow("user information") << "https://user:secret@updates.example.org" << false;
    QTest::addRow("query") << "https://updates.example.org/?x=1" << false;
    QTest::addRow("fragment") << "https://updates.example.org/#x" << false;
    QTest::addRow("file") << "file:///etc" << false;
    QTest::addRow("ftp") << "ftp://updates.example.org" << false;
    QTest::addRow("not an address") << "des mots" << false;
}

void TestWebAddresses::serverBase() {
    QFETCH(QString, base);
    QFETCH(bool, accepted);
    QCOMPARE(about::isAcceptedServerBase(QUrl(base)), accepted);
}

void TestWebAddresses::environmentOverride_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("versionFile");

    const QString fromBuild = about::versionFileUrl(about::buildServerBase()).toString();
    QTest::addRow("unset") << "" << fromBuild;
    QTest::addRow("loopback test server") << "http://127.0.0.1:4321/"
                                          << "http://127.0.0.1:4321/Kavo/NtVers/Tessarune_V.txt";
    QTest::addRow("another https server") << "https://mirror.example.net"
                                          << "https://mirror.example.net/Kavo/NtVers/Tessarune_V.txt";
    QTest::addRow("plain http elsewhere is ignored") << "http://mirror.example.net" << fromBuild;
}

void TestWebAddresses::environmentOverride() {
    QFETCH(QString, variable);
    QFETCH(QString, versionFile);
    if (!variable.isEmpty()) qputenv("TESSARUNE_UPDATE_URL", variable.toUtf8());
    QCOMPARE(about::versionFileUrl(about::updateServerBase()).toString(), versionFile);
}

void TestWebAddresses::pagesOnTheBuildServer() {
    const QString base = about::buildServerBase().toString();
    QVERIFY(about::isAcceptedServerBase(about::buildServerBase()));
    QCOMPARE(about::helpPageUrl().toString(), base + "/Kavo/PgAide/Tessarune_FAQ.html");
    QCOMPARE(about::payPageUrl().toString(), base + "/site/PayPage.html?Tessarune");
    QCOMPARE(about::makerWebSite(), base);
    QCOMPARE(about::contactEmail(), "info@" + about::buildServerBase().host());
}

void TestWebAddresses::openableWebPage_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openable");

    QTest::addRow("https page") << "https://tessarune.example.org/dl/Tessarune-1.3.0.tar.gz" << true;
    QTest::addRow("https without a host") << "https://" << false;
    QTest::addRow("http page") << "http://tessarune.example.org/dl" << false;
    QTest::addRow("file") << "file:///home/joueur/.bashrc" << false;
    QTest::addRow("javascript") << "javascript:alert(1)" << false;
    QTest::addRow("space in the host") << "https://tessa rune.example.org/" << false;
    QTest::addRow("user name and password") << "https://user:pw@tessarune.example.org/dl" << false;
    QTest::addRow("user name only") << "https://user@tessarune.example.org/dl" << false;
    QTest::addRow("password only") << "https://:pw@tessarune.example.org/dl" << false;
    QTest::addRow("empty user information") << "https://@tessarune.example.org/dl" << false;
    QTest::addRow("a host name posing as the user")
        << "https://tessarune.example.org@dl.example.net/Tessarune-1.3.0.tar.gz" << false;
    QTest::addRow("encoded @ in the user name")
        << "https://tessarune.example.org%40dl.example.net@x.example/" << false;
    QTest::addRow("@ in the path") << "https://tessarune.example.org/dl/@latest" << true;
    QTest::addRow("@ in the query") << "https://tessarune.example.org/dl?par=@joueur" << true;
}

void TestWebAddresses::openableWebPage() {
    QFETCH(QString, address);
    QFETCH(bool, openable);
    QCOMPARE(about::isOpenableWebPage(QUrl(address, QUrl::StrictMode)), openable);
}

void TestWebAddresses::mailto_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QByteArray>("encoded");

    QTest::addRow("address and subject each one component")
        << "contact@tessarune.example.org"
        << "A propos de Tessarune v.1.0.0 Linux 64-bit (Qt 6.4.2) - 2025-01-31\u00A014:05\u00A0UTC"
        << QByteArray("mailto:contact%40tessarune.example.org?Subject=A%20propos%20de%20Tessarune%20v.1.0.0"
                      "%20Linux%2064-bit%20%28Qt%206.4.2%29%20-%202025-01-31%C2%A014%3A05%C2%A0UTC");
    QTest::addRow("delimiters in the subject stay inside it")
        << "a@b.example"
        << "x&cc=y?z#w" << QByteArray("mailto:a%40b.example?Subject=x%26cc%3Dy%3Fz%23w");
}

void TestWebAddresses::mailto() {
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(QByteArray, encoded);
    const QUrl url = about::mailtoUrl(address, subject);
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(), encoded);
}

QTEST_GUILESS_MAIN(TestWebAddresses)
#include "tst_web_addresses.moc"
