// Pictures and sounds are found next to the executable first (the build tree), else in the installed
// data folder found from the executable's own; a missing picture is a null image; the application's
// icon holds every scale there is.
#include "platform/resources.h"
#include "platform/testing/test_services.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Each slot checks one rule of resource lookup, and all of them write only under scratch_, a
// private temporary folder that goes away with the test object.
class TestResources : public QObject {
    Q_OBJECT
private slots:
    void folderRule_data();
    void folderRule();
    void installedDataIsRelative();
    void chosenFolderWins();
    void testsLoadTheBuildsPictures();
    void pictureFiles_data();
    void pictureFiles();
    void loadsTheVariantOfTheScale();
    void missingPictureIsNull_data();
    void missingPictureIsNull();
    void applicationIconHasEveryScale();

private:
    // QTemporaryDir replaces the XXXXXX tail with a unique suffix, so parallel runs do not
    // collide, and it removes the folder and whatever the slots saved in it when destroyed.
    QTemporaryDir scratch_{platform::testing::scratchFolder() + QStringLiteral("/resources-XXXXXX")};
};

void TestResources::folderRule_data() {
    QTest::addColumn<QStringList>("folders"); // made under the scratch folder; the executable is in "bin"
    QTest::addColumn<QString>("expected");

    // The installed data path is worked out from bin and cleaned, so any ".." in the relative
    // constant folds away and the result can be joined to root like the other rows.
    const QString installed = QDir::cleanPath("bin/" + platform::kInstalledDataFromExecutable);
    QTest::addRow("beside the executable wins") << QStringList{"bin/Resources", installed} << "bin/Resources";
    QTest::addRow("installed data folder when none beside") << QStringList{"bin", installed} << installed;
    // With neither folder present the search still answers bin/Resources, a folder that does not
    // exist, rather than an empty path.
    QTest::addRow("beside when there is neither") << QStringList{"bin"} << "bin/Resources";
}

void TestResources::folderRule() {
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    // A fresh root for each row keeps folders made for one row from answering the next row's
    // search.
    QTemporaryDir root(scratch_.path() + QStringLiteral("/rule-XXXXXX"));
    for (const QString& folder : folders) QVERIFY(QDir(root.path()).mkpath(folder));
    // The search starts from root/bin as the executable's folder and answers an absolute path, so
    // expected is joined to root the same way before comparing.
    QCOMPARE(platform::findResourcesFolder(root.filePath("bin")), root.filePath(expected));
}

void TestResources::installedDataIsRelative() {
    QVERIFY(QDir::isRelativePath(platform::kInstalledDataFromExecutable));
    // With no executable folder to start from, the search gives an empty path.
    QVERIFY(platform::findResourcesFolder(QString()).isEmpty());
}

void TestResources::chosenFolderWins() {
    // The searched answer is kept first, so clearing the choice can be shown to bring back the
    // very same folder.
    const QString searched = platform::resourcesFolder();
    platform::useResourcesFolder(scratch_.path());
    QCOMPARE(platform::resourcesFolder(), scratch_.path());
    // An empty folder clears the choice and resourcesFolder searches again, which also keeps later
    // slots from seeing the scratch folder.
    platform::useResourcesFolder(QString());
    QCOMPARE(platform::resourcesFolder(), searched);
}

// The window tests draw over the same pictures as the game, from the folder CTest names.
void TestResources::testsLoadTheBuildsPictures() {
    if (qEnvironmentVariableIsEmpty("TESSARUNE_TEST_RESOURCES")) QSKIP("run by hand: no build folder named");
    platform::testing::TestServices services;
    // 331 × 331 is the size of the build's CanvasFond picture at scale 1.
    QCOMPARE(platform::loadPicture(QStringLiteral("CanvasFond")).size(), QSize(331, 331));
    // The choice is cleared at the end so that no later slot inherits a folder chosen during this
    // one.
    platform::useResourcesFolder(QString());
}

void TestResources::pictureFiles_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("file");
    QTest::addRow("1x") << 1 << "/r/CanvasFond.png";
    QTest::addRow("2x") << 2 << "/r/CanvasFond@2x.png";
    QTest::addRow("3x") << 3 << "/r/CanvasFond@3x.png";
    // A scale of 0 names the same file as scale 1, the plain name; 2 and 3 get the @2x and @3x
    // suffix.
    QTest::addRow("0 reads as 1x") << 0 << "/r/CanvasFond.png";
}

void TestResources::pictureFiles() {
    QFETCH(int, scale);
    QFETCH(QString, file);
    QCOMPARE(platform::pictureFile("/r", "CanvasFond", scale), file);
    // Sounds have no scale variants: the name only gets .wav after the folder.
    QCOMPARE(platform::soundFile("/r", "Bop"), QStringLiteral("/r/Bop.wav"));
}

void TestResources::loadsTheVariantOfTheScale() {
    for (int scale : {1, 2}) {
        // Each variant is 10 pixels per scale on a side, so the loaded size tells which file was
        // read: 10 × 10 for scale 1, 20 × 20 for scale 2.
        QImage picture(10 * scale, 10 * scale, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // Saving under the name pictureFile gives means the loader is tested against the same
        // naming rule it uses.
        QVERIFY(picture.save(platform::pictureFile(scratch_.path(), "Badge", scale)));
    }
    QCOMPARE(platform::loadPictureFrom(scratch_.path(), "Badge", 1).size(), QSize(10, 10));
    QCOMPARE(platform::loadPictureFrom(scratch_.path(), "Badge", 2).size(), QSize(20, 20));
}

void TestResources::missingPictureIsNull_data() {
    QTest::addColumn<QString>("name");
    QTest::addRow("no such file") << "Nothing";
    QTest::addRow("empty name") << "";
    // A name that carries a folder part must also come back as a null image.
    QTest::addRow("name with a folder") << "../Badge";
}

void TestResources::missingPictureIsNull() {
    QFETCH(QString, name);
    QVERIFY(platform::loadPictureFrom(scratch_.path(), name, 1).isNull());
    // The @3x name is tried as well, and it must be null too.
    QVERIFY(platform::loadPictureFrom(scratch_.path(), name, 3).isNull());
}

void TestResources::applicationIconHasEveryScale() {
    QTemporaryDir folder(scratch_.path() + QStringLiteral("/icon-XXXXXX"));
    // An empty folder gives a null icon, checked before any file is written.
    QVERIFY(platform::applicationIconFrom(folder.path()).isNull());
    for (int scale : {1, 2, 3}) {
        // 128 pixels times the scale, so the three files must show up as 128, 256 and 384 square
        // sizes in the icon.
        QImage picture(128 * scale, 128 * scale, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(platform::pictureFile(folder.path(), "IconApp_128", scale)));
    }
    QCOMPARE(platform::applicationIconFrom(folder.path()).availableSizes(),
             (QList<QSize>{{128, 128}, {256, 256}, {384, 384}}));
}

// The icon is made of pixmaps, which need the GUI.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
