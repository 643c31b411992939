// The preferences file without windows: numbers, lines, the bounded read of the file, the record a
// file gives, the bytes a record gives (against a golden file), each setting through the file, and
// where a saved window place is kept.
#include "failing_device.h"
#include "platform/testing/test_services.h"
#include "preferences/prefs_reader.h"
#include "preferences/prefs_settings.h"
#include "preferences/prefs_writer.h"
#include "preferences/window_placement.h"
#include "settings_view.h"
#include "tests/doubles/device_node.h"
#include "tests/doubles/root_only.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>

using prefs::PrefsRecord;
using prefs::WindowBounds;

// Exercises the preferences file code without any window. NumericValue is checked on text, and
// SplitPrefsLines and ReadPrefsLines on bytes. ReadPrefsFile is checked on whatever lies at a real
// path, ParsePrefs on lines, PrefsText against a golden file, and PlaceWindow on geometry. Most
// checks are data-driven: each *_data slot adds named rows and its partner slot fetches and
// compares them. Records are compared as describe strings, so a failure names the field that
// differs. The settings check runs Settings through RecordOfSettings, PrefsText, SplitPrefsLines,
// ParsePrefs and StoreRecord in that order, as two program runs would.
Q_DECLARE_METATYPE(PrefsRecord)
Q_DECLARE_METATYPE(std::optional<std::int32_t>)
Q_DECLARE_METATYPE(std::optional<QPoint>)
using SettingsChange = std::function<void(Settings&)>;
// Registered so a row can carry a lambda that moves one setting away from its default.
Q_DECLARE_METATYPE(SettingsChange)

namespace {

// Puts CR LF after every line, the last one included, so {"a", "b"} gives "a\r\nb\r\n"; an empty
// list gives no bytes.
QByteArray crlf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The defaults with a few fields changed.
PrefsRecord with(const std::function<void(PrefsRecord&)>& change) {
    // Starts from a default-constructed record, so in the parse rows every field the change leaves
    // alone must still equal its default.
    PrefsRecord record;
    change(record);
    return record;
}

// Prints each compared field into one string, so a QCOMPARE failure shows which field differs. The
// windows contribute left and top only, and the optional date, saved game and help-tag print
// "none" when unset. The saved game is quoted, so an empty string stays distinct from none.
QString describe(const PrefsRecord& r) {
    return QStringLiteral("date=%1 don=%2 upd=%3 partie=%4 affpref=%5/%6 tps=%7 nbdir=%8 vol=%9 transp=%10 "
                          "aide=%11 sauv=%12 alert=%13 magic=%14 jeu=%15,%16 pref=%17,%18 helptag=%19")
        .arg(r.DateLaunch ? r.DateLaunch->toString(Qt::ISODate) : QStringLiteral("none"))
        .arg(r.DejaDonne)
        .arg(r.AutoCheckUpdt)
        .arg(r.PartieEnCours ? QLatin1Char('"') + *r.PartieEnCours + QLatin1Char('"')
                             : QStringLiteral("none"))
        .arg(r.AffPref)
        .arg(r.AffPrefTrueLines)
        .arg(r.TpsCalcul)
        .arg(r.AffNbDir)
        .arg(r.VolSons)
        .arg(r.Transp)
        .arg(r.Aide)
        .arg(r.SauvPart)
        .arg(r.DiagAlert)
        .arg(r.N_Magic)
        .arg(r.FenetreJeu.left)
        .arg(r.FenetreJeu.top)
        .arg(r.FenetrePref.left)
        .arg(r.FenetrePref.top)
        .arg(r.AfficherHelpTag ? QString::number(*r.AfficherHelpTag) : QStringLiteral("none"));
}

// Feeds both the golden-file check and the first round-trip row, so changing any value here
// changes the bytes golden_prefs.txt must hold. The saved game holds backslashes, non-ASCII
// letters and a curly quote, and FenetrePref has a negative left. AfficherHelpTag stays unset.
PrefsRecord typicalRecord() {
    PrefsRecord r;
    r.DateLaunch = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    r.DejaDonne = false;
    r.AutoCheckUpdt = true;
    r.PartieEnCours = QStringLiteral("/\\home\\ana\\Jeux\\Été ’24.tessarune");
    r.AffPref = true;
    r.TpsCalcul = 90;
    r.AffNbDir = true;
    r.VolSons = 35;
    r.Transp = 200;
    r.Aide = 3;
    r.SauvPart = false;
    r.DiagAlert = true;
    r.N_Magic = -2;
    r.FenetreJeu = {214, 95, 371, 410};
    r.FenetrePref = {-20, 60, 236, 285};
    return r;
}

// What a record gives back when its own file is read: the reader keeps only left and top, and
// counts the "AffPref" line; the hidden help-tag key is never written.
PrefsRecord asReadBack(PrefsRecord r) {
    r.AfficherHelpTag.reset();
    r.FenetreJeu.width = r.FenetreJeu.height = 0;
    r.FenetrePref.width = r.FenetrePref.height = 0;
    // One AffPref line is written, so reading it back counts 1 True line when AffPref is set and 0
    // otherwise.
    r.AffPrefTrueLines = r.AffPref ? 1 : 0;
    // A record with no saved game reads back with an empty saved game, not with none.
    if (!r.PartieEnCours) r.PartieEnCours = QString();
    return r;
}

} // namespace

