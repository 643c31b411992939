// The saved-game file: every fixture accepted or refused for the rule it was made for, the state derived
// from an accepted one, the writer giving a canonical file back byte for byte, the file operations, and
// the file type declared once.
#include "engine/engine.h"
#include "platform/testing/test_services.h"
#include "saved_games/file_types.h"
#include "saved_games/saved_game_file.h"
#include "tests/doubles/device_node.h"
#include "tests/doubles/root_only.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

using savedgames::ReadError;

// Registers ReadError with Qt's metatype system, which QTest::addColumn<ReadError> and QFETCH need
// before a data column can hold it.
Q_DECLARE_METATYPE(ReadError)

namespace {

using platform::testing::fileContents;
using platform::testing::writeFile;

// Turns a bare fixture name into its path, e.g. "empty_star10" becomes the fixtures folder plus
// "/empty_star10.tessarune"; the folder macro is joined to "/" as adjacent string literals, so it
// must expand to a literal.
QString fixture(const QString& name) {
    return QStringLiteral(TESSARUNE_FIXTURES_DIR "/") + name + QStringLiteral(".tessarune");
}

// Runs the solver until it has taken a given number of steps, then stops it like the Escape key.
class StoppingHost final : public engine::EngineHost {
public:
    // The control is held by reference and must outlive the host; steps must be positive, since a
    // start of 0 counts down past zero and never stops the search.
    StoppingHost(engine::SearchControl& control, int steps) : control_(control), steps_(steps) {}
    // The time, display, sleep, count and chime callbacks do nothing, so the search never waits on
    // them.
    std::int64_t ticks() override { return 0; }
    void showPosition(int) override {}
    void sleepMs(int) override {}
    void solutionCountChanged(std::string) override {}
    void playChime(bool) override {}
    // Reports are kept rather than shown, so a test can assert afterwards that the search raised
    // none.
    void internalError(std::string report) override { errors.push_back(std::move(report)); }
    // Each call counts one step; on the call that brings the count to zero the search flag is
    // cleared, e.g. a start of 20000 stops it on the 20000th call, and later calls only drive the
    // count negative.
    unsigned modifierKeys() override {
        if (--steps_ == 0) control_.RechEnCours = false;
        return 0;
    }
    // The remaining settings return fixed values, so every run of the search sees the same
    // options.
    bool rightClickFlag() override { return false; }
    int magicKeySetting() override { return 1; }
    int tpsCalcul() override { return 60; }
    int aide() override { return 0; }

    // Filled only by internalError, in the order the reports arrive.
    std::vector<std::string> errors;

private:
    engine::SearchControl& control_;
    int steps_;
};

} // namespace

class TestSavedGameFile : public QObject {
    Q_OBJECT
private slots:
    void acceptedFixtures_data();
    void acceptedFixtures();
    void refusedFixtures_data();
    void refusedFixtures();
    void resumePointLeadingNowhere_data();
    void resumePointLeadingNowhere();
    void canonicalIntegers_data();
    void canonicalIntegers();
    void boundedRead_data();
    void boundedRead();
    void boundedReadAtADevice_data();
    void boundedReadAtADevice();
    void gameWithoutModeIsWrittenAs4();
    void fileTypeDeclaredOnce();
    void replaceCheck_data();
    void replaceCheck();

private:
    // Both bounded-read data functions share these two columns, so one checkBoundedRead serves
    // both tests.
    static void addBoundedReadColumns();
    void checkBoundedRead();

    // One scratch folder for the whole test object; QTemporaryDir replaces XXXXXX with a unique
    // name and removes the folder with the object, so rows and slots share it.
    QTemporaryDir scratch_{platform::testing::scratchFolder() + QStringLiteral("/file-XXXXXX")};
};

