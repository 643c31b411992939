// The preferences reader and writer on the settings record and the two windows: a table of small
// preferences files (settings, load code, start-up reports, window places), the close-then-start
// round trip, the saved-game file, and a failed write that leaves the old file whole.
#include "failing_device.h"
#include "platform/testing/test_services.h"
#include "preferences/preferences.h"
#include "preferences/prefs_reader.h"
#include "preferences/prefs_record.h"
#include "preferences/radio_group.h"
#include "settings_view.h"
#include "tests/doubles/device_node.h"
#include "tests/doubles/root_only.h"
#include "tests/utilities/file_size_limit.h"
#include "utilities/module_values.h"
#include "utilities/path_text.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <sys/stat.h>

using platform::testing::TestServices;
using prefs::Preferences;

// Lets SettingsView be carried in a QTest data column.
Q_DECLARE_METATYPE(SettingsView)

namespace {

const QDateTime kToday(QDate(2026, 5, 1), QTime(8, 0, 0));
// (800 − 371) / 2 = 214.5, kept as 214, and (800 − 410) / 2 = 195.
const QPoint kCentred(214, 195); // a 371 × 410 window on the 800 × 800 offscreen display
// Where the preferences window is put when the file gives no place for it, or one the reader does
// not take, as the out-of-range row's 10,10 shows.
const QPoint kPrefsFallback(20, 60);
// No file at all, or something other than a file where the file should be.
const QByteArray kNoFile;
// The failAfter column: this value lets the reader open the real file itself, while 0 or more
// hands it a FailingDevice that fails after that many bytes.
constexpr int kReadItself = -1;
constexpr int kFolderInstead = -2;
// A named pipe with no writer stands where the file should be.
constexpr int kFifoInstead = -3;
constexpr int kLinkToDeviceInstead = -4; // a link to a device of the test's own

// Lines end in CRLF, as the written file is checked to have further down.
QByteArray crlf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Every stored key in one file, with only AffPref varying between rows; %GAME% is swapped for the
// real saved-game path in checkReading.
QByteArray typical(const QByteArray& affPref) {
    return crlf({"Date Launch :@: 2026-03-14 09:26:53", "Deja Envoye Don 02 :@: True",
                 "Auto Check Update :@: True", "Partie en cours :@: %GAME%", "AffPref :@: " + affPref,
                 "TpsCalcul :@: 90", "AffNbDir :@: True", "Vol :@: 35", "Transp :@: 200", "Aide :@: 3",
                 "OuvPart :@: False", "DiagAlert :@: False", "TouchMagic :@: 2",
                 "Fenetre Jeu :@: 100,50,371,410", "Fenetre Pref :@: 500,300,236,285"});
}

// The record typical() should leave behind; FichPartie stays "%GAME%" here until checkReading puts
// gamePath_ in its place.
SettingsView typicalSettings() {
    return defaultsWith(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)), [](SettingsView& v) {
        v.DejaDonne = true;
        v.AutoCheckUpdt = true;
        v.FichPartie = "%GAME%";
        v.TpsCalcul = 90;
        v.AffNbDir = true;
        v.VolSons = 35;
        v.Transp = 200;
        v.Aide = 3;
        v.SauvPart = false;
        v.DiagAlert = false;
        v.N_Magic = 2;
    });
}

// The text an internal-error dialog shows, with the detail on its second line.
QString report(const QString& detail) {
    return QStringLiteral("Error ! Please contact the authors.\n") + detail;
}
const QString kReadReport = report("PrefsCharger, problem while reading file!");

} // namespace

// Each test gets new doubles, a new data folder that DossierPref points to, and a fresh settings
// record, main window and Preferences, all from init.
class TestPrefsCharger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reading_data();
    void reading();
    void readingAtADevice_data();
    void readingAtADevice();
    void helpTagAndOpenWindows_data();
    void helpTagAndOpenWindows();
    void closeThenStart_data();
    void closeThenStart();
    void missingSavedGameIsWrittenEmpty();
    void failedWriteKeepsTheOldFile();
    void noDataFolderWritesNothing();
    void mainWindowSizedByItsLayoutIsCentred();