class TestPrefsFile : public QObject {
    Q_OBJECT
private slots:
    void numericValue_data();
    void numericValue();
    void splitLines_data();
    void splitLines();
    void readFailureKeepsWholeLines();
    void boundedRead_data();
    void boundedRead();
    void boundedReadAtADevice_data();
    void boundedReadAtADevice();
    void parse_data();
    void parse();
    void writtenFileMatchesGolden();
    void roundTrip_data();
    void roundTrip();
    void lineBreakInSavedGameTextIsNotWritten();
    void eachSettingCrossesTheFile_data();
    void eachSettingCrossesTheFile();
    void placement_data();
    void placement();
};

// The rows show the reading rules. Leading blanks and a sign are accepted, and reading stops at
// the first character that cannot continue a decimal number. The value is truncated toward zero,
// and text with no number gives 0. A result outside int32 gives no value at all rather than a
// clamped one.
void TestPrefsFile::numericValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<std::int32_t>>("expected");
    using N = std::optional<std::int32_t>;
    QTest::addRow("plain") << "60" << N(60);
    QTest::addRow("negative") << "-1" << N(-1);
    QTest::addRow("fraction truncates toward zero") << "3.9" << N(3);
    QTest::addRow("negative fraction truncates toward zero") << "-3.9" << N(-3);
    QTest::addRow("leading blanks and plus sign") << "  +42" << N(42);
    QTest::addRow("text after the number") << "12abc" << N(12);
    QTest::addRow("exponent") << "1e3" << N(1000);
    QTest::addRow("exponent without digits is text") << "7e" << N(7);
    QTest::addRow("no number") << "abc" << N(0);
    QTest::addRow("empty") << "" << N(0);
    QTest::addRow("sign and dot only") << "-." << N(0);
    QTest::addRow("infinity is not a number") << "inf" << N(0);
    QTest::addRow("other digits are not decimal digits") << "\u0663" << N(0);
    // The limits apply after truncation: 2147483647.9 truncates to the int32 maximum and
    // -2147483648.9 to the minimum, while 2147483648 is already one past and gives none.
    QTest::addRow("largest") << "2147483647.9" << N(2147483647);
    // Written as -2147483647 - 1 because 2147483648 does not fit in int, so its negation would not
    // be an int literal.
    QTest::addRow("smallest") << "-2147483648.9" << N(-2147483647 - 1);
    QTest::addRow("just beyond the largest") << "2147483648" << N();
    QTest::addRow("just below the smallest") << "-2147483649" << N();
    QTest::addRow("far beyond") << QString(400, u'9') << N();
    QTest::addRow("overflowing exponent") << "1e999" << N();
    // An exponent far too small gives 0 rather than none; only a value too large is refused.
    QTest::addRow("underflowing exponent") << "1e-999" << N(0);
}

void TestPrefsFile::numericValue() {
    QFETCH(QString, text);
    QFETCH(std::optional<std::int32_t>, expected);
    QCOMPARE(prefs::NumericValue(text), expected);
}