void TestSavedGameFile::acceptedFixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("cl");
    QTest::addColumn<int>("cc");
    QTest::addColumn<unsigned>("colour");
    QTest::addColumn<int>("caseDepart");
    QTest::addColumn<unsigned>("nbSol");
    QTest::addColumn<bool>("canonical"); // written back byte for byte

    // Most rows expect a free head; only the complete and blocked boards expect another colour.
    const unsigned free = engine::kHeadFree;
    // An empty board holds no numbers, and its head reads back as -20, -20.
    QTest::newRow("empty board") << "empty_star10" << 0 << 0 << -20 << -20 << free << 15 << 0U << true;
    QTest::newRow("partial star 10x10") << "partial_star10" << 0 << 12 << 0 << 5 << free << 15 << 0U << true;
    QTest::newRow("complete knight 6x6")
        << "complete_knight6" << 3 << 36 << 1 << 4 << unsigned{engine::kHeadComplete} << 15 << 0U << true;
    QTest::newRow("blocked star 6x6")
        << "blocked_star6" << 1 << 6 << 5 << 0 << unsigned{engine::kHeadBlocked} << 15 << 0U << true;
    QTest::newRow("suspended whole-board search")
        << "suspended_search" << 3 << 8 << 0 << 1 << free << 2 << 1234567U << true;
    QTest::newRow("resume point off the board")
        << "suspended_resume_off_board" << 3 << 8 << 0 << 1 << free << 2 << 5U << true;
    // Not canonical: the writer ends lines with CRLF and writes no byte-order mark, so these files
    // are accepted but not reproduced byte for byte; the reparse check still applies.
    QTest::newRow("LF line ends") << "partial_star10_lf" << 0 << 12 << 0 << 5 << free << 15 << 0U << false;
    QTest::newRow("byte-order mark") << "partial_star10_bom" << 0 << 12 << 0 << 5 << free << 15 << 0U
                                     << false;
    QTest::newRow("stray FF byte in 1, FF, 2 reads 12")
        << "stray_ff_byte" << 3 << 8 << 0 << 1 << free << 2 << 12U << false;
    QTest::newRow("lines after the end ignored")
        << "lines_after_the_end" << 0 << 0 << -20 << -20 << free << 15 << 0U << false;
    QTest::newRow("text after the row end and a TAB ignored")
        << "text_after_row_end" << 0 << 12 << 0 << 5 << free << 15 << 0U << false;
    // 2^32 is 4294967296; cut to its low 32 bits it is 0, hence the expected count 0U.
    QTest::newRow("count 2^32 keeps its low 32 bits")
        << "nbsol_2_pow_32" << 3 << 8 << 0 << 1 << free << 2 << 0U << false;
    QTest::newRow("no line end after @@@")
        << "no_final_line_end" << 1 << 0 << -20 << -20 << free << 15 << 0U << false;
}

// The mode is switched before Restore is called, both must succeed, and then every derived value
// is checked against the row.
void TestSavedGameFile::acceptedFixtures() {
    QFETCH(QString, file);
    QFETCH(int, mode);
    QFETCH(int, nombre);
    QFETCH(int, cl);
    QFETCH(int, cc);
    QFETCH(unsigned, colour);
    QFETCH(int, caseDepart);
    QFETCH(unsigned, nbSol);
    QFETCH(bool, canonical);

    const savedgames::ReadOutcome read = savedgames::ReadSavedGameFile(fixture(file));
    QCOMPARE(read.error, ReadError::None);
    QVERIFY(read.game);
    engine::Engine game;
    QVERIFY(game.ChgtModeJeu(read.game->mode));
    QVERIFY(game.Restore(*read.game));
    QCOMPARE(game.Mode(), mode);
    QCOMPARE(game.Nombre(), nombre);
    QCOMPARE(game.CL(), cl);
    QCOMPARE(game.CC(), cc);
    QCOMPARE(game.CoulCase(), colour);
    QCOMPARE(game.CaseDepart(), caseDepart);
    QCOMPARE(game.NbSol(), nbSol);
    // A 6x6 game is written with all 100 cells, the rows and columns beyond the board holding 0.
    for (int r = game.MaxLC() + 1; r < engine::kStoredSide; ++r) {
        for (int c = 0; c < engine::kStoredSide; ++c) QCOMPARE(game.Carre(r, c), 0);
    }

    // 15 line ends means 15 lines; a file of fourteen is refused as MissingLine below.
    const QByteArray written = savedgames::SavedGameText(game.Sauvegarde());
    QCOMPARE(written.count("\r\n"), 15);
    QVERIFY(written.endsWith("@@@\r\n"));
    if (canonical) QCOMPARE(written, fileContents(fixture(file)));
    // For every row, canonical or not, reparsing the written text gives back the same game as the
    // fixture.
    QCOMPARE(savedgames::ParseSavedGame(written).game, read.game);
}

