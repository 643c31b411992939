// The version file as the update check reads it: a table of files with the outcome and the notes
// each one gives, a table of version lines against the running version, the error texts, and the
// rewriting of the notes.
#include "about/version_file.h"

#include <QTest>

using about::VersionOutcome;

// Lets VersionOutcome be a column of the data tables.
Q_DECLARE_METATYPE(about::VersionOutcome)

namespace {

// The address a reply is said to come from. readVersionFile works out the history page from it,
// and replies() checks that page against kHistory.
const QString kAddress = QStringLiteral("https://tessarune.example.org/Kavo/NtVers/Tessarune_V.txt");
// kAddress with its last six characters, "_V.txt", replaced by "_AffV.html".
const QString kHistory = QStringLiteral("https://tessarune.example.org/Kavo/NtVers/Tessarune_AffV.html");

// `count` lines "ligne 1", "ligne 2", ..., or `count` copies of `line`.
QStringList numberedLines(int count) {
    QStringList lines;
    for (int n = 1; n <= count; ++n) lines << QStringLiteral("ligne %1").arg(n);
    return lines;
}

QStringList copies(int count, const QString& line) {
    QStringList lines;
    for (int n = 0; n < count; ++n) lines << line;
    return lines;
}

// No line end follows the last line, so 30 joined lines take exactly 30 rows.
QString joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestVersionFile : public QObject {
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void versions_data();
    void versions();
    void errorsAndNothing_data();
    void errorsAndNothing();
    void notes_data();
    void notes();
    void historyPage_data();
    void historyPage();
    void shortenedForDialog_data();
    void shortenedForDialog();
};

// Each row gives a reply's body, the running version, and the outcome, version line and notes
// expected once the body is read.
void TestVersionFile::replies_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("running");
    QTest::addColumn<VersionOutcome>("outcome");
    QTest::addColumn<QString>("versionLine");
    QTest::addColumn<QString>("notes");

    const QByteArray head = "Release Notes Tessarune\r\nhttps://tessarune.example.org/dl\r\n";
    const QString twoPoints = QStringLiteral("\u2022 Plus rapide\n\u2022 Moins de bogues");

    QTest::addRow("newer, notes in bullets")
        << head + "v.1.3.0\r\n-- Plus rapide -- Moins de bogues\r\n\r\n"
        << "1.2.3" << VersionOutcome::NewVersion << "v.1.3.0" << twoPoints;
    // A "NextVers:" line and the line after it are skipped, so "v.9.9.9" is not taken as the
    // version line.
    QTest::addRow("NextVers pair skipped")
        << head + "NextVers: 2.0 en pr\xC3\xA9paration\r\nv.9.9.9\r\nv.1.4.0\r\n-- Nouveau"
        << "1.2.3" << VersionOutcome::NewVersion << "v.1.4.0"
        << "\u2022 Nouveau";
    // With nothing after "NextVers:", no version line is left, and the reply is malformed.
    QTest::addRow("NextVers with nothing after it") << head + "NextVers:"
                                                    << "1.2.3" << VersionOutcome::Malformed << ""
                                                    << "";
    // "Older versions" ends the notes even in the middle of a line. The text before it is kept,
    // including the blank, which gives "Deux ".
    QTest::addRow("Older versions cuts the notes mid-line")
        << head + "v.1.3.0\n-- Un -- Deux Older versions\nv.1.2.0\n-- Ancien"
        << "1.2.3" << VersionOutcome::NewVersion << "v.1.3.0"
        << "\u2022 Un\n\u2022 Deux ";
    QTest::addRow("Older versions before the version line") << head + "Older versions\nv.1.3.0\n"
                                                            << "1.2.3" << VersionOutcome::Malformed << ""
                                                            << "";
    // The byte-order mark is skipped, so the title is still found.
    QTest::addRow("byte-order mark before the title") << "\xEF\xBB\xBF" + head + "v.1.3.0\n-- Un"
                                                      << "1.2.3" << VersionOutcome::NewVersion << "v.1.3.0"
                                                      << "\u2022 Un";
    // A CR alone ends a line, and the empty lines at the end are dropped from the notes.
    QTest::addRow("CR-only line ends")
        << QByteArray("Release Notes\rhttps://tessarune.example.org/dl\rv.1.3.0\r-- Un -- Deux\r\r")
        << "1.2.3" << VersionOutcome::NewVersion << "v.1.3.0"
        << "\u2022 Un\n\u2022 Deux";
    QTest::addRow("bad UTF-8 bytes dropped, good ones kept")
        << QByteArray("Release\xFF Notes\nhttps://tessarune.example.org/dl\nv.1.3.0\n-- caf\xC3\xA9\xC3 ok")
        << "1.2.3" << VersionOutcome::NewVersion << "v.1.3.0"
        << "\u2022 caf\u00E9 ok";
    QTest::addRow("prefixes in any case") << QByteArray("release notes\nHTTPS://h.example.org/\nV.2.0.0\n")
                                          << "1.2.3" << VersionOutcome::NewVersion << "V.2.0.0"
                                          << "";
    // Several malformed rows still report the version line or notes they read. Only the outcome
    // marks the reply as unusable.
    QTest::addRow("no title") << QByteArray("Notes\nhttps://h.example.org/\nv.2.0.0\n") << "1.2.3"
                              << VersionOutcome::Malformed << "v.2.0.0"
                              << "";
    // A download page on plain http makes the reply malformed.
    QTest::addRow("plain http download page") << QByteArray("Release Notes\nhttp://h.example.org/\nv.2.0.0\n")
                                              << "1.2.3" << VersionOutcome::Malformed << "v.2.0.0"
                                              << "";
    QTest::addRow("version line without v.") << head + "1.3.0\n-- Un"
                                             << "1.2.3" << VersionOutcome::Malformed << "1.3.0"
                                             << "\u2022 Un";
    // The three rows below yield no version line at all.
    QTest::addRow("empty body") << QByteArray() << "1.2.3" << VersionOutcome::Malformed << ""
                                << "";
    QTest::addRow("title only, no line end")
        << QByteArray("Release Notes") << "1.2.3" << VersionOutcome::Malformed << ""
        << "";
    QTest::addRow("server error page") << QByteArray("<html><body>500 Internal Server Error</body></html>")
                                       << "1.2.3" << VersionOutcome::Malformed << ""
                                       << "";
}