// These line rules are shared by both entry points. CR LF or LF ends a line but a lone CR does
// not, and a final line without an end still counts. Empty lines are kept, but no empty line
// follows the last end. A UTF-8 byte-order mark is dropped only at the very start, and bytes that
// are not valid UTF-8 are removed while valid multi-byte letters stay.
void TestPrefsFile::splitLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::addRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::addRow("no end on the last line") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::addRow("empty lines stay") << QByteArray("\r\n\na\n") << QStringList{"", "", "a"};
    QTest::addRow("empty file") << QByteArray() << QStringList{};
    QTest::addRow("byte-order mark skipped") << QByteArray("\xEF\xBB\xBF"
                                                           "a\n")
                                             << QStringList{"a"};
    QTest::addRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    QTest::addRow("mark inside the file is a character") << QByteArray("a\n\xEF\xBB\xBF"
                                                                       "b\n")
                                                         << QStringList{"a", "\uFEFFb"};
    QTest::addRow("lone CR is part of the line") << QByteArray("a\rb\n") << QStringList{"a\rb"};
    // The invalid byte sits between 6 and 0, so removing it joins them into 60, while the valid
    // two-byte sequences stay as the letters in the expected line.
    QTest::addRow("bad byte dropped, accents kept") << QByteArray("Vol :@: 6\xFF"
                                                                  "0 \xC3\xA9t\xC3\xA9\r\n")
                                                    << QStringList{"Vol :@: 60 été"};
    // An overlong two-byte form is treated as invalid and removed, not read as a character.
    QTest::addRow("overlong slash dropped") << QByteArray("a\xC0\xAF"
                                                          "b\n")
                                            << QStringList{"ab"};
    // A multi-byte sequence cut off by the end of the data is removed as well.
    QTest::addRow("cut sequence at the end dropped") << QByteArray("ab\xE2\x82") << QStringList{"ab"};
    // When every byte of a line is invalid, the line itself remains, empty.
    QTest::addRow("only bad bytes") << QByteArray("\xFE\xFF\r\n") << QStringList{""};
}

// Each row is checked twice: on the bytes in memory, and through ReadPrefsLines on a QBuffer over
// the same bytes. So the two entry points must agree, and a device read of these bytes must report
// ok.
void TestPrefsFile::splitLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(prefs::SplitPrefsLines(bytes), lines);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const prefs::PrefsLines read = prefs::ReadPrefsLines(buffer);
    QVERIFY(read.ok);
    QCOMPARE(read.lines, lines);
}

// The read reports not ok and keeps only the two lines that ended before the failure; the partly
// read third line is dropped rather than returned short.
void TestPrefsFile::readFailureKeepsWholeLines() {
    const QByteArray bytes = crlf({"AffPref :@: True", "Vol :@: 30", "Transp :@: 100"});
    // The failure comes in the middle of the third line.
    FailingDevice device(bytes, bytes.indexOf("Transp") + 4);
    const prefs::PrefsLines read = prefs::ReadPrefsLines(device);
    QVERIFY(!read.ok);
    QCOMPARE(read.lines, (QStringList{"AffPref :@: True", "Vol :@: 30"}));
}

// What lies at the file's path, and what the reader makes of it.
struct PathContent {
    // The kind picks what checkBoundedRead makes at the path, and only File uses bytes. SparseFile
    // is a 300 MB file made by resizing, and LinkToZeros is a symbolic link to a device node made
    // by device_node::makeZeros.
    enum Kind { File, Missing, Folder, Fifo, LinkToZeros, SparseFile } kind = File;
    QByteArray bytes; // File
};
Q_DECLARE_METATYPE(PathContent)

namespace {

// Both bounded-read slots add the same columns, so their rows can go to the same checkBoundedRead.
void addBoundedReadColumns() {
    QTest::addColumn<PathContent>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("lines");
}

// The row's content made at the file's path, then read.
void checkBoundedRead();

} // namespace