void TestSavedGameFile::refusedFixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<ReadError>("error");

    // Each fixture fails at the first rule it breaks, e.g. bare CR line ends leave no line break
    // before the mode is read, so they fail as Mode, and a chain of 100 values fails as Direction.
    const std::pair<const char*, ReadError> rows[] = {
        {"bad_empty_file", ReadError::MissingLine},
        {"bad_fourteen_lines", ReadError::MissingLine},
        {"bad_mode_4", ReadError::Mode},
        {"bad_mode_minus_1", ReadError::Mode},
        {"bad_mode_00", ReadError::Mode},
        {"bad_cr_line_ends", ReadError::Mode},
        {"bad_value_37_in_6x6", ReadError::BoardValue},
        {"bad_value_101_in_10x10", ReadError::BoardValue},
        {"bad_field_leading_zero", ReadError::BoardValue},
        {"bad_field_plus_sign", ReadError::BoardValue},
        {"bad_field_minus_zero", ReadError::BoardValue},
        {"bad_field_leading_blank", ReadError::BoardValue},
        {"bad_field_decimal", ReadError::BoardValue},
        {"bad_field_trailing_letter", ReadError::BoardValue},
        {"bad_field_empty_field", ReadError::BoardValue},
        {"bad_field_negative", ReadError::BoardValue},
        {"bad_row_nine_values", ReadError::BoardValue},
        {"bad_row_hash_end", ReadError::RowEnd},
        {"bad_row_end_with_text", ReadError::RowEnd},
        {"bad_row_without_end", ReadError::RowEnd},
        {"bad_direction_8", ReadError::Direction},
        {"bad_direction_minus_2", ReadError::Direction},
        {"bad_chain_100_values", ReadError::Direction},
        {"bad_chain_hash_end", ReadError::ChainEnd},
        {"bad_start_cell_16", ReadError::CaseDepart},
        {"bad_start_cell_minus_1", ReadError::CaseDepart},
        {"bad_nbsol_negative", ReadError::NbSol},
        {"bad_nbsol_leading_zero", ReadError::NbSol},
        {"bad_nbsol_beyond_64_bits", ReadError::NbSol},
        {"bad_end_marker_at_at", ReadError::EndMarker},
        {"bad_chain_holds_minus_1", ReadError::Inconsistent},
        {"bad_two_cells_hold_4", ReadError::Inconsistent},
        {"bad_number_7_missing", ReadError::Inconsistent},
        {"bad_cell_outside_the_chain", ReadError::Inconsistent},
        {"bad_number_beyond_the_6x6_board", ReadError::Inconsistent},
    };
    // The fixture name doubles as the row tag.
    for (const auto& [file, error] : rows) QTest::newRow(file) << QString::fromLatin1(file) << error;
}

// Besides the error and the absent game, the file's bytes are compared before and after, so a
// refused read leaves the file untouched.
void TestSavedGameFile::refusedFixtures() {
    QFETCH(QString, file);
    QFETCH(ReadError, error);
    const QByteArray before = fileContents(fixture(file));
    const savedgames::ReadOutcome read = savedgames::ReadSavedGameFile(fixture(file));
    QCOMPARE(read.error, error);
    QVERIFY(!read.game);
    QCOMPARE(fileContents(fixture(file)), before);
}

void TestSavedGameFile::resumePointLeadingNowhere_data() {
    QTest::addColumn<int>(
        "resume"); // DirNbre(Nombre) from the head (0, 1) of the suspended knight 6x6 search

    // The rows hold 4 for a step off the board and 0 for a step onto a filled cell.
    QTest::newRow("off the board") << 4;
    QTest::newRow("onto a filled cell") << 0;
}

