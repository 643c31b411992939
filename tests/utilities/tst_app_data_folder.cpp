// DefDossAppDataPref against temporary XDG folders: a fresh account, an older folder to rename,
// both present, an unusable base, a name taken by a file, the folders' modes, a second call, and a
// data folder that others may enter or that another user owns; and the folder named as the one that
// holds the data folder, after the XDG variables and the opening.
#include "platform/qt_services_parts.h"
#include "platform/testing/test_services.h"
#include "tests/doubles/root_only.h"
#include "tree_fixture.h"
#include "utilities/app_data_folder.h"
#include "utilities/module_values.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using Fncts::DataFolderState;
Q_DECLARE_METATYPE(Fncts::DataFolderState)

class TestAppDataFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cases_data();
    void cases();
    void createdFoldersArePrivate_data();
    void createdFoldersArePrivate();
    void secondCallChangesNothing();
    void widerFolderMadePrivate_data();
    void widerFolderMadePrivate();
    void othersFolderRefused_data();
    void othersFolderRefused();
    void placeNamedWhereItIs_data();
    void placeNamedWhereItIs();

private:
    // Points HOME and the XDG folders below the scratch folder.
    void pointAt(const QString& data, const QString& config);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<platform::testing::TestServices> doubles_;
    platform::QtSpecialFolders qtFolders_;
    std::unique_ptr<platform::ServicesScope> realFolders_;
};

// The exact folder name: saved preferences and auto-saves are found again under it.
const QString kDatas = QStringLiteral("org.tessarune.Tessarune Datas");

void TestAppDataFolder::init() {
    dir_ = std::make_unique<QTemporaryDir>(platform::testing::scratchFolder() +
                                           QStringLiteral("/appdata-XXXXXX"));
    QVERIFY(dir_->isValid());
    doubles_ = std::make_unique<platform::testing::TestServices>();
    auto set = doubles_->set();
    set.folders = &qtFolders_;
    realFolders_ = std::make_unique<platform::ServicesScope>(set);
    Fncts::ResetModuleValues();
}

void TestAppDataFolder::cleanup() {
    realFolders_.reset();
    doubles_.reset();
}