void TestPrefsFile::boundedRead_data() {
    addBoundedReadColumns();

    // Short lines, then one line of at least one byte that ends exactly at the cap.
    const QByteArray shortLine = "Vol :@: 30\r\n";
    // Worked example with a cap of 100 bytes: (100 - 3) / 12 = 8 short lines of 12 bytes fill 96,
    // leaving 100 - 96 - 2 = 2 bytes for the last line before its CR LF, exactly 100 in all.
    // Subtracting 3 before dividing leaves at least 3 bytes after the short lines, so the last
    // line is never empty.
    const qsizetype shortLines = (prefs::kMaxPrefsFileBytes - 3) / shortLine.size();
    const QByteArray lastLine(prefs::kMaxPrefsFileBytes - shortLines * shortLine.size() - 2, 'x');
    const QByteArray upToTheCap = shortLine.repeated(shortLines) + lastLine + "\r\n";
    const QStringList vol30 = QStringList(shortLines, QStringLiteral("Vol :@: 30"));
    // Exactly kMaxPrefsLineBytes bytes, the longest line accepted, its CR LF not counted.
    const QByteArray longest(prefs::kMaxPrefsLineBytes, 'x');

    QTest::addRow("a regular file") << PathContent{PathContent::File, crlf({"Vol :@: 30", "Aide :@: 2"})}
                                    << true << QStringList{"Vol :@: 30", "Aide :@: 2"};
    // A missing path, a folder and a FIFO all give not ok and no lines. A plain blocking open of a
    // FIFO for reading would wait for a writer that never comes, so this row hangs rather than
    // fails if the reader does not refuse it first.
    QTest::addRow("missing") << PathContent{PathContent::Missing, {}} << false << QStringList();
    QTest::addRow("a folder") << PathContent{PathContent::Folder, {}} << false << QStringList();
    QTest::addRow("a FIFO, refused without waiting")
        << PathContent{PathContent::Fifo, {}} << false << QStringList();
    // The file is all zero bytes with no line end. The expected result is not ok with no lines at
    // all, and the row name holds the reader to stopping at the cap, not at the file's size.
    QTest::addRow("300 MB, read no further than the cap")
        << PathContent{PathContent::SparseFile, {}} << false << QStringList();
    QTest::addRow("exactly the largest file") << PathContent{PathContent::File, upToTheCap} << true
                                              << vol30 + QStringList{QString::fromLatin1(lastLine)};
    // One extra LF past the cap makes the file too large: ok turns false, yet every line lying
    // wholly within the cap is still returned.
    QTest::addRow("one byte more: a read error, the lines within the cap kept")
        << PathContent{PathContent::File, upToTheCap + "\n"} << false
        << vol30 + QStringList{QString::fromLatin1(lastLine)};
    // chopped(2) removes the last CR LF, and "yy\r\n" adds four bytes, so the last line now ends
    // two bytes past the cap and is dropped, leaving only the short lines.
    QTest::addRow("a line across the cap is dropped")
        << PathContent{PathContent::File, upToTheCap.chopped(2) + "yy\r\n"} << false << vol30;
    QTest::addRow("the longest line, CR LF not counted")
        << PathContent{PathContent::File, shortLine + longest + "\r\n" + shortLine} << true
        << QStringList{"Vol :@: 30", QString::fromLatin1(longest), "Vol :@: 30"};
    // One byte more than the longest line stops the read there: only the line before it is kept,
    // and the line after it is never reached.
    QTest::addRow("a line too long: the lines before it")
        << PathContent{PathContent::File, shortLine + longest + "x\r\n" + shortLine} << false
        << QStringList{"Vol :@: 30"};
    // The same too-long line with no ending at all still fails, rather than being taken as a final
    // line.
    QTest::addRow("a last line too long, without its end")
        << PathContent{PathContent::File, shortLine + longest + "x"} << false << QStringList{"Vol :@: 30"};
}

// Needs no special rights; the device row has its own slot so it alone can be skipped.
void TestPrefsFile::boundedRead() {
    checkBoundedRead();
}

// A device of the test's own, which only the administrator can make.
void TestPrefsFile::boundedReadAtADevice_data() {
    // Its rows use the same columns and the same check as boundedRead.
    addBoundedReadColumns();
    QTest::addRow("a link to an endless device")
        << PathContent{PathContent::LinkToZeros, {}} << false << QStringList();
}

void TestPrefsFile::boundedReadAtADevice() {
    // When skipReason returns a reason, the slot is skipped with that message instead of failing.
    if (const char* why = root_only::skipReason()) QSKIP(why);
    checkBoundedRead();
}

namespace {

void checkBoundedRead() {
    QFETCH(PathContent, content);
    QFETCH(bool, ok);
    QFETCH(QStringList, lines);
    // A new temporary folder per row, removed when it goes out of scope, so no row sees another's
    // files.
    QTemporaryDir folder(platform::testing::scratchFolder() + QStringLiteral("/prefs-XXXXXX"));
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Tessarune Prefs.txt"));
    switch (content.kind) {
    case PathContent::File:
        QVERIFY(platform::testing::writeFile(path, content.bytes));
        break;
    // Nothing is made, so the path does not exist.
    case PathContent::Missing:
        break;
    case PathContent::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case PathContent::Fifo:
        // mkfifo returns 0 on success, and mode 0600 gives read and write to the owner only.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case PathContent::LinkToZeros: {
        const QString device = folder.filePath(QStringLiteral("zeros"));
        const device_node::Made made = device_node::makeZeros(device);
        // makeZeros may give a reason to skip; otherwise its error must be 0 before the link is
        // made.
        if (!made.skip.isEmpty()) QSKIP(made.skip.constData());
        QCOMPARE(made.error, 0);
        // The preferences path is a symbolic link, so the reader meets the device only by
        // following it.
        QVERIFY(QFile::link(device, path));
        break;
    }
    case PathContent::SparseFile: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize extends the empty file to 300 MB of zero bytes without the test writing that
        // data.
        QVERIFY(file.resize(300 * 1000 * 1000));
        break;
    }
    }
    // ReadPrefsFile opens the path itself, unlike ReadPrefsLines, which is given an open device.
    const prefs::PrefsLines read = prefs::ReadPrefsFile(path);
    QCOMPARE(read.ok, ok);
    // Counts are compared first, so a wrong count is reported as two numbers rather than two very
    // long lists like the cap rows make.
    QCOMPARE(read.lines.size(), lines.size());
    QCOMPARE(read.lines, lines);
}

} // namespace