// A suspended whole-board search resumed from a file whose resume point leads nowhere goes on from the
// next usable direction and never writes beyond the active board.
void TestSavedGameFile::resumePointLeadingNowhere() {
    QFETCH(int, resume);
    const savedgames::ReadOutcome read = savedgames::ReadSavedGameFile(fixture("suspended_resume_off_board"));
    QVERIFY(read.game);
    engine::SavedGame saved = *read.game;
    // Index 8 because the fixture's Nombre is 8, as its accepted row shows.
    saved.dirNbre[8] = static_cast<std::int16_t>(resume);
    engine::Engine game;
    game.ChgtModeJeu(saved.mode);
    QVERIFY(game.Restore(saved));

    engine::SearchControl control;
    control.RechEnCours = true;
    // The search is stopped after 20000 modifierKeys calls.
    StoppingHost host(control, 20000);
    // Called directly, so the search runs on the test's own thread and returns once the host has
    // cleared RechEnCours.
    game.ThreadAutoCherch_Run(control, host);
    QVERIFY(host.errors.empty());
    // A positive step count shows the search went on from the bad resume point instead of stopping
    // at once.
    QVERIFY(game.StepCount() > 0);
    QVERIFY(engine::Engine::IsConsistent(game.Sauvegarde()));
    // Every stored cell outside the active board must still hold 0 after the search.
    for (int r = 0; r < engine::kStoredSide; ++r) {
        for (int c = 0; c < engine::kStoredSide; ++c) {
            if (!game.OnBoard(r, c)) QCOMPARE(game.Carre(r, c), 0);
        }
    }
}

// A canonical integer has no sign other than a leading minus, no leading zero, no "-0", no blanks
// and no other bases or forms, and fits in 64 bits.
void TestSavedGameFile::canonicalIntegers_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("value");

    QTest::newRow("7") << QByteArray("7") << true << qint64{7};
    QTest::newRow("-1") << QByteArray("-1") << true << qint64{-1};
    QTest::newRow("0") << QByteArray("0") << true << qint64{0};
    QTest::newRow("largest 64-bit") << QByteArray("9223372036854775807") << true
                                    << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest 64-bit") << QByteArray("-9223372036854775808") << true
                                     << std::numeric_limits<qint64>::min();
    // The last two lie one past the 64-bit maximum and one below the minimum.
    for (const char* bad : {"07", "+7", "-0", "-07", "7.0", "7a", " 7", "7 ", "", "-", "--1", "0x7", "1e3",
                            "9223372036854775808", "-9223372036854775809"}) {
        // The value column is unused for refused rows, so it holds 0.
        QTest::addRow("refused \"%s\"", bad) << QByteArray(bad) << false << qint64{0};
    }
}

void TestSavedGameFile::canonicalIntegers() {
    QFETCH(QByteArray, field);
    QFETCH(bool, accepted);
    QFETCH(qint64, value);
    // The view carries the array's size, so an empty field is passed as length 0.
    const auto read = savedgames::CanonicalInteger(std::string_view(field.constData(), field.size()));
    QCOMPARE(read.has_value(), accepted);
    if (accepted) QCOMPARE(*read, value);
}

void TestSavedGameFile::addBoundedReadColumns() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<ReadError>("error");
}

void TestSavedGameFile::boundedRead_data() {
    addBoundedReadColumns();
    // Nothing is made for "missing"; the remove in checkBoundedRead leaves that path empty.
    QTest::newRow("missing file") << "missing" << ReadError::Unreadable;
    QTest::newRow("folder") << "folder" << ReadError::Unreadable;
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that waited
    // would hang here.
    QTest::newRow("FIFO, refused without waiting") << "fifo" << ReadError::Unreadable;
    QTest::newRow("a line of 64 KiB + 1 bytes") << "long line" << ReadError::LineTooLong;
    // A line of exactly kMaxLineBytes passes the length limit, and its run of zeros is then
    // refused as a mode.
    QTest::newRow("a line of 64 KiB, then the rest") << "longest line" << ReadError::Mode;
    // Four MiB of 'x' with no line end follow a valid file; the read stops at @@@ and succeeds.
    QTest::newRow("megabytes after @@@ never read") << "huge tail" << ReadError::None;
}

void TestSavedGameFile::boundedRead() {
    checkBoundedRead();
}

// A device of the test's own, which only the administrator can make.
void TestSavedGameFile::boundedReadAtADevice_data() {
    addBoundedReadColumns();
    QTest::newRow("device") << "device" << ReadError::Unreadable;
}