void TestAppDataFolder::pointAt(const QString& data, const QString& config) {
    qputenv("HOME", QFile::encodeName(dir_->filePath("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_->filePath(data)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->filePath(config)));
}

void TestAppDataFolder::cases_data() {
    QTest::addColumn<QString>("data");   // XDG_DATA_HOME below the scratch folder
    QTest::addColumn<QString>("config"); // XDG_CONFIG_HOME
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<DataFolderState>("result");
    QTest::addColumn<QString>("dossierPref"); // below the scratch folder; empty: none
    QTest::addColumn<QStringList>("after");   // the whole tree afterwards
    QTest::addColumn<int>("beeps");

    QTest::addRow("fresh account: base and folder created")
        << "home/.local/share"
        << "home/.config" << QStringList{} << DataFolderState::Ready << "home/.local/share/" + kDatas
        << QStringList{"d:home", "d:home/.local", "d:home/.local/share", "d:home/.local/share/" + kDatas}
        << 0;
    QTest::addRow("older folder renamed where it lies, new one created")
        << "data"
        << "cfg" << QStringList{"d:data", "f:cfg/Tessarune/Tessarune Prefs.txt"} << DataFolderState::Ready
        << "data/" + kDatas
        << QStringList{"d:cfg", "d:cfg/" + kDatas, "f:cfg/" + kDatas + "/Tessarune Prefs.txt", "d:data",
                       "d:data/" + kDatas}
        << 0;
    QTest::addRow("one folder for both: the renamed folder is the data folder")
        << "share"
        << "share" << QStringList{"f:share/Tessarune/Tessarune Prefs.txt"} << DataFolderState::Ready
        << "share/" + kDatas
        << QStringList{"d:share", "d:share/" + kDatas, "f:share/" + kDatas + "/Tessarune Prefs.txt"} << 0;
    QTest::addRow("both present: older folder untouched")
        << "data"
        << "cfg" << QStringList{"d:data/" + kDatas, "d:cfg/Tessarune"} << DataFolderState::Ready
        << "data/" + kDatas << QStringList{"d:cfg", "d:cfg/Tessarune", "d:data", "d:data/" + kDatas} << 0;
    QTest::addRow("older folder is a link: not renamed")
        << "data"
        << "cfg" << QStringList{"d:data", "d:real", "l:cfg/Tessarune=real"} << DataFolderState::Ready
        << "data/" + kDatas << QStringList{"d:cfg", "d:data", "d:data/" + kDatas, "d:real", "l:cfg/Tessarune"}
        << 0;
    QTest::addRow("new name taken in the preferences folder: not renamed")
        << "data"
        << "cfg" << QStringList{"d:data", "d:cfg/Tessarune", "f:cfg/" + kDatas} << DataFolderState::Ready
        << "data/" + kDatas
        << QStringList{"d:cfg", "d:cfg/Tessarune", "f:cfg/" + kDatas, "d:data", "d:data/" + kDatas} << 0;
    QTest::addRow("no preferences folder")
        << "data"
        << "nocfg" << QStringList{"d:data"} << DataFolderState::Ready << "data/" + kDatas
        << QStringList{"d:data", "d:data/" + kDatas} << 0;
    QTest::addRow("data folder is a link to a folder: its target")
        << "data"
        << "cfg" << QStringList{"d:real", "l:data/" + kDatas + "=real"} << DataFolderState::Ready << "real"
        << QStringList{"d:data", "d:real", "l:data/" + kDatas} << 0;
    QTest::addRow("base cannot be made: silent")
        << "file/share"
        << "cfg" << QStringList{"f:file"} << DataFolderState::Unusable << "" << QStringList{"f:file"} << 0;
    QTest::addRow("folder name taken by a file: reported")
        << "data"
        << "cfg" << QStringList{"f:data/" + kDatas} << DataFolderState::Unusable << "data/" + kDatas
        << QStringList{"d:data", "f:data/" + kDatas} << 3;
}

void TestAppDataFolder::cases() {
    QFETCH(QString, data);
    QFETCH(QString, config);
    QFETCH(QStringList, before);
    QFETCH(DataFolderState, result);
    QFETCH(QString, dossierPref);
    QFETCH(QStringList, after);
    QFETCH(int, beeps);
    pointAt(data, config);
    QVERIFY(tree_fixture::make(dir_->path(), before));

    QCOMPARE(Fncts::DefDossAppDataPref(), result);
    QCOMPARE(Fncts::DossierPref ? Fncts::DossierPref->path() : QString(),
             dossierPref.isEmpty() ? QString() : dir_->filePath(dossierPref));
    after.sort();
    QCOMPARE(tree_fixture::list(dir_->path()), after);
    QCOMPARE(doubles_->beeper.count(), beeps);
    const auto reports = doubles_->dialogs.plainTexts();
    QCOMPARE(reports.size(), beeps ? 1u : 0u);
    if (beeps)
        QCOMPARE(reports.front(),
                 QStringLiteral("Error ! Please contact the authors.\n"
                                "DefDossAppDataPref, problem while creating Preferences folder!"));
}

void TestAppDataFolder::createdFoldersArePrivate_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("made"); // every folder the call creates
    QTest::addRow("fresh account") << QStringList{}
                                   << QStringList{"home", "home/.local", "home/.local/share",
                                                  "home/.local/share/" + kDatas};
    QTest::addRow("the base already there")
        << QStringList{"d:home/.local/share"} << QStringList{"home/.local/share/" + kDatas};
}

void TestAppDataFolder::createdFoldersArePrivate() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, made);
    pointAt("home/.local/share", "home/.config");
    QVERIFY(tree_fixture::make(dir_->path(), before));
    QCOMPARE(Fncts::DefDossAppDataPref(), DataFolderState::Ready);
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& folder : made)
        QCOMPARE(QFile::permissions(dir_->filePath(folder)) &
                     ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFileDevice::Permissions(ownerOnly));
}

void TestAppDataFolder::secondCallChangesNothing() {
    pointAt("data", "cfg");
    QVERIFY(tree_fixture::make(dir_->path(), {"d:cfg/Tessarune"}));
    QCOMPARE(Fncts::DefDossAppDataPref(), DataFolderState::Ready);
    QStringList expected = tree_fixture::list(dir_->path()) + QStringList{"d:cfg/Tessarune"};
    expected.sort();
    // An older folder that turns up again is left alone once the data folder exists.
    QVERIFY(tree_fixture::make(dir_->path(), {"d:cfg/Tessarune"}));
    QCOMPARE(Fncts::DefDossAppDataPref(), DataFolderState::Ready);
    QCOMPARE(tree_fixture::list(dir_->path()), expected);
    QCOMPARE(Fncts::DossierPref->path(), dir_->filePath("data/" + kDatas));
}

namespace {

constexpr uid_t kOtherUser = 65534; // "nobody"

// The folder's mode bits (a link followed), or -1.
int modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// The item's owner (a link itself, not followed).
uid_t ownerOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_uid : uid_t(-1);
}

} // namespace

// In a data home others may write in, a folder of the player's own with a wider mode is closed to
// everyone else before anything is written in it; a link of the player's own is followed.
void TestAppDataFolder::widerFolderMadePrivate_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("folder"); // the folder whose mode is widened, then checked
    QTest::addRow("the data folder") << QStringList{"d:data/" + kDatas} << "data/" + kDatas;
    QTest::addRow("behind a link of the player's own")
        << QStringList{"d:real", "l:data/" + kDatas + "=real"} << "real";
}