private:
    static void addReadingColumns();
    void checkReading();
    QString prefsPath() const { return dataDir_->path() + QStringLiteral("/Tessarune Prefs.txt"); }
    QByteArray readPrefsFile() const;
    QStringList reportsShown() const {
        const auto texts = doubles_->dialogs.plainTexts();
        return QStringList(texts.begin(), texts.end());
    }
    // A settings record as the main window has it when it calls the reader.
    void freshRun();

    // Lives for the whole test case, so the saved game that initTestCase makes exists in every
    // test.
    QTemporaryDir gamesDir_{platform::testing::scratchFolder() + QStringLiteral("/games-XXXXXX")};
    QString gamePath_;
    std::unique_ptr<TestServices> doubles_;
    std::unique_ptr<QTemporaryDir> dataDir_;
    std::unique_ptr<Settings> app_;
    std::unique_ptr<QWidget> winMain_;
    std::unique_ptr<Preferences> prefs_;
};

void TestPrefsCharger::initTestCase() {
    // kCentred and all window places assume an 800 × 800 primary screen, so another screen fails
    // here before any row runs.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    QVERIFY(gamesDir_.isValid());
    // The accented name makes the path go through UTF-8 on its way into the file and back.
    gamePath_ = gamesDir_.filePath(QStringLiteral("Partie été.tessarune"));
    QFile game(gamePath_);
    // Opening for writing creates the empty file, so the saved game exists when the reader checks
    // for it.
    QVERIFY(game.open(QIODevice::WriteOnly));
}

void TestPrefsCharger::init() {
    // One set of doubles at a time: a scope puts back the set that was there when it began.
    doubles_.reset();
    doubles_ = std::make_unique<TestServices>();
    dataDir_ =
        std::make_unique<QTemporaryDir>(platform::testing::scratchFolder() + QStringLiteral("/data-XXXXXX"));
    QVERIFY(dataDir_->isValid());
    // Module-wide values are reset before DossierPref is set, so nothing an earlier test left can
    // leak into this one.
    Fncts::ResetModuleValues();
    Fncts::DossierPref = Fncts::FileItem(dataDir_->path());
    freshRun();
}

void TestPrefsCharger::freshRun() {
    // Preferences goes first, so it never outlives the record and the window it was built over.
    prefs_.reset();
    winMain_ = std::make_unique<QWidget>();
    // Fixed at 371 × 410, the size that kCentred is worked out from.
    winMain_->setFixedSize(371, 410);
    app_ = std::make_unique<Settings>();
    // A file without a launch date leaves this day as the launch date, which is why rows expect
    // defaultsWith(kToday).
    app_->DateDuJour = kToday;
    app_->EcrFdpi = 1;
    // False while reading, as for the main window's first call; closeThenStart sets it only once
    // the first read is done.
    Fncts::AinitProg = false;
    prefs_ = std::make_unique<Preferences>(*app_, prefs::WinPrefsHooks{});
}

void TestPrefsCharger::cleanup() {
    // prefs_ goes before winMain_, which was handed to it, and both go before the doubles.
    prefs_.reset();
    winMain_.reset();
    doubles_.reset();
    Fncts::ResetModuleValues();
}

QByteArray TestPrefsCharger::readPrefsFile() const {
    return platform::testing::fileContents(prefsPath());
}

void TestPrefsCharger::addReadingColumns() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("failAfter");
    QTest::addColumn<int>("code");
    QTest::addColumn<SettingsView>("settings");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<QPoint>("prefsAt");
}

