// File-item helpers (extension, usability, fresh lookup, a folder's listing, the rename to a free name) and
// the recursive delete: its order, its error handling, and its refusal to follow a link or to empty a folder
// outside the data folder.
#include "platform/testing/test_services.h"
#include "tree_fixture.h"
#include "utilities/file_helpers.h"
#include "utilities/module_values.h"

#include <QTemporaryDir>
#include <QTest>

using Fncts::FileItem;

// Checks the file-item helpers and RemoveFileOrFolder against small trees. Each tree is built in a
// fresh temporary folder for every test function, with DossierPref pointed at its data subfolder.
class TestFileHelpers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void extension_data();
    void extension();
    void usable_data();
    void usable();
    void freshLookup_data();
    void freshLookup();
    void folderListing_data();
    void folderListing();
    void renameToFreeName_data();
    void renameToFreeName();
    void deleteGoesFilesFirstThenFoldersThenItself();
    void deleteStopsAtAnError_data();
    void deleteStopsAtAnError();
    void deleteOfOneItem_data();
    void deleteOfOneItem();
    void deleteStaysInTheDataFolder_data();
    void deleteStaysInTheDataFolder();

private:
    // Gives an absolute path inside this test's temporary folder. The folder changes for each test
    // function, so expected paths must always be built here.
    QString at(const QString& relative) const { return dir_->filePath(relative); }
    std::optional<FileItem> item(const QString& relative) const;

    // Replaced in init; the previous test's folder and its contents are removed when its
    // QTemporaryDir is destroyed by the replacement.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFileHelpers::init() {
    dir_ =
        std::make_unique<QTemporaryDir>(platform::testing::scratchFolder() + QStringLiteral("/files-XXXXXX"));
    QVERIFY(dir_->isValid());
    Fncts::ResetModuleValues();
    // Set after ResetModuleValues so the reset cannot undo it. The data folder is not created
    // here; each test makes it through its own tree entries.
    Fncts::DossierPref = FileItem(at("data"));
}

// An empty name gives nullopt, which the rows use for "none".
std::optional<FileItem> TestFileHelpers::item(const QString& relative) const {
    if (relative.isEmpty()) return std::nullopt;
    return FileItem(at(relative));
}

// Entries follow the tree_fixture spec: f: for a file, d: for a folder, l:name=target for a link.
// Expected extensions keep the dot and take only the last one. They are empty for a name that is
// only an extension or one that ends in a dot. A missing file is judged by its name, so
// Absent.tessarune gives .tessarune.
void TestFileHelpers::extension_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("foldersHaveNone");
    QTest::addColumn<QString>("extension");
    QTest::addRow("saved game") << "f:Partie.tessarune" << true << ".tessarune";
    QTest::addRow("no extension") << "f:Partie" << true << "";
    QTest::addRow("name is only the extension") << "f:.tessarune" << true << "";
    QTest::addRow("last of two dots") << "f:a.tar.gz" << true << ".gz";
    QTest::addRow("trailing dot") << "f:fin." << true << "";
    // foldersHaveNone decides whether a folder's name is parsed at all: Jeux.d gives nothing when
    // it is true and .d when it is false.
    QTest::addRow("folder, folders have none") << "d:Jeux.d" << true << "";
    QTest::addRow("folder, folders have one") << "d:Jeux.d" << false << ".d";
    QTest::addRow("missing file") << "" << true << ".tessarune";
}

void TestFileHelpers::extension() {
    QFETCH(QString, entry);
    QFETCH(bool, foldersHaveNone);
    QFETCH(QString, extension);
    // With no entry nothing is created, so this name exercises the missing-file case.
    QString name = "Absent.tessarune";
    if (!entry.isEmpty()) {
        QVERIFY(tree_fixture::make(dir_->path(), {entry}));
        // Strips the two-character kind prefix, leaving the name.
        name = entry.mid(2);
    }
    QCOMPARE(Fncts::Extension_f(FileItem(at(name)), foldersHaveNone), extension);
}

// plain only asks that an item is given and exists as an entry. resolved also asks that a link
// leads to an existing target, so a dangling link or a link to itself passes the first check but
// fails the second.
void TestFileHelpers::usable_data() {
    QTest::addColumn<QString>("name"); // empty: none
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("resolved");
    QTest::addRow("none") << "" << false << false;
    QTest::addRow("missing") << "absent" << false << false;
    QTest::addRow("file") << "file" << true << true;
    QTest::addRow("folder") << "folder" << true << true;
    QTest::addRow("link to a file") << "toFile" << true << true;
    QTest::addRow("link whose target is gone") << "dangling" << true << false;
    QTest::addRow("link to itself") << "loop" << true << false;
}

