// The absolute path text: written from an item and read back to the same item; every malformed or
// climbing text reads as none; the choice between drives of the same name.
#include "platform/testing/test_services.h"
#include "tree_fixture.h"
#include "utilities/path_text.h"

#include <QTemporaryDir>
#include <QTest>

using Fncts::Drive;
using Fncts::FileItem;

class TestPathText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void rootIsTheDriveNamedSlash();
    void nameWithBackslashCannotBeWritten();
    void malformedTextsReadAsNone_data();
    void malformedTextsReadAsNone();
    void missingFileInExistingFolders();
    void lastAliasFollowedOnlyWhenAsked();
    void drivesOfTheSameName_data();
    void drivesOfTheSameName();

private:
    // The path text of a path below the scratch folder, written by hand.
    QString textOf(const QString& relative) const;

    // QTemporaryDir replaces the XXXXXX with random characters and removes the folder and its
    // content when the test object goes, so expected texts must be computed, not written out.
    QTemporaryDir dir_{platform::testing::scratchFolder() + QStringLiteral("/paths-XXXXXX")};
};

void TestPathText::initTestCase() {
    QVERIFY(dir_.isValid());
    // The rows below rely on these entries: Vide is a folder, .cachée a hidden file and lien a
    // link to Partie 1; nothing named Absente or Absent is made, so those rows stand for missing
    // items.
    QVERIFY(tree_fixture::make(dir_.path(),
                               {"f:Jeux/Partie 1.tessarune", "d:Jeux/Vide", "f:Jeux/.cachée",
                                "f:Jeux/Été ’24/é.tessarune", "l:Jeux/lien=Jeux/Partie 1.tessarune"}));
}

QString TestPathText::textOf(const QString& relative) const {
    // cleanPath removes doubled slashes and dot elements, and SkipEmptyParts drops the empty piece
    // before the leading slash, so every element left is a real name.
    QStringList elements = QDir::cleanPath(dir_.filePath(relative)).split('/', Qt::SkipEmptyParts);
    // The root takes the first place as a drive named "/": with a scratch folder /tmp/paths-ab12,
    // "Jeux/Vide" becomes /\tmp\paths-ab12\Jeux\Vide.
    elements.prepend("/");
    return elements.join('\\');
}

void TestPathText::roundTrip_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("slashAfterFolder");
    // trailingSlash is the expected outcome: only a folder written with slashAfterFolder set gets
    // a final backslash, and a file never does.
    QTest::addColumn<bool>("trailingSlash");
    QTest::addRow("file") << "Jeux/Partie 1.tessarune" << true << false;
    QTest::addRow("folder with its backslash") << "Jeux/Vide" << true << true;
    QTest::addRow("folder without") << "Jeux/Vide" << false << false;
    QTest::addRow("hidden file") << "Jeux/.cachée" << true << false;
    QTest::addRow("accents and curly quote") << "Jeux/Été ’24/é.tessarune" << true << false;
    QTest::addRow("missing file") << "Jeux/Absente.tessarune" << true << false;
}

void TestPathText::roundTrip() {
    QFETCH(QString, relative);
    QFETCH(bool, slashAfterFolder);
    QFETCH(bool, trailingSlash);
    const FileItem item(dir_.filePath(relative));
    const QString text = Fncts::AbsPath_f(item, slashAfterFolder);
    QCOMPARE(text, textOf(relative) + (trailingSlash ? "\\" : ""));
    const auto back = Fncts::GetFitemAbsPath(text, true);
    QVERIFY(back);
    QCOMPARE(back->path(), item.path());
}

void TestPathText::rootIsTheDriveNamedSlash() {
    // The root's text is just the drive name "/", with a backslash after it only when
    // slashAfterFolder is set; both forms read back to the root.
    QCOMPARE(Fncts::AbsPath_f(FileItem("/"), true), QStringLiteral("/\\"));
    QCOMPARE(Fncts::AbsPath_f(FileItem("/"), false), QStringLiteral("/"));
    QCOMPARE(Fncts::GetFitemAbsPath("/\\", true), std::optional<FileItem>(FileItem("/")));
    QCOMPARE(Fncts::GetFitemAbsPath("/", true), std::optional<FileItem>(FileItem("/")));
}

void TestPathText::nameWithBackslashCannotBeWritten() {
    // A backslash in the file's own name or in a folder above it makes AbsPath_f give an empty
    // string rather than a text.
    QVERIFY(tree_fixture::make(dir_.path(), {"f:Jeux/a\\b.tessarune", "f:Back\\slash/c.tessarune"}));
    QCOMPARE(Fncts::AbsPath_f(FileItem(dir_.filePath("Jeux/a\\b.tessarune")), true), QString());
    QCOMPARE(Fncts::AbsPath_f(FileItem(dir_.filePath("Back\\slash/c.tessarune")), true), QString());
}