void TestPrefsCharger::reading_data() {
    addReadingColumns();

    // A missing file gives code 1 but no report and no beep, unlike the failed reads further down
    // that also give 1.
    QTest::addRow("no file") << kNoFile << kReadItself << 1 << defaultsWith(kToday) << QStringList()
                             << kCentred << kPrefsFallback;
    // An empty file is a successful read: code 0, with the defaults kept.
    QTest::addRow("empty file") << QByteArray("") << kReadItself << 0 << defaultsWith(kToday) << QStringList()
                                << kCentred << kPrefsFallback;
    // Window places from the file are used as stored: 100,50 for the main window and 500,300 for
    // the preferences window.
    QTest::addRow("typical") << typical("False") << kReadItself << 0 << typicalSettings() << QStringList()
                             << QPoint(100, 50) << QPoint(500, 300);
    // AffPref True changes the code from 0 to 2, yet the window stays hidden after reading.
    QTest::addRow("preferences window visible") << typical("True") << kReadItself << 2 << typicalSettings()
                                                << QStringList() << QPoint(100, 50) << QPoint(500, 300);
    // Values out of range are still stored, but Vol above 100 and Transp above 235 each bring a
    // report; TpsCalcul 65535 and TouchMagic 5 pass silently, Aide 7 is dropped and stays 1, and
    // neither window place is taken.
    QTest::addRow("out-of-range values")
        << crlf({"Vol :@: 150", "Transp :@: 250", "TpsCalcul :@: 65535", "Aide :@: 7", "TouchMagic :@: 5",
                 "Fenetre Jeu :@: 700,300,371,410", "Fenetre Pref :@: 10,10,236,285"})
        << kReadItself << 0
        << defaultsWith(kToday,
                        [](SettingsView& v) {
                            v.VolSons = 150;
                            v.Transp = 250;
                            v.TpsCalcul = 65535;
                            v.N_Magic = 5;
                        })
        << QStringList{report("VolSons = 150 \u2260 100"), report("Transp = 250 \u2260 235")} << kCentred
        << kPrefsFallback;
    // Only "key :@: value", with a space on each side of the separator and a non-blank key, is
    // read; the other lines are skipped without a report, and the one good Aide line sets 2.
    QTest::addRow("malformed lines") << crlf({"Vol = 5", "Vol:@:5", "garbage", " :@: ", "Aide :@: 2", "Aide"})
                                     << kReadItself << 0
                                     << defaultsWith(kToday, [](SettingsView& v) { v.Aide = 2; })
                                     << QStringList() << kCentred << kPrefsFallback;
    // A stray byte inside a value or a key does not stop the read: "4", the stray byte and "2"
    // read as 42, the damaged Transp key still matches, and the damaged game path leads to the
    // real file.
    QTest::addRow("bad UTF-8 repaired") << crlf({"Vol :@: 4\xFF"
                                                 "2",
                                                 "Tr\xC3"
                                                 "ansp :@: 100",
                                                 "Partie en cours :@: %GAME_BROKEN%"})
                                        << kReadItself << 0
                                        << defaultsWith(kToday,
                                                        [](SettingsView& v) {
                                                            v.VolSons = 42;
                                                            v.Transp = 100;
                                                            v.FichPartie = "%GAME%";
                                                        })
                                        << QStringList() << kCentred << kPrefsFallback;
    // A leading byte-order mark is skipped, LF alone ends a line as CRLF does, and the date from
    // the file replaces today's.
    QTest::addRow("byte-order mark and LF")
        << QByteArray("\xEF\xBB\xBF"
                      "Date Launch :@: 2026-01-02 03:04:05\nVol :@: 10\nFenetre Jeu :@: 0,20,371,410\n")
        << kReadItself << 0
        << defaultsWith(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), [](SettingsView& v) { v.VolSons = 10; })
        << QStringList() << QPoint(0, 20) << kPrefsFallback;
    // A saved-game path that no longer exists is dropped, leaving FichPartie empty.
    QTest::addRow("saved game that no longer exists")
        << crlf({"Partie en cours :@: /\\nowhere-at-all\\x.tessarune"}) << kReadItself << 0
        << defaultsWith(kToday) << QStringList() << kCentred << kPrefsFallback;
    // Something other than a readable file counts as a failed read: code 1, the read report and
    // three beeps.
    QTest::addRow("folder in the file's place") << QByteArray() << kFolderInstead << 1 << defaultsWith(kToday)
                                                << QStringList{kReadReport} << kCentred << kPrefsFallback;
    // It may not hold the start-up waiting for a writer.
    QTest::addRow("FIFO in the file's place") << QByteArray() << kFifoInstead << 1 << defaultsWith(kToday)
                                              << QStringList{kReadReport} << kCentred << kPrefsFallback;
    // The over-long line ends the read: Vol before it is kept, Transp after it is not, and the
    // read report is shown.
    QTest::addRow("a line beyond the reader's limit")
        << crlf({"Vol :@: 30", QByteArray(prefs::kMaxPrefsLineBytes + 1, 'x'), "Transp :@: 100"})
        << kReadItself << 1 << defaultsWith(kToday, [](SettingsView& v) { v.VolSons = 30; })
        << QStringList{kReadReport} << kCentred << kPrefsFallback;
    // With failAfter 0 the device fails before its first byte, so none of the typical settings are
    // applied.
    QTest::addRow("read error at once") << typical("True") << 0 << 1 << defaultsWith(kToday)
                                        << QStringList{kReadReport} << kCentred << kPrefsFallback;
    const QByteArray cut = crlf({"AffPref :@: True", "Vol :@: 30", "Transp :@: 100"});
    // The device fails three bytes into the Transp line, after AffPref and Vol were read, so Vol
    // 30 is kept and the code is 3, where AffPref alone gives 2 and a failed read alone 1.
    QTest::addRow("read error after a visible preferences window")
        << cut << int(cut.indexOf("Transp") + 3) << 3
        << defaultsWith(kToday, [](SettingsView& v) { v.VolSons = 30; }) << QStringList{kReadReport}
        << kCentred << kPrefsFallback;
    QByteArray many;
    for (int i = 0; i < 100; ++i) many += "AffPref :@: True\r\n";
    QTest::addRow("load code never wraps")
        << many << kReadItself << 126 << defaultsWith(kToday) << QStringList() << kCentred << kPrefsFallback;
}