void TestPrefsFile::parse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PrefsRecord>("expected");
    QTest::addRow("no line keeps the defaults") << QByteArray() << PrefsRecord{};
    // Values land in narrower fields by keeping their low bits: 300 mod 256 = 44 for Vol, -1
    // becomes 255 for Transp, and 70000 - 65536 = 4464 for TpsCalcul.
    QTest::addRow("volume keeps its low 8 bits")
        << crlf({"Vol :@: 300"}) << with([](PrefsRecord& r) { r.VolSons = 44; });
    QTest::addRow("opacity -1 is 255")
        << crlf({"Transp :@: -1"}) << with([](PrefsRecord& r) { r.Transp = 255; });
    QTest::addRow("time keeps its low 16 bits")
        << crlf({"TpsCalcul :@: 70000"}) << with([](PrefsRecord& r) { r.TpsCalcul = 4464; });
    QTest::addRow("hint level truncated")
        << crlf({"Aide :@: 3.9"}) << with([](PrefsRecord& r) { r.Aide = 3; });
    // Out-of-range levels such as 7 and -1 are refused, so the earlier value or the default stays.
    QTest::addRow("hint level out of range keeps the earlier")
        << crlf({"Aide :@: 2", "Aide :@: 7"}) << with([](PrefsRecord& r) { r.Aide = 2; });
    QTest::addRow("hint level -1 keeps the default") << crlf({"Aide :@: -1"}) << PrefsRecord{};
    // The range check comes after taking the low 16 bits: 65538 - 65536 = 2, a valid level.
    QTest::addRow("hint level checked after its low 16 bits")
        << crlf({"Aide :@: 65538"}) << with([](PrefsRecord& r) { r.Aide = 2; });
    QTest::addRow("magic key stored as read")
        << crlf({"TouchMagic :@: 5"}) << with([](PrefsRecord& r) { r.N_Magic = 5; });
    // TouchMagic keeps 16 bits as a signed value: 40000 - 65536 = -25536.
    QTest::addRow("magic key keeps its low 16 bits signed")
        << crlf({"TouchMagic :@: 40000"}) << with([](PrefsRecord& r) { r.N_Magic = -25536; });
    QTest::addRow("the later line wins")
        << crlf({"Vol :@: 10", "Vol :@: 20"}) << with([](PrefsRecord& r) { r.VolSons = 20; });
    // A number outside int32 gives no value, and that whole line is ignored, so Vol stays 10 and
    // TpsCalcul keeps its default. A value with no digits is different: it reads as 0.
    QTest::addRow("number beyond 32 bits changes nothing")
        << crlf({"Vol :@: 10", "Vol :@: 99999999999", "TpsCalcul :@: -1e300"})
        << with([](PrefsRecord& r) { r.VolSons = 10; });
    QTest::addRow("value without a number reads as 0")
        << crlf({"Vol :@: ", "TpsCalcul :@: beaucoup"}) << with([](PrefsRecord& r) {
               r.VolSons = 0;
               r.TpsCalcul = 0;
           });
    // Only True, in any case, counts as true; Vrai and an empty value both give false.
    QTest::addRow("booleans: True in any case, anything else False")
        << crlf({"AffNbDir :@: true", "OuvPart :@: Vrai", "DiagAlert :@: ", "Auto Check Update :@: TRUE"})
        << with([](PrefsRecord& r) {
               r.AffNbDir = true;
               r.SauvPart = false;
               r.DiagAlert = false;
               r.AutoCheckUpdt = true;
           });
    QTest::addRow("keys in any case") << crlf({"vol :@: 5"}) << with([](PrefsRecord& r) { r.VolSons = 5; });
    // The value is everything after the first separator, later separators included.
    QTest::addRow("only the first separator splits")
        << crlf({"Partie en cours :@: a :@: b"}) << with([](PrefsRecord& r) { r.PartieEnCours = "a :@: b"; });
    QTest::addRow("empty saved-game value")
        << crlf({"Partie en cours :@: "}) << with([](PrefsRecord& r) { r.PartieEnCours = ""; });
    // Each line either misses the exact "key :@: value" spacing or names no known key: a leading
    // blank, missing spaces, an unknown key and a lone separator are all ignored.
    QTest::addRow("malformed lines change nothing")
        << crlf({"Vol = 5", "Vol:@:5", "Vol :@:5", " Vol :@: 5", "Volume :@: 5", ":@:", ""}) << PrefsRecord{};
    // AffPref takes the last value read, while AffPrefTrueLines counts every True line, here 2 of
    // 3.
    QTest::addRow("each AffPref True counts")
        << crlf({"AffPref :@: True", "AffPref :@: False", "AffPref :@: True"}) << with([](PrefsRecord& r) {
               r.AffPref = true;
               r.AffPrefTrueLines = 2;
           });
    QTest::addRow("date-time") << crlf({"Date Launch :@: 2025-12-31 23:59:58"}) << with([](PrefsRecord& r) {
        r.DateLaunch = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58));
    });
    // A date without a time reads as the start of that day.
    QTest::addRow("date alone") << crlf({"Date Launch :@: 2025-12-31"}) << with([](PrefsRecord& r) {
        r.DateLaunch = QDate(2025, 12, 31).startOfDay();
    });
    // A 30th of February, hour 24, plain text and an empty value all fail to convert, so the first
    // valid date stays.
    QTest::addRow("dates that do not convert keep the earlier")
        << crlf({"Date Launch :@: 2025-12-31 23:59:58", "Date Launch :@: 2025-02-30 10:00:00",
                 "Date Launch :@: 2025-12-31 24:00:00", "Date Launch :@: hier", "Date Launch :@: "})
        << with([](PrefsRecord& r) { r.DateLaunch = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)); });
    // Only the first two comma-separated numbers are read, each kept to its low 16 bits, so 70000
    // becomes 4464; width and height stay 0.
    QTest::addRow("window places: left and top only, 16 bits")
        << crlf({"Fenetre Jeu :@: 12,34,9999,9999", "Fenetre Pref :@: 70000,-5"}) << with([](PrefsRecord& r) {
               r.FenetreJeu = {12, 34, 0, 0};
               r.FenetrePref = {4464, -5, 0, 0};
           });
    // A missing top reads as 0.
    QTest::addRow("window place with a missing field")
        << crlf({"Fenetre Jeu :@: 12"}) << with([](PrefsRecord& r) {
               r.FenetreJeu = {12, 0, 0, 0};
           });
    // AfficherHelpTag stays unset when no line names it and takes the parsed boolean otherwise.
    QTest::addRow("hidden help-tag key")
        << crlf({"Afficher HelpTag :@: False"}) << with([](PrefsRecord& r) { r.AfficherHelpTag = false; });
    QTest::addRow("hidden help-tag key: any case, the last line wins")
        << crlf({"Afficher HelpTag :@: False", "afficher helptag :@: TRUE"})
        << with([](PrefsRecord& r) { r.AfficherHelpTag = true; });
    QTest::addRow("hidden help-tag key without a value is False")
        << crlf({"Afficher HelpTag :@: "}) << with([](PrefsRecord& r) { r.AfficherHelpTag = false; });
    // 3000000000 is beyond int32, so the whole line is ignored and the earlier 5,30 remains; even
    // the valid left of 5 is not taken from it.
    QTest::addRow("window place beyond 32 bits changes nothing")
        << crlf({"Fenetre Jeu :@: 5,30", "Fenetre Jeu :@: 5,3000000000"}) << with([](PrefsRecord& r) {
               r.FenetreJeu = {5, 30, 0, 0};
           });
}