void TestFileHelpers::usable() {
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QFETCH(bool, resolved);
    QVERIFY(tree_fixture::make(dir_->path(),
                               {"f:file", "d:folder", "l:toFile=file", "l:dangling=gone", "l:loop=loop"}));
    QCOMPARE(Fncts::PasNil_Existe_Alias(item(name), false), plain);
    QCOMPARE(Fncts::PasNil_Existe_Alias(item(name), true), resolved);
}

void TestFileHelpers::freshLookup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("resolve");
    QTest::addColumn<QString>("found"); // "<none>", or the path it gives
    QTest::addColumn<bool>("exists");
    QTest::addRow("none") << "" << true << "<none>" << false;
    QTest::addRow("file") << "file" << false << "file" << true;
    // A deleted file still yields an item whose exists() is false. Nothing is returned only for no
    // item, or for resolving a link that leads nowhere.
    QTest::addRow("deleted file: an item that does not exist") << "absent" << false << "absent" << false;
    QTest::addRow("link, not resolved: the link") << "toFile" << false << "toFile" << true;
    QTest::addRow("link, resolved: its target") << "toFile" << true << "file" << true;
    QTest::addRow("dangling link, resolved") << "dangling" << true << "<none>" << false;
    QTest::addRow("link to itself, resolved") << "loop" << true << "<none>" << false;
    QTest::addRow("root") << "/" << false << "/" << true;
}

void TestFileHelpers::freshLookup() {
    QFETCH(QString, name);
    QFETCH(bool, resolve);
    QFETCH(QString, found);
    QFETCH(bool, exists);
    QVERIFY(tree_fixture::make(dir_->path(), {"f:file", "l:toFile=file", "l:dangling=gone", "l:loop=loop"}));
    const auto given = name == "/" ? std::optional<FileItem>(FileItem("/")) : item(name);
    const auto fresh = Fncts::GetItemMoT_f(given, resolve);
    if (found == "<none>") {
        QVERIFY(!fresh);
        return;
    }
    QVERIFY(fresh);
    // The expected path is absolute, so the returned item must carry an absolute path; the root is
    // compared as is.
    QCOMPARE(fresh->path(), found == "/" ? QStringLiteral("/") : QFileInfo(at(found)).absoluteFilePath());
    QCOMPARE(fresh->exists(), exists);
}

void TestFileHelpers::folderListing_data() {
    QTest::addColumn<QString>("folder"); // empty: none
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("mayHold");
    QTest::addRow("a file") << "data"
                            << "game" << true << true;
    QTest::addRow("a folder") << "data"
                              << "folder" << true << true;
    QTest::addRow("a link") << "data"
                            << "link" << true << true;
    QTest::addRow("a link that leads nowhere") << "data"
                                               << "nowhere" << true << true;
    QTest::addRow("a hidden file") << "data"
                                   << ".hidden" << true << true;
    // A name in another case is possible but not held, so holds compares names exactly as written.
    QTest::addRow("another case") << "data"
                                  << "GAME" << false << true;
    QTest::addRow("not there") << "data"
                               << "games" << false << false;
    // The listing does not count ".." as one of the folder's entries.
    QTest::addRow("the folder's own entries") << "data"
                                              << ".." << false << false;
    QTest::addRow("a file, not a folder: anything may be there") << "data/game"
                                                                 << "game" << false << true;
    QTest::addRow("nothing there: anything may be") << "missing"
                                                    << "game" << false << true;
    QTest::addRow("no folder: anything may be") << ""
                                                << "game" << false << true;
}

// What a listing says of a name. A name it may not hold is never looked at, so a listing that could not
// be read leaves every name possible; one that holds a name as written is taken for sure.
void TestFileHelpers::folderListing() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, holds);
    QFETCH(bool, mayHold);
    QVERIFY(tree_fixture::make(dir_->path(), {"f:data/game", "d:data/folder", "l:data/link=data/game",
                                              "l:data/nowhere=data/gone", "f:data/.hidden"}));
    const Fncts::FolderListing listing(item(folder));
    QCOMPARE(listing.holds(name), holds);
    QCOMPARE(listing.mayHold(name), mayHold);
}