void TestPrefsCharger::reading() {
    checkReading();
}

// Nor may a device of zeros, which never ends, hold the start-up. The device is the test's own, which
// only the administrator can make.
void TestPrefsCharger::readingAtADevice_data() {
    addReadingColumns();
    QTest::addRow("link to a device in the file's place")
        << QByteArray() << kLinkToDeviceInstead << 1 << defaultsWith(kToday) << QStringList{kReadReport}
        << kCentred << kPrefsFallback;
}

void TestPrefsCharger::readingAtADevice() {
    // Skipped when the run lacks the rights that making a device node needs; skipReason supplies
    // the message.
    if (const char* why = root_only::skipReason()) QSKIP(why);
    checkReading();
}

// The row's preferences file read by the reader, then the settings, reports and windows it left.
void TestPrefsCharger::checkReading() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, failAfter);
    QFETCH(int, code);
    QFETCH(SettingsView, settings);
    QFETCH(QStringList, reports);
    QFETCH(QPoint, mainAt);
    QFETCH(QPoint, prefsAt);

    // The path as the program writes it, so the file holds what a real save would have.
    const QString gameText = Fncts::AbsPath_f(Fncts::FileItem(gamePath_));
    bytes.replace("%GAME%", gameText.toUtf8());
    // The damaged form puts stray bytes into the accented part of the name, and the reader must
    // still find the file.
    bytes.replace("%GAME_BROKEN%", gameText.toUtf8().replace("été", "\xFF\xC3"
                                                                    "été"));
    // The expected record holds gamePath_ itself, not its written form.
    if (settings.FichPartie == "%GAME%") settings.FichPartie = gamePath_;
    if (failAfter == kFolderInstead) QVERIFY(QDir().mkdir(prefsPath()));
    // Mode 0600 gives read and write to the owner only; with no writer, a plain blocking open of
    // the pipe would wait.
    if (failAfter == kFifoInstead) QCOMPARE(::mkfifo(QFile::encodeName(prefsPath()).constData(), 0600), 0);
    if (failAfter == kLinkToDeviceInstead) {
        const QString device = dataDir_->filePath(QStringLiteral("zeros"));
        const device_node::Made made = device_node::makeZeros(device);
        // Where device nodes cannot be made the row is skipped, not failed.
        if (!made.skip.isEmpty()) QSKIP(made.skip.constData());
        QCOMPARE(made.error, 0);
        QVERIFY(QFile::link(device, prefsPath()));
    }
    // A null array means that no file is written, while an empty non-null one, as in the "empty
    // file" row, writes an empty file.
    if (!bytes.isNull()) {
        QFile file(prefsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The opener runs inside PrefsCharger below, while bytes and failAfter are still alive, as the
    // [&] capture needs.
    if (failAfter >= 0)
        prefs_->setFileOpener(
            [&](const QString&) { return std::make_unique<FailingDevice>(bytes, failAfter); });
    // The spy is made before reading, so every mark change during the read is caught.
    QSignalSpy marks(prefs_.get(), &Preferences::prefsMarkChanged);

    QCOMPARE(int(prefs_->PrefsCharger(winMain_.get())), code);

    QCOMPARE(describe(viewOf(*app_)), describe(settings));
    QCOMPARE(reportsShown(), reports);
    // Each read report comes with three beeps, and rows without one must not beep at all.
    QCOMPARE(doubles_->beeper.count(), reports.contains(kReadReport) ? 3 : 0);
    QCOMPARE(winMain_->pos(), mainAt);
    prefs::WinPrefs& window = prefs_->Window();
    QCOMPARE(window.pos(), prefsAt);
    // Reading never shows the preferences window, even when the file says it was visible.
    QVERIFY(!window.isVisible());
    QVERIFY(!marks.isEmpty());
    // The last mark signal carries false, so the preferences are left unmarked after a read.
    QCOMPARE(marks.last().at(0).toBool(), false);
    // What the controls show, and what reached the sounds.
    QCOMPARE(window.SliderVol()->value(), std::min(settings.VolSons, 100));
    QCOMPARE(window.EditFieldTpsCalcul()->text(), QString::number(settings.TpsCalcul));
    // The TpsCalcul field can be edited only when Aide is 3.
    QCOMPARE(window.EditFieldTpsCalcul()->isEnabled(), settings.Aide == 3);
    QCOMPARE(window.RadGrpAide()->selectedIndex(), settings.Aide);
    for (const QString& name : prefs::kVolumeSounds)
        QCOMPARE(doubles_->sound.sound(name)->volume(), std::min(settings.VolSons, 100));
}

void TestPrefsCharger::helpTagAndOpenWindows_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("shown"); // windows shown before the reader runs, "main" for the main one
    QTest::addColumn<bool>("helpTag");
    QTest::addColumn<QStringList>("reports");

    const QString head =
        "Error ! Please contact the authors, PrefsCharger, Windows launched before read AffHelpTag !";
    QTest::addRow("no file: True") << kNoFile << QStringList() << true << QStringList();
    // typical() holds no HelpTag key, so the value becomes true, just as with no file.
    QTest::addRow("no key: True") << typical("False") << QStringList() << true << QStringList();
    QTest::addRow("key False") << crlf({"Afficher HelpTag :@: False"}) << QStringList() << false
                               << QStringList();
    // Of repeated keys, the last one read wins.
    QTest::addRow("key True after False") << crlf({"Afficher HelpTag :@: False", "Afficher HelpTag :@: True"})
                                          << QStringList() << true << QStringList();
    // The main window being open is expected and brings no report.
    QTest::addRow("the main window shown") << kNoFile << QStringList{"main"} << true << QStringList();
    QTest::addRow("another window shown")
        << kNoFile << QStringList{"main", "Fenêtre"} << true << QStringList{head + "\n \u2022 'Fenêtre'"};
    // The other windows are listed in the order they were shown, each on its own bulleted line in
    // quotes.
    QTest::addRow("two other windows, in the order shown")
        << kNoFile << QStringList{"Deux", "main", "Une"} << true
        << QStringList{head + "\n \u2022 'Deux'\n \u2022 'Une'"};
}