void TestAppDataFolder::widerFolderMadePrivate() {
    QFETCH(QStringList, before);
    QFETCH(QString, folder);
    pointAt("data", "cfg");
    QVERIFY(tree_fixture::make(dir_->path(), before));
    QVERIFY(::chmod(QFile::encodeName(dir_->filePath(folder)).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(dir_->filePath("data")).constData(), 0777) == 0);

    QCOMPARE(Fncts::DefDossAppDataPref(), DataFolderState::Ready);
    QCOMPARE(Fncts::DossierPref->path(), dir_->filePath(folder));
    QCOMPARE(modeOf(dir_->filePath(folder)), 0700);
    // The platform's data home is not the program's to close: others may share it by design.
    QCOMPARE(modeOf(dir_->filePath("data")), 0777);
    QCOMPARE(doubles_->beeper.count(), 0);
}

// Another user made the data folder first, or planted a link in its place: it is refused before
// anything is created, renamed or changed, silently (the window's opening says so).
void TestAppDataFolder::othersFolderRefused_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("theirs"); // chown to another user; a link is changed itself
    QTest::addRow("a folder another user owns")
        << QStringList{"d:data/" + kDatas, "d:cfg/Tessarune"} << QStringList{"data/" + kDatas};
    QTest::addRow("a link of the player's to another user's folder")
        << QStringList{"d:theirs", "l:data/" + kDatas + "=theirs"} << QStringList{"theirs"};
    QTest::addRow("another user's link to the player's folder")
        << QStringList{"d:mine", "l:data/" + kDatas + "=mine"} << QStringList{"data/" + kDatas};
    QTest::addRow("another user's link leading nowhere yet")
        << QStringList{"d:data", "d:cfg/Tessarune", "l:data/" + kDatas + "=planted"}
        << QStringList{"data/" + kDatas};
}

void TestAppDataFolder::othersFolderRefused() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    QFETCH(QStringList, before);
    QFETCH(QStringList, theirs);
    pointAt("data", "cfg");
    QVERIFY(tree_fixture::make(dir_->path(), before));
    for (const QString& path : theirs) {
        const QByteArray name = QFile::encodeName(dir_->filePath(path));
        QVERIFY(::lchown(name.constData(), kOtherUser, kOtherUser) == 0);
        if (!QFileInfo(dir_->filePath(path)).isSymLink()) QVERIFY(::chmod(name.constData(), 0777) == 0);
    }
    const QStringList tree = tree_fixture::list(dir_->path());

    QCOMPARE(Fncts::DefDossAppDataPref(), DataFolderState::OtherUser);
    QVERIFY(!Fncts::DossierPref);
    QCOMPARE(tree_fixture::list(dir_->path()), tree);
    for (const QString& path : theirs) {
        QCOMPARE(ownerOf(dir_->filePath(path)), kOtherUser);
        if (!QFileInfo(dir_->filePath(path)).isSymLink()) QCOMPARE(modeOf(dir_->filePath(path)), 0777);
    }
    QCOMPARE(doubles_->beeper.count(), 0);
    QVERIFY(doubles_->dialogs.plainTexts().empty());
}

void TestAppDataFolder::placeNamedWhereItIs_data() {
    QTest::addColumn<QString>("data");       // XDG_DATA_HOME below the scratch folder; empty: unset
    QTest::addColumn<QStringList>("before"); // the tree before the opening
    QTest::addColumn<bool>("opened");        // the opening has set DossierPref
    QTest::addColumn<QString>("place");      // "*" stands for the scratch folder

    QTest::addRow("XDG_DATA_HOME unset") << "" << QStringList{} << false << "~/.local/share";
    QTest::addRow("XDG_DATA_HOME in the home") << "home/data" << QStringList{} << false << "~/data";
    QTest::addRow("XDG_DATA_HOME is the home") << "home" << QStringList{} << false << "~";
    QTest::addRow("XDG_DATA_HOME outside the home") << "xdg-data" << QStringList{} << false << "*/xdg-data";
    QTest::addRow("beside the home, its name longer")
        << "home2/share" << QStringList{} << false << "*/home2/share";
    QTest::addRow("opened, XDG_DATA_HOME outside the home")
        << "xdg-data" << QStringList{} << true << "*/xdg-data";
    QTest::addRow("opened, the data folder a link: where it leads")
        << "home/data" << QStringList{"d:real/datas", "l:home/data/" + kDatas + "=real/datas"} << true
        << "*/real";
}

// The folder that the About window names as the one holding the data folder.
void TestAppDataFolder::placeNamedWhereItIs() {
    QFETCH(QString, data);
    QFETCH(QStringList, before);
    QFETCH(bool, opened);
    QFETCH(QString, place);
    pointAt(data, "home/.config");
    if (data.isEmpty()) qunsetenv("XDG_DATA_HOME");
    QVERIFY(tree_fixture::make(dir_->path(), before));
    if (opened) QCOMPARE(Fncts::DefDossAppDataPref(), DataFolderState::Ready);

    QCOMPARE(Fncts::DataFolderPlace(), place.replace(QLatin1Char('*'), dir_->path()));
}

QTEST_GUILESS_MAIN(TestAppDataFolder)
#include "tst_app_data_folder.moc"