// Each text is a real path from textOf spoiled only by the flaw its row names; . and .. are
// refused even where they lead to an existing file.
void TestPathText::malformedTextsReadAsNone_data() {
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << "";
    QTest::addRow("lone backslash") << "\\";
    QTest::addRow("starts with a backslash") << "\\tmp\\x";
    QTest::addRow("no such drive") << "C:\\Windows\\x";
    QTest::addRow("two backslashes at the end") << textOf("Jeux") + "\\\\";
    QTest::addRow("doubled backslash inside") << textOf("Jeux") + "\\\\Partie 1.tessarune";
    QTest::addRow("climbs with ..") << textOf("Jeux") + "\\..\\Jeux\\Partie 1.tessarune";
    QTest::addRow("dot element") << textOf("Jeux") + "\\.\\Partie 1.tessarune";
    QTest::addRow(".. as the last element") << textOf("Jeux/Vide") + "\\..";
    QTest::addRow("slash inside an element") << textOf("Jeux") + "\\Vide/..\\x";
    // A missing folder before the last element gives none, while a missing last element still
    // gives an item, as missingFileInExistingFolders shows.
    QTest::addRow("missing folder") << textOf("Jeux/Absent") + "\\x.tessarune";
}

void TestPathText::malformedTextsReadAsNone() {
    QFETCH(QString, text);
    // Both values of the second argument must give none, so whether the last link is followed
    // plays no part in rejecting a text.
    QVERIFY(!Fncts::GetFitemAbsPath(text, true));
    QVERIFY(!Fncts::GetFitemAbsPath(text, false));
}

void TestPathText::missingFileInExistingFolders() {
    const auto item = Fncts::GetFitemAbsPath(textOf("Jeux/Absente.tessarune"), true);
    QVERIFY(item);
    QVERIFY(!item->exists());
    QCOMPARE(item->path(), dir_.filePath("Jeux/Absente.tessarune"));
}

void TestPathText::lastAliasFollowedOnlyWhenAsked() {
    const QString text = textOf("Jeux/lien");
    // With true a link as the last element is replaced by its target; with false the link's own
    // path is kept.
    QCOMPARE(Fncts::GetFitemAbsPath(text, true)->path(), dir_.filePath("Jeux/Partie 1.tessarune"));
    QCOMPARE(Fncts::GetFitemAbsPath(text, false)->path(), dir_.filePath("Jeux/lien"));
}

// The rows fit one order: among drives of the text's name, the first whose folders and file all
// exist wins, else the first whose folders exist, else none.
void TestPathText::drivesOfTheSameName_data() {
    QTest::addColumn<QStringList>("drives"); // "<name>=<folder>" in drive-list order
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // folder/relative path, or "<none>"
    QTest::addColumn<bool>("exists");
    QTest::addRow("file only on the second: the second")
        << QStringList{"D=d1", "D=d2"} << "D\\Jeux\\seule.tessarune"
        << "d2/Jeux/seule.tessarune" << true;
    QTest::addRow("file on neither, folders on both: the first")
        << QStringList{"D=d1", "D=d2"} << "D\\Jeux\\absente.tessarune"
        << "d1/Jeux/absente.tessarune" << false;
    QTest::addRow("folders only on the second: the second") << QStringList{"D=d1", "D=d2"} << "D\\Rien\\x"
                                                            << "d2/Rien/x" << false;
    QTest::addRow("folders on neither") << QStringList{"D=d1", "D=d2"} << "D\\Nulle\\x"
                                        << "<none>" << false;
    // E holds the file but has another name, so D's folder is used even though the file is missing
    // there.
    QTest::addRow("other names are passed over") << QStringList{"E=d2", "D=d1"} << "D\\Jeux\\seule.tessarune"
                                                 << "d1/Jeux/seule.tessarune" << false;
    QTest::addRow("hidden drive is never used") << QStringList{"D=.hidden"} << "D\\Jeux\\seule.tessarune"
                                                << "<none>" << false;
    // A drive named vm is passed over at the second place of the list and used at the first.
    QTest::addRow("vm as the second drive is skipped")
        << QStringList{"D=d1", "vm=d2"} << "vm\\Jeux\\seule.tessarune"
        << "<none>" << false;
    QTest::addRow("vm elsewhere is used") << QStringList{"vm=d2", "D=d1"} << "vm\\Jeux\\seule.tessarune"
                                          << "d2/Jeux/seule.tessarune" << true;
    QTest::addRow("drive alone: its root") << QStringList{"D=d1"} << "D\\"
                                           << "d1" << true;
}

void TestPathText::drivesOfTheSameName() {
    QFETCH(QStringList, drives);
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(bool, exists);
    QTemporaryDir root(dir_.path() + "/drives-XXXXXX");
    // d1 holds only Jeux, d2 holds Jeux/seule.tessarune and Rien, and .hidden holds its own
    // seule.tessarune; root and its content go when the row ends.
    QVERIFY(tree_fixture::make(root.path(), {"d:d1/Jeux", "f:d2/Jeux/seule.tessarune", "d:d2/Rien",
                                             "f:.hidden/Jeux/seule.tessarune"}));
    std::vector<Drive> list;
    // Each entry is split at its first "=" into the drive's name and its folder below root,
    // keeping the row's order.
    for (const QString& drive : drives)
        list.push_back({drive.section('=', 0, 0), FileItem(root.filePath(drive.section('=', 1)))});
    const auto item = Fncts::GetFitemAbsPath(text, true, list);
    if (found == "<none>") {
        QVERIFY(!item);
        return;
    }
    QVERIFY(item);
    QCOMPARE(item->path(), root.filePath(found));
    QCOMPARE(item->exists(), exists);
}

QTEST_GUILESS_MAIN(TestPathText)
#include "tst_path_text.moc"