// The hidden preference is read before any window but the main one may be open: the reader sets it,
// and says which other window is open already.
void TestPrefsCharger::helpTagAndOpenWindows() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, shown);
    QFETCH(bool, helpTag);
    QFETCH(QStringList, reports);
    if (!bytes.isNull()) QVERIFY(platform::testing::writeFile(prefsPath(), bytes));
    std::vector<std::unique_ptr<QWidget>> others;
    for (const QString& title : shown) {
        if (title == "main") {
            winMain_->show();
            continue;
        }
        others.push_back(std::make_unique<QWidget>());
        others.back()->setWindowTitle(title);
        others.back()->show();
    }
    // Starting from the opposite value proves that the reader set it.
    Fncts::AffHelpTag = !helpTag;

    prefs_->PrefsCharger(winMain_.get());

    QCOMPARE(Fncts::AffHelpTag, helpTag);
    QCOMPARE(reportsShown(), reports);
    // The preferences window the reader made is no window it reports, and the file it writes holds no
    // hidden key.
    prefs_->PrefsSauver(winMain_.get());
    QVERIFY(!readPrefsFile().contains("HelpTag"));
}

void TestPrefsCharger::closeThenStart_data() {
    QTest::addColumn<bool>("prefsVisible");
    QTest::addRow("preferences window hidden") << false;
    QTest::addRow("preferences window shown") << true;
}