void TestVersionFile::replies() {
    QFETCH(QByteArray, body);
    QFETCH(QString, running);
    QFETCH(VersionOutcome, outcome);
    QFETCH(QString, versionLine);
    QFETCH(QString, notes);

    // waitingTextOfReply turns the address and body into the waiting text that readVersionFile
    // then reads. Every row, malformed ones included, expects the history page from kAddress and
    // no error text.
    const about::VersionCheck check =
        about::readVersionFile(about::waitingTextOfReply(kAddress, body), running);
    QCOMPARE(check.outcome, outcome);
    QCOMPARE(check.versionLine, versionLine);
    QCOMPARE(check.notes, notes);
    QCOMPARE(check.historyPage, kHistory);
    QVERIFY(check.errorText.isEmpty());
}

void TestVersionFile::versions_data() {
    QTest::addColumn<QString>("versionLine");
    QTest::addColumn<VersionOutcome>("outcome");

    // The running version is 1.2.3: only a line that names it is up to date.
    QTest::addRow("equal") << "v.1.2.3" << VersionOutcome::UpToDate;
    QTest::addRow("equal, in capitals") << "V.1.2.3" << VersionOutcome::UpToDate;
    QTest::addRow("newer") << "v.1.3.0" << VersionOutcome::NewVersion;
    QTest::addRow("newer by text, older by number") << "v.1.10.0" << VersionOutcome::NewVersion;
    QTest::addRow("older") << "v.0.9.0" << VersionOutcome::NewVersion;
    QTest::addRow("older patch") << "v.1.2.2" << VersionOutcome::NewVersion;
    QTest::addRow("with a suffix") << "v.1.0.1 beta" << VersionOutcome::NewVersion;
    QTest::addRow("ours with a suffix") << "v.1.2.3 beta" << VersionOutcome::NewVersion;
    // The version line is not trimmed, so a trailing blank makes it differ from the running
    // version.
    QTest::addRow("ours with a trailing blank") << "v.1.2.3 " << VersionOutcome::NewVersion;
    QTest::addRow("fewer numbers") << "v.1.2" << VersionOutcome::NewVersion;
    QTest::addRow("not numbers") << "v.deux" << VersionOutcome::NewVersion;
    QTest::addRow("an empty number") << "v.1..3" << VersionOutcome::NewVersion;
    QTest::addRow("nothing after v.") << "v." << VersionOutcome::NewVersion;
    // Without "v." the line is not a version line, and the reply is malformed.
    QTest::addRow("ours without v.") << "1.2.3" << VersionOutcome::Malformed;
}