// The namer gives "a N" and the limit is 5, so the names a 1 to a 5 are tried in order and the
// first free one is taken. For example, with a 1, a 2 and a 3 taken, data/a becomes data/a 4. A
// dangling link still takes its name.
void TestFileHelpers::renameToFreeName_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("renamed"); // empty: none
    QTest::addColumn<QStringList>("after");
    QTest::addRow("the first name free")
        << QStringList{"f:data/a"} << "data/a 1" << QStringList{"f:data/a 1"};
    QTest::addRow("names taken are left alone")
        << QStringList{"f:data/a", "f:data/a 1", "d:data/a 2", "l:data/a 3=nowhere"} << "data/a 4"
        << QStringList{"d:data/a 2", "f:data/a 1", "f:data/a 4", "l:data/a 3"};
    QTest::addRow("a name taken in another case only is free")
        << QStringList{"f:data/a", "f:data/a 1", "f:data/A 2"} << "data/a 2"
        << QStringList{"f:data/A 2", "f:data/a 1", "f:data/a 2"};
    // With all five candidates taken, nothing is returned and data/a keeps its name.
    QTest::addRow("every name taken: stays")
        << QStringList{"f:data/a", "f:data/a 1", "f:data/a 2", "f:data/a 3", "f:data/a 4", "f:data/a 5"} << ""
        << QStringList{"f:data/a", "f:data/a 1", "f:data/a 2", "f:data/a 3", "f:data/a 4", "f:data/a 5"};
    // Only the link is renamed; its target elsewhere/b stays where it is.
    QTest::addRow("a link moves itself, not its target")
        << QStringList{"f:elsewhere/b", "l:data/a=elsewhere/b"} << "data/a 1"
        << QStringList{"d:elsewhere", "f:elsewhere/b", "l:data/a 1"};
    // With no data/a, nothing is returned and data stays empty.
    QTest::addRow("nothing there") << QStringList{"d:data"} << "" << QStringList{};
}

void TestFileHelpers::renameToFreeName() {
    QFETCH(QStringList, before);
    QFETCH(QString, renamed);
    QFETCH(QStringList, after);
    QVERIFY(tree_fixture::make(dir_->path(), before));
    const auto result = Fncts::RenameToFreeName(
        FileItem(at("data/a")), [](int n) { return QStringLiteral("a %1").arg(n); }, 5);
    QCOMPARE(result ? result->path() : QString(), renamed.isEmpty() ? QString() : at(renamed));
    // data itself appears in the listing, so it is added before both lists are sorted and
    // compared.
    after << "d:data";
    after.sort();
    QCOMPARE(tree_fixture::list(dir_->path()), after);
}

// The recording remover logs each item, relative to data, before removing it. This shows the
// order: a folder's files first in name order, then each subfolder emptied and removed in turn,
// then the folder itself. b.txt is created before a.txt but removed after it.
void TestFileHelpers::deleteGoesFilesFirstThenFoldersThenItself() {
    QVERIFY(tree_fixture::make(dir_->path(), {"f:data/top/b.txt", "f:data/top/a.txt", "f:data/top/s1/c.txt",
                                              "f:data/top/s1/s11/d.txt", "f:data/top/s2/e.txt"}));
    QStringList order;
    const auto recordingRemover = [&](const FileItem& removed) {
        order << QDir(at("data")).relativeFilePath(removed.path());
        return Fncts::RemoveOneItem(removed);
    };
    // false means nothing was left behind.
    QVERIFY(!Fncts::RemoveFileOrFolder(item("data/top"), false, recordingRemover));
    QCOMPARE(order, (QStringList{"top/a.txt", "top/b.txt", "top/s1/c.txt", "top/s1/s11/d.txt", "top/s1/s11",
                                 "top/s1", "top/s2/e.txt", "top/s2", "top"}));
    QCOMPARE(tree_fixture::list(at("data")), QStringList());
}

// Files go first, so a.txt and b.txt are removed before the refusal in s1. Going on, the failure
// abandons the rest of s1 (y.txt and s11), but s2 is still removed, and top stays because it is
// not empty. Stopping also leaves s2 untouched.
void TestFileHelpers::deleteStopsAtAnError_data() {
    QTest::addColumn<bool>("stopOnError");
    QTest::addColumn<QStringList>("left");
    QTest::addRow("going on") << false << QStringList{"d:top",          "d:top/s1",
                                                      "d:top/s1/s11",   "f:top/s1/s11/z.txt",
                                                      "f:top/s1/x.txt", "f:top/s1/y.txt"};
    QTest::addRow("stopping") << true << QStringList{"d:top",          "d:top/s1",           "d:top/s1/s11",
                                                     "d:top/s2",       "f:top/s1/s11/z.txt", "f:top/s1/x.txt",
                                                     "f:top/s1/y.txt", "f:top/s2/w.txt"};
}

