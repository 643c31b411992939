// Documents named on the command line: paths and file URLs, and what is not a local file.
#include "saved_games/command_line.h"

#include <QTest>

// A Qt Test class: each private slot runs as one test, and a slot ending in _data supplies the
// table of rows for the slot of the same name without that suffix.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void documentFromArgument_data();
    void documentFromArgument();
    void argumentsAfterTheProgramName();
};

// A relative argument is resolved against the "/launch/here" folder passed in the test and then
// normalised, so "../Jeux/Partie.tessarune" gives "/launch/here/../Jeux/Partie.tessarune", which
// becomes "/launch/Jeux/Partie.tessarune".
void TestCommandLine::documentFromArgument_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("path"); // empty: no document

    QTest::newRow("absolute") << "/home/ana/Partie.tessarune"
                              << "/home/ana/Partie.tessarune";
    QTest::newRow("relative to the launch folder") << "Partie.tessarune"
                                                   << "/launch/here/Partie.tessarune";
    QTest::newRow("relative with ..") << "../Jeux/Partie.tessarune"
                                      << "/launch/Jeux/Partie.tessarune";
    QTest::newRow("file URL, encoded blank and accent")
        << "file:///home/ana/Ma%20partie%20%C3%A9t%C3%A9.tessarune"
        << "/home/ana/Ma partie été.tessarune";
    QTest::newRow("file URL of localhost") << "file://localhost/tmp/x.tessarune"
                                           << "/tmp/x.tessarune";
    // A file URL naming a host other than localhost is not a local file, so it gives no document.
    // The relative file URL below gives none either.
    QTest::newRow("file URL of another host") << "file://server/share/x.tessarune"
                                              << "";
    QTest::newRow("relative file URL") << "file:x.tessarune"
                                       << "";
    // Only the file scheme is read as a URL here: "http:x.tessarune" is taken as a plain relative
    // name and joined to the launch folder.
    QTest::newRow("a name that only looks like a URL") << "http:x.tessarune"
                                                       << "/launch/here/http:x.tessarune";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCommandLine::documentFromArgument() {
    QFETCH(QString, argument);
    QFETCH(QString, path);
    const auto document = savedgames::DocumentFromArgument(argument, QStringLiteral("/launch/here"));
    // When no document is returned, the empty QString stands in for it, so rows whose expected
    // path is "" expect none.
    QCOMPARE(document ? document->path() : QString(), path);
}

void TestCommandLine::argumentsAfterTheProgramName() {
    // The first argument is the program name and is skipped, and the empty argument yields
    // nothing. The four arguments therefore give two documents, in argument order.
    const auto documents = savedgames::DocumentsFromArguments(
        {"/usr/bin/tessarune", "a.tessarune", "", "file:///b.tessarune"}, QStringLiteral("/x"));
    QCOMPARE(documents.size(), std::size_t{2});
    QCOMPARE(documents[0].path(), "/x/a.tessarune");
    QCOMPARE(documents[1].path(), "/b.tessarune");
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