void TestVersionFile::versions() {
    QFETCH(QString, versionLine);
    QFETCH(VersionOutcome, outcome);

    // The version line to test becomes the third line, after the title and download page, followed
    // by a single note.
    const QByteArray body = "Release Notes Tessarune\r\nhttps://tessarune.example.org/dl\r\n" +
                            versionLine.toUtf8() + "\r\n-- Un";
    const about::VersionCheck check =
        about::readVersionFile(about::waitingTextOfReply(kAddress, body), QStringLiteral("1.2.3"));
    QCOMPARE(check.outcome, outcome);
    QCOMPARE(check.versionLine, versionLine);
    QCOMPARE(check.notes, QStringLiteral("\u2022 Un"));
}

void TestVersionFile::errorsAndNothing_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("errorText");

    // The error text is the number, a blank, then the message with CR and LF removed, not
    // replaced. For example, "TLS handshake\r\nfailed\n" gives "6 TLS handshakefailed".
    QTest::addRow("refused") << 1 << "Connection refused"
                             << "1 Connection refused";
    QTest::addRow("line ends removed") << 6 << "TLS handshake\r\nfailed\n"
                                       << "6 TLS handshakefailed";
    // With no message, the blank after the number is still there.
    QTest::addRow("no message") << 99 << ""
                                << "99 ";
}

void TestVersionFile::errorsAndNothing() {
    QFETCH(int, number);
    QFETCH(QString, message);
    QFETCH(QString, errorText);

    const about::VersionCheck error =
        about::readVersionFile(about::waitingTextOfError(number, message), QStringLiteral("1.2.3"));
    QCOMPARE(error.outcome, VersionOutcome::Error);
    QCOMPARE(error.errorText, errorText);

    // An empty waiting text reads as Nothing, not as Error or Malformed.
    QCOMPARE(about::readVersionFile(QString(), QStringLiteral("1.2.3")).outcome, VersionOutcome::Nothing);
}

void TestVersionFile::notes_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("shown");

    // Line ends at the end of the notes are dropped, and each "--" point here becomes a bullet on
    // its own line.
    QTest::addRow("two points and two line ends") << "-- Un -- Deux\n\n"
                                                  << "\u2022 Un\n\u2022 Deux";
    QTest::addRow("first point without its marker") << "Un -- Deux"
                                                    << "Un\n\u2022 Deux";
    // From this row and the next two: a marker following text on the same line gives one bullet,
    // and later markers stay as written. Inner line ends are kept.
    QTest::addRow("only the first remaining marker") << "a-- b-- c"
                                                     << "a\u2022 b-- c";
    QTest::addRow("plain text kept") << "Corrections diverses."
                                     << "Corrections diverses.";
    QTest::addRow("inner line ends kept") << "-- Un\n\n-- Deux\n"
                                          << "\u2022 Un\n\n-- Deux";
    QTest::addRow("empty") << ""
                           << "";
}

void TestVersionFile::notes() {
    QFETCH(QString, notes);
    QFETCH(QString, shown);
    // rewriteNotes is tested on its own, without reading a whole reply around it.
    QCOMPARE(about::rewriteNotes(notes), shown);
}

void TestVersionFile::historyPage_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("history");

    QTest::addRow("standard path") << kAddress << kHistory;
    QTest::addRow("local test server") << "http://127.0.0.1:8080/Kavo/NtVers/Tessarune_V.txt"
                                       << "http://127.0.0.1:8080/Kavo/NtVers/Tessarune_AffV.html";
    // An address shorter than six characters is removed entirely, leaving only "_AffV.html".
    QTest::addRow("shorter than six characters") << "ab"
                                                 << "_AffV.html";
}

void TestVersionFile::historyPage() {
    QFETCH(QString, address);
    QFETCH(QString, history);
    QCOMPARE(about::historyPageOf(address), history);
}