void TestFileHelpers::deleteStopsAtAnError() {
    QFETCH(bool, stopOnError);
    QFETCH(QStringList, left);
    QVERIFY(tree_fixture::make(dir_->path(),
                               {"f:data/top/a.txt", "f:data/top/b.txt", "f:data/top/s1/x.txt",
                                "f:data/top/s1/y.txt", "f:data/top/s1/s11/z.txt", "f:data/top/s2/w.txt"}));
    // The platform refuses x.txt with an error.
    const auto refusingRemover = [&](const FileItem& removed) {
        // Refuses x.txt alone, reporting failure without touching it.
        return removed.name() != "x.txt" && Fncts::RemoveOneItem(removed);
    };
    // true means something was left behind.
    QVERIFY(Fncts::RemoveFileOrFolder(item("data/top"), stopOnError, refusingRemover));
    QCOMPARE(tree_fixture::list(at("data")), left);
    // ArretUrg is set only when stopping on error was asked for.
    QCOMPARE(Fncts::ArretUrg, stopOnError);

    // After the emergency stop every call that heeds it does nothing; the others still work.
    QVERIFY(tree_fixture::make(dir_->path(), {"f:data/later.txt"}));
    // With ArretUrg set, a call passing true removes nothing and reports something left. Without
    // it, the file is deleted. A call passing false deletes it in either case.
    QCOMPARE(Fncts::RemoveFileOrFolder(item("data/later.txt"), true), stopOnError);
    QCOMPARE(QFileInfo::exists(at("data/later.txt")), stopOnError);
    QVERIFY(!Fncts::RemoveFileOrFolder(item("data/later.txt"), false));
    QVERIFY(!QFileInfo::exists(at("data/later.txt")));
}

// No item reports something left, while a file that is already gone reports nothing left. A single
// file outside the data folder is still removed, unlike the folders refused below.
void TestFileHelpers::deleteOfOneItem_data() {
    QTest::addColumn<QString>("name"); // empty: none
    QTest::addColumn<bool>("somethingLeft");
    QTest::addRow("a file") << "data/file.txt" << false;
    QTest::addRow("none") << "" << true;
    QTest::addRow("a file that is already gone") << "data/absent.txt" << false;
    QTest::addRow("a file outside the data folder") << "elsewhere/game.tessarune" << false;
}

void TestFileHelpers::deleteOfOneItem() {
    QFETCH(QString, name);
    QFETCH(bool, somethingLeft);
    QVERIFY(tree_fixture::make(dir_->path(), {"f:data/file.txt", "f:elsewhere/game.tessarune"}));
    QCOMPARE(Fncts::RemoveFileOrFolder(item(name), false), somethingLeft);
    if (!name.isEmpty()) QVERIFY(!QFileInfo::exists(at(name)));
}

// Removing a link removes only the link, wherever it leads. A folder outside data, data itself,
// and a path reaching outside through a link inside data are all refused and report something
// left. A folder inside data is removed whole.
void TestFileHelpers::deleteStaysInTheDataFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("somethingLeft");
    QTest::addColumn<QStringList>("after");
    const QStringList outside{"d:outside", "d:outside/sub", "f:outside/keep.txt", "f:outside/sub/keep.txt"};
    const QStringList dataTree{"d:data", "d:data/inner", "f:data/inner/keep.txt"};
    QTest::addRow("link to a folder outside: only the link goes")
        << "data/toOutside" << false
        << QStringList{"d:data", "d:data/inner", "f:data/inner/keep.txt", "l:data/toInner"} + outside;
    QTest::addRow("link to a folder inside: only the link goes")
        << "data/toInner" << false
        << QStringList{"d:data", "d:data/inner", "f:data/inner/keep.txt", "l:data/toOutside"} + outside;
    QTest::addRow("folder outside the data folder: refused")
        << "outside" << true << dataTree + QStringList{"l:data/toInner", "l:data/toOutside"} + outside;
    QTest::addRow("the data folder itself: refused")
        << "data" << true << dataTree + QStringList{"l:data/toInner", "l:data/toOutside"} + outside;
    QTest::addRow("outside, reached through a link inside: refused")
        << "data/toOutside/sub" << true
        << dataTree + QStringList{"l:data/toInner", "l:data/toOutside"} + outside;
    QTest::addRow("folder inside: removed")
        << "data/inner" << false << QStringList{"d:data", "l:data/toInner", "l:data/toOutside"} + outside;
}

void TestFileHelpers::deleteStaysInTheDataFolder() {
    QFETCH(QString, name);
    QFETCH(bool, somethingLeft);
    QFETCH(QStringList, after);
    QVERIFY(tree_fixture::make(dir_->path(),
                               {"f:data/inner/keep.txt", "f:outside/keep.txt", "f:outside/sub/keep.txt",
                                "l:data/toOutside=outside", "l:data/toInner=data/inner"}));
    QCOMPARE(Fncts::RemoveFileOrFolder(item(name), false), somethingLeft);
    after.sort();
    // The whole temporary folder is listed, so a refusal or a followed link shows up as a
    // difference in any part of the tree.
    QCOMPARE(tree_fixture::list(dir_->path()), after);
}

// Uses a QCoreApplication, since these tests need no window.
QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_file_helpers.moc"