void TestPrefsCharger::closeThenStart() {
    QFETCH(bool, prefsVisible);
    // No file exists yet, so the first read gives code 1.
    QCOMPARE(int(prefs_->PrefsCharger(winMain_.get())), 1);
    // Set only once the first read is done, since freshRun leaves it false for the read itself.
    Fncts::AinitProg = true;
    // The run changes its settings through the window and elsewhere, then closes.
    prefs::WinPrefs& window = prefs_->Window();
    window.SliderVol()->setValue(17);
    // The slider's 128 shows up as Transp 127 in the record, as the expected view says.
    window.SliderTransp()->setValue(128);
    window.RadGrpAide()->setSelectedIndex(3);
    window.EditFieldTpsCalcul()->setText("250");
    window.CheckBoxAffNbDir()->setChecked(true);
    window.CheckBoxSauvPart()->setChecked(false);
    window.CheckBoxDiagAlert()->setChecked(false);
    window.CheckBoxAutoUpdt()->setChecked(true);
    // DejaDonne, N_Magic and the saved game are changed on the record directly, not through the
    // window.
    app_->DejaDonne = true;
    app_->N_Magic = 2;
    app_->FichPartie = Fncts::FileItem(gamePath_);
    winMain_->show();
    // The places are set after show, and the next start must put them back.
    winMain_->move(33, 44);
    window.move(400, 250);
    if (prefsVisible) window.show();
    const SettingsView before = defaultsWith(kToday, [&](SettingsView& v) {
        v.DejaDonne = true;
        v.AutoCheckUpdt = true;
        v.FichPartie = gamePath_;
        v.TpsCalcul = 250;
        v.AffNbDir = true;
        v.VolSons = 17;
        v.Transp = 127;
        v.Aide = 3;
        v.SauvPart = false;
        v.DiagAlert = false;
        v.N_Magic = 2;
    });
    // Everything the run changed is already in the record before anything is written.
    QCOMPARE(describe(viewOf(*app_)), describe(before));
    prefs_->PrefsSauver(winMain_.get());

    // A new record, main window and Preferences, as at a new start; only the data folder and its
    // file carry over.
    freshRun();
    // A later day, yet the view still expects kToday, so the stored launch date is what gets read
    // back.
    app_->DateDuJour = kToday.addDays(1);
    // A preferences window left visible at close brings code 2 at the next start.
    QCOMPARE(int(prefs_->PrefsCharger(winMain_.get())), prefsVisible ? 2 : 0);
    QCOMPARE(describe(viewOf(*app_)), describe(before));
    QCOMPARE(winMain_->pos(), QPoint(33, 44));
    QCOMPARE(prefs_->Window().pos(), QPoint(400, 250));
    QVERIFY(reportsShown().isEmpty());
}