void TestVersionFile::shortenedForDialog_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // The dialog holds 30 rows of 60 characters. When text is cut, an ellipsis takes the place of
    // the last character of the last row if that row is full, and is appended to it otherwise.
    static_assert(about::kDialogRows == 30 && about::kDialogRowChars == 60, "the rows below count on these");
    const QString ellipsis(QChar(0x2026));
    const QString row(60, u'a');
    const QString smiley = QStringLiteral("\U0001F600");

    const QString notes = QStringLiteral("v.1.3.0\n\u2022 Plus rapide\n\u2022 Moins de bogues");
    QTest::addRow("ordinary notes kept as they are") << notes << notes;
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("30 lines fit") << joined(numberedLines(30)) << joined(numberedLines(30));
    QTest::addRow("31 lines: the 30th ends with the ellipsis")
        << joined(numberedLines(31)) << joined(numberedLines(30)) + ellipsis;
    QTest::addRow("empty lines take a row each") << QString(40, u'\n') << QString(29, u'\n') + ellipsis;
    QTest::addRow("30 full rows fit") << joined(copies(30, row)) << joined(copies(30, row));
    // 31 full rows do not fit: 29 stay whole, and the 30th keeps 59 characters plus the ellipsis.
    QTest::addRow("a full last row gives its last character to the ellipsis")
        << joined(copies(31, row)) << joined(copies(29, row)) + "\n" + row.chopped(1) + ellipsis;
    // Each 61-character line takes two rows, 60 then "b". So 15 of them fill the 30 rows, and the
    // last row "b" has room for the ellipsis to follow it.
    QTest::addRow("61 characters take two rows")
        << joined(copies(16, row + "b")) << joined(copies(15, row + "\nb")) + ellipsis;
    QTest::addRow("a long line fills the rows left")
        << joined(numberedLines(28)) + "\n" + QString(500, u'c')
        << joined(numberedLines(28)) + "\n" + QString(60, u'c') + "\n" + QString(59, u'c') + ellipsis;
    QTest::addRow("one enormous line")
        << QString(2'000'000, u'd')
        << joined(copies(29, QString(60, u'd'))) + "\n" + QString(59, u'd') + ellipsis;
    // Each smiley is a surrogate pair of two UTF-16 units, so 30 fill a row. The last row holds 29
    // smileys (58 units) plus the ellipsis, rather than splitting a pair.
    QTest::addRow("no half of a surrogate pair")
        << smiley.repeated(5000)
        << joined(copies(29, smiley.repeated(30))) + "\n" + smiley.repeated(29) + ellipsis;
    // 59 e's plus a two-unit pair would make 61, so the whole pair moves to the next row.
    QTest::addRow("a surrogate pair across the row's edge goes to the next row")
        << QString(59, u'e') + smiley + "f" << QString(59, u'e') + "\n" + smiley + "f";
    // The blank before the long word is where the row breaks, and it is dropped. The 150 x's then
    // fill rows of 60, 60 and 30, and " fin" follows on the last.
    QTest::addRow("a word longer than a row is broken at the row's width")
        << "\u2022 Nouveau : " + QString(150, u'x') + " fin"
        << "\u2022 Nouveau :\n" + QString(60, u'x') + "\n" + QString(60, u'x') + "\n" + QString(30, u'x') +
               " fin";
    // "mot " repeated 20 times is 80 characters. Fifteen words without the final blank make 59 and
    // fit one row; the rest start the next row and keep their trailing blank.
    QTest::addRow("words go to the next row whole, at a blank")
        << QStringLiteral("mot ").repeated(20)
        << QStringLiteral("mot ").repeated(15).chopped(1) + "\n" + QStringLiteral("mot ").repeated(5);
    // A blank falling just past the 60th character is where the line breaks, and the blank is
    // dropped.
    QTest::addRow("a blank at the row's edge is where it breaks") << row + " " + row << row + "\n" + row;
    // The long word reaches the last row, so it is cut to 59 characters followed by the ellipsis.
    QTest::addRow("a long word cut at the last row ends with the ellipsis")
        << joined(numberedLines(29)) + "\n" + QString(150, u'x')
        << joined(numberedLines(29)) + "\n" + QString(59, u'x') + ellipsis;
}

void TestVersionFile::shortenedForDialog() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const QString result = about::shortenedForDialog(text);
    // Comparing sizes first reports a length mismatch plainly, before the full comparison of
    // strings that may be long.
    QCOMPARE(result.size(), shown.size());
    QCOMPARE(result, shown);
    // Whatever the text, the dialog shows no line wider than a row, and no more rows than it holds.
    const QStringList rows = result.split(u'\n');
    QVERIFY(rows.size() <= about::kDialogRows);
    for (const QString& row : rows) QVERIFY2(row.size() <= about::kDialogRowChars, qPrintable(row.left(80)));
}

// Only a core application is built, since these functions need no widgets.
QTEST_GUILESS_MAIN(TestVersionFile)
#include "tst_version_file.moc"