void TestSavedGameFile::boundedReadAtADevice() {
    // skipReason returns null only when the test may run; otherwise the row is skipped with its
    // text.
    if (const char* why = root_only::skipReason()) QSKIP(why);
    checkBoundedRead();
}

// The row's "what" made at its path, then read as a saved game.
void TestSavedGameFile::checkBoundedRead() {
    QFETCH(QString, what);
    QFETCH(ReadError, error);
    QVERIFY(scratch_.isValid());
    const QString path = scratch_.filePath(what);
    // Clears an earlier file at this path in the shared scratch folder; the folder row is made
    // with mkpath.
    QFile::remove(path);
    // The empty-board fixture is the valid body that the long-line and huge-tail cases surround.
    const QByteArray valid = fileContents(fixture("empty_star10"));
    if (what == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (what == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (what == "long line") {
        // The line of zeros comes first, so the very first line breaks the limit.
        QVERIFY(writeFile(path, QByteArray(savedgames::kMaxLineBytes + 1, '0') + "\r\n" + valid));
    } else if (what == "longest line") {
        QVERIFY(writeFile(path, QByteArray(savedgames::kMaxLineBytes, '0') + "\r\n" + valid));
    } else if (what == "huge tail") {
        QVERIFY(writeFile(path, valid + QByteArray(4 * 1024 * 1024, 'x')));
    } else if (what == "device") {
        const device_node::Made made = device_node::makeZeros(path);
        // The device helper can ask for a skip; otherwise making the node must report error 0.
        if (!made.skip.isEmpty()) QSKIP(made.skip.constData());
        QCOMPARE(made.error, 0);
    }
    QCOMPARE(savedgames::ReadSavedGameFile(path).error, error);
}

void TestSavedGameFile::fileTypeDeclaredOnce() {
    // The list must be empty before the first Initialize; a second call must not add the type
    // again.
    QVERIFY(FileTypes::pAllFileTypes().empty());
    FileTypes::Initialize();
    FileTypes::Initialize();
    QCOMPARE(FileTypes::pAllFileTypes().size(), std::size_t{1});
    const FileTypes::FileType& declared = FileTypes::pAllFileTypes().front();
    QCOMPARE(declared.name, QStringLiteral("Doc Tessarune"));
    QCOMPARE(declared.extensions, QStringLiteral(".tessarune"));
    QCOMPARE(declared.creatorCode, QStringLiteral("Ts10"));
}

// A default Engine has no mode, and its text begins with "4", which the parser refuses as Mode,
// just like the bad_mode_4 fixture.
void TestSavedGameFile::gameWithoutModeIsWrittenAs4() {
    engine::Engine game;
    const QByteArray text = savedgames::SavedGameText(game.Sauvegarde());
    QVERIFY(text.startsWith("4\r\n"));
    QCOMPARE(savedgames::ParseSavedGame(text).error, ReadError::Mode);
}

void TestSavedGameFile::replaceCheck_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("replaceable");

    QTest::newRow("nothing there yet") << "new.tessarune" << true;
    QTest::newRow("a file") << "old.tessarune" << true;
    QTest::newRow("a folder") << "folder.tessarune" << false;
    QTest::newRow("a link to a folder") << "link.tessarune" << false;
}

// Each row gets a fresh subfolder holding a file, a folder and a symbolic link to that folder; the
// link counts as a folder, so it is not replaceable.
void TestSavedGameFile::replaceCheck() {
    QFETCH(QString, target);
    QFETCH(bool, replaceable);
    QTemporaryDir place(scratch_.filePath("replace-XXXXXX"));
    QVERIFY(place.isValid());
    QVERIFY(writeFile(place.filePath("old.tessarune"), "old game"));
    QVERIFY(QDir(place.path()).mkpath("folder.tessarune"));
    QVERIFY(QFile::link(place.filePath("folder.tessarune"), place.filePath("link.tessarune")));
    QCOMPARE(savedgames::CanReplace(place.filePath(target)), replaceable);
}

// Runs the tests with a QCoreApplication and no GUI; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSavedGameFile)
#include "tst_saved_game_file.moc"