void TestPrefsCharger::missingSavedGameIsWrittenEmpty() {
    const QString gone = dataDir_->filePath(QStringLiteral("partie.tessarune"));
    // Created empty so that it exists at the first write.
    QFile(gone).open(QIODevice::WriteOnly);
    prefs_->PrefsCharger(winMain_.get());
    app_->FichPartie = Fncts::FileItem(gone);
    prefs_->PrefsSauver(winMain_.get());
    // Written as an absolute path between CRLF line ends.
    QVERIFY(readPrefsFile().contains(
        "\r\nPartie en cours :@: " + Fncts::AbsPath_f(Fncts::FileItem(gone)).toUtf8() + "\r\n"));

    QVERIFY(QFile::remove(gone));
    prefs_->PrefsSauver(winMain_.get());
    // Once the game file is gone, the key is written with an empty value.
    QVERIFY(readPrefsFile().contains("\r\nPartie en cours :@: \r\n"));
    freshRun();
    // A saved game set beforehand must be cleared by reading the empty key.
    app_->FichPartie = Fncts::FileItem(gamePath_);
    prefs_->PrefsCharger(winMain_.get());
    QVERIFY(!app_->FichPartie);
}

void TestPrefsCharger::failedWriteKeepsTheOldFile() {
    const QByteArray old = crlf({"Vol :@: 12"});
    {
        QFile file(prefsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    prefs_->PrefsCharger(winMain_.get());
    {
        // The disk takes 64 bytes of the new file and refuses the rest.
        FileSizeLimit limit(64);
        // Checks that the size limit actually took hold before writing.
        QVERIFY(limit.ok());
        prefs_->PrefsSauver(winMain_.get());
    }
    // The failed write leaves the previous contents byte for byte.
    QCOMPARE(readPrefsFile(), old);
    // Hidden files are listed as well, so a leftover partial copy would show here.
    QCOMPARE(QDir(dataDir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Tessarune Prefs.txt"});
    // One write report, with three beeps as for a read report.
    QCOMPARE(doubles_->beeper.count(), 3);
    QCOMPARE(reportsShown(), QStringList{report("PrefsSauver, problem while writing file!")});

    // Once the limit's scope has ended, the same write succeeds and the file starts with this
    // run's launch date.
    prefs_->PrefsSauver(winMain_.get());
    QVERIFY(readPrefsFile().startsWith("Date Launch :@: 2026-05-01 08:00:00\r\n"));
}

void TestPrefsCharger::noDataFolderWritesNothing() {
    prefs_->PrefsCharger(winMain_.get());
    // The data folder is removed after reading, so the write finds no folder.
    QVERIFY(dataDir_->remove());
    prefs_->PrefsSauver(winMain_.get());
    // The write does not create the folder again.
    QVERIFY(!QFileInfo::exists(dataDir_->path()));
    // With no preferences folder set at all, the write is skipped too.
    Fncts::DossierPref.reset();
    prefs_->PrefsSauver(winMain_.get());
    // Neither case beeps or shows a report.
    QCOMPARE(doubles_->beeper.count(), 0);
    QVERIFY(reportsShown().isEmpty());
}

// A main window that was never shown has not taken its size yet: it is centred at the size it
// will have.
void TestPrefsCharger::mainWindowSizedByItsLayoutIsCentred() {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    // With zero margins, the fixed-size layout gives the window exactly the content's 371 × 410.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new QWidget(&window);
    content->setFixedSize(371, 410);
    column->addWidget(content);
    // Read before show, so the reader must centre by the size the layout will give, not the
    // window's current size.
    prefs_->PrefsCharger(&window);
    QCOMPARE(window.pos(), kCentred);
    window.show();
    // After show the window has the size the centring assumed.
    QCOMPARE(window.size(), QSize(371, 410));
}

QTEST_MAIN(TestPrefsCharger)
#include "tst_prefs_charger.moc"