void TestPrefsFile::parse() {
    QFETCH(QByteArray, bytes);
    QFETCH(PrefsRecord, expected);
    // The bytes go through SplitPrefsLines first, so these rows also rely on its line rules.
    QCOMPARE(describe(prefs::ParsePrefs(prefs::SplitPrefsLines(bytes))), describe(expected));
}

// PrefsText must equal golden_prefs.txt byte for byte, line ends and text encoding included;
// TESSARUNE_PREFS_TEST_DATA is a string macro naming the data folder.
void TestPrefsFile::writtenFileMatchesGolden() {
    QFile golden(QStringLiteral(TESSARUNE_PREFS_TEST_DATA "/golden_prefs.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(prefs::PrefsText(typicalRecord()), golden.readAll());
}

void TestPrefsFile::roundTrip_data() {
    QTest::addColumn<PrefsRecord>("record");
    QTest::addRow("typical") << typicalRecord();
    QTest::addRow("defaults, no date, no saved game") << PrefsRecord{};
    // These are the ends of each field's range as the parse rows show them: 16-bit TpsCalcul,
    // signed 16-bit N_Magic and window places, and 8-bit VolSons. The saved game holds a separator
    // and a comma and must come back whole.
    QTest::addRow("extremes") << with([](PrefsRecord& r) {
        r.DateLaunch = QDateTime(QDate(1999, 1, 1), QTime(0, 0, 0));
        r.TpsCalcul = 65535;
        r.VolSons = 255;
        r.Transp = 0;
        r.Aide = 0;
        r.N_Magic = -32768;
        r.FenetreJeu = {-32768, 32767, 0, 0};
        r.FenetrePref = {-1, -1, 236, 285};
        r.PartieEnCours = QStringLiteral("/\\tmp\\a :@: b,c\\d.tessarune");
    });
    // AfficherHelpTag is never written, so it comes back unset; asReadBack clears it before the
    // comparison.
    QTest::addRow("hidden help-tag value left out")
        << with([](PrefsRecord& r) { r.AfficherHelpTag = false; });
}

void TestPrefsFile::roundTrip() {
    QFETCH(PrefsRecord, record);
    const PrefsRecord back = prefs::ParsePrefs(prefs::SplitPrefsLines(prefs::PrefsText(record)));
    // describe gives a readable failure; the == check below also covers what describe leaves out,
    // such as window widths and heights.
    QCOMPARE(describe(back), describe(asReadBack(record)));
    QVERIFY(back == asReadBack(record));
}

void TestPrefsFile::lineBreakInSavedGameTextIsNotWritten() {
    PrefsRecord record;
    // A saved-game text with CR LF pairs inside it, which, written as is, would add Aide and Vol
    // lines of its own.
    record.PartieEnCours = QStringLiteral("/\\tmp\\x\r\nAide :@: 3\r\nVol :@: 0.tessarune");
    const QByteArray text = prefs::PrefsText(record);
    // The text has 15 line ends in all, so the value's two embedded pairs added none, and the
    // saved game is written with an empty value.
    QCOMPARE(text.count("\r\n"), 15);
    QVERIFY(text.contains("\r\nPartie en cours :@: \r\n"));
    // Reading back shows that no injected line got in: Aide and VolSons keep their defaults.
    const PrefsRecord back = prefs::ParsePrefs(prefs::SplitPrefsLines(text));
    QCOMPARE(back.Aide, PrefsRecord{}.Aide);
    QCOMPARE(back.VolSons, PrefsRecord{}.VolSons);
}

void TestPrefsFile::eachSettingCrossesTheFile_data() {
    QTest::addColumn<SettingsChange>("change"); // one setting away from its default
    QTest::addRow("nothing changed") << SettingsChange([](Settings&) {});
    QTest::addRow("donation") << SettingsChange([](Settings& s) { s.DejaDonne = true; });
    QTest::addRow("daily update check") << SettingsChange([](Settings& s) { s.AutoCheckUpdt = true; });
    // applicationFilePath names a file that exists while the test runs.
    QTest::addRow("saved game") << SettingsChange(
        [](Settings& s) { s.FichPartie = Fncts::FileItem(QCoreApplication::applicationFilePath()); });
    QTest::addRow("search time") << SettingsChange([](Settings& s) { s.TpsCalcul = 250; });
    QTest::addRow("exit counts") << SettingsChange([](Settings& s) { s.AffNbDir = true; });
    QTest::addRow("volume") << SettingsChange([](Settings& s) { s.VolSons = 17; });
    QTest::addRow("opacity") << SettingsChange([](Settings& s) { s.Transp = 127; });
    QTest::addRow("hint level") << SettingsChange([](Settings& s) { s.Aide = 3; });
    QTest::addRow("auto-save off") << SettingsChange([](Settings& s) { s.SauvPart = false; });
    QTest::addRow("alerts off") << SettingsChange([](Settings& s) { s.DiagAlert = false; });
    QTest::addRow("magic key") << SettingsChange([](Settings& s) { s.N_Magic = 2; });
}

// A setting written by one run is the setting the next run reads, and no other: one changed at a
// time, so a key that wrote or read another key's setting shows.
void TestPrefsFile::eachSettingCrossesTheFile() {
    QFETCH(SettingsChange, change);
    const QDateTime today(QDate(2026, 5, 1), QTime(8, 0, 0));
    Settings written;
    written.DateDuJour = today;
    prefs::ApplyDefaults(written);
    // The previous launch is set 30 days back, so it differs from today, which is the value the
    // file must carry as its launch date.
    written.DateDerLaunch = today.addDays(-30);
    change(written);
    const QByteArray file = prefs::PrefsText(prefs::RecordOfSettings(written));

    Settings read;
    // The reading run starts a day later, as the next run would, so its previous launch must
    // become today.
    read.DateDuJour = today.addDays(1);
    prefs::ApplyDefaults(read);
    // The parsed record is stored over the reading run's defaults, so only what crossed the file
    // can differ from them.
    prefs::StoreRecord(prefs::ParsePrefs(prefs::SplitPrefsLines(file)), read);
    // This run's launch is the next run's previous launch.
    SettingsView expected = viewOf(written);
    expected.DateDerLaunch = today;
    // Both sides go through viewOf and describe, so a failure names the setting that did not
    // cross.
    QCOMPARE(describe(viewOf(read)), describe(expected));
}

void TestPrefsFile::placement_data() {
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("display");
    QTest::addColumn<std::optional<QPoint>>("fallback");
    QTest::addColumn<QPoint>("expected");
    const QRect display(0, 0, 800, 600);
    const QSize main(371, 410);
    // An empty fallback means a refused place is centred.
    const std::optional<QPoint> centred;
    const std::optional<QPoint> prefsFallback = prefs::kPrefsWindowFallback;
    // Worked centring of 371 by 410 on 800 by 600: (800 - 371) / 2 = 214.5 truncates to 214, and
    // (600 - 410) / 2 = 95. A saved place of -1,-1 is refused.
    QTest::addRow("no saved place: centred")
        << QPoint(-1, -1) << main << display << centred << QPoint(214, 95);
    // A top of 19 is refused while 20 is kept; the display-offset rows show this limit is 20 below
    // the display's top edge.
    QTest::addRow("top 19: centred") << QPoint(10, 19) << main << display << centred << QPoint(214, 95);
    QTest::addRow("left 0, top 20: kept") << QPoint(0, 20) << main << display << centred << QPoint(0, 20);
    // 429 + 371 = 800 puts the right edge exactly on the display's, which is kept; 430 overshoots
    // by one pixel and is centred.
    QTest::addRow("right edge on the display's: kept")
        << QPoint(429, 100) << main << display << centred << QPoint(429, 100);
    QTest::addRow("one pixel more: centred")
        << QPoint(430, 100) << main << display << centred << QPoint(214, 95);
    // Likewise for the bottom: 190 + 410 = 600 is kept, and 191 is centred.
    QTest::addRow("bottom edge on the display's: kept")
        << QPoint(5, 190) << main << display << centred << QPoint(5, 190);
    QTest::addRow("one pixel lower: centred")
        << QPoint(5, 191) << main << display << centred << QPoint(214, 95);
    // A place outside this display is centred on it.
    QTest::addRow("on a second display: centred")
        << QPoint(900, 100) << main << display << centred << QPoint(214, 95);
    // With a fallback given, a refused place uses it instead of centring; kPrefsWindowFallback
    // lands at 20,60 on a display at the origin.
    QTest::addRow("preferences window without a place")
        << QPoint(-1, -1) << QSize(236, 285) << display << prefsFallback << QPoint(20, 60);
    // 564 + 236 = 800 and 315 + 285 = 600 put the far corner on the display's edges, so the place
    // is kept.
    QTest::addRow("preferences window kept")
        << QPoint(564, 315) << QSize(236, 285) << display << prefsFallback << QPoint(564, 315);
    // (300 - 371) / 2 = -35.5 truncates to -35 and (300 - 410) / 2 = -55, so a window larger than
    // the display gets a negative place.
    QTest::addRow("window larger than the display: centred, truncated toward zero")
        << QPoint(0, 20) << main << QRect(0, 0, 300, 300) << centred << QPoint(-35, -55);
    // The limits move with the display: left 100 is its left edge, and top 70 is its top of 50
    // plus 20.
    QTest::addRow("display away from the origin: kept")
        << QPoint(100, 70) << main << QRect(100, 50, 800, 600) << centred << QPoint(100, 70);
    // Left 99 lies one pixel off the display, so the window is centred: 100 + 214 = 314 and 50 +
    // 95 = 145.
    QTest::addRow("display away from the origin: centred")
        << QPoint(99, 70) << main << QRect(100, 50, 800, 600) << centred << QPoint(314, 145);
    // The fallback is offset from the display's corner: 100 + 20 = 120 and 50 + 60 = 110.
    QTest::addRow("display away from the origin: fallback")
        << QPoint(99, 70) << main << QRect(100, 50, 800, 600) << prefsFallback << QPoint(120, 110);
}

void TestPrefsFile::placement() {
    QFETCH(QPoint, saved);
    QFETCH(QSize, size);
    QFETCH(QRect, display);
    QFETCH(std::optional<QPoint>, fallback);
    QFETCH(QPoint, expected);
    QCOMPARE(prefs::PlaceWindow(saved, size, display, fallback), expected);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, as nothing here shows a widget.
QTEST_GUILESS_MAIN(TestPrefsFile)
#include "tst_prefs_file.moc"
