// Where a test keeps what it writes. CTest gives each test its home, XDG folders and runtime folder in
// its scratch folder (tessarune_test_home), the runtime folder made private before the test starts (the
// runtime_folders fixture): without them a test writes into the account's own home and into /tmp. And
// the short folder the tests share with another user, which must leave room for a socket's path.
#include "platform/testing/test_services.h"
#include "shell/single_instance.h"
#include "utilities/app_data_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

class TestTestFolders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void runtimeFolderMadePrivate();
    void foldersInScratchFolder_data();
    void foldersInScratchFolder();
    void sharedTemporaryFolder_data();
    void sharedTemporaryFolder();
    void cleanupTestCase();

private:
    QString scratch_;
    std::unique_ptr<QTemporaryDir> shared_;
};

namespace {

constexpr QFile::Permissions kOpenToOthers = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::ExeOther;

// Sets TMPDIR, or unsets it, for the lifetime of one object, then puts back what it was.
class TemporaryFolderVariable {
public:
    explicit TemporaryFolderVariable(const std::optional<QString>& value) {
        if (qEnvironmentVariableIsSet("TMPDIR")) saved_ = qgetenv("TMPDIR");
        if (value)
            qputenv("TMPDIR", QFile::encodeName(*value));
        else
            qunsetenv("TMPDIR");
    }
    ~TemporaryFolderVariable() {
        if (saved_)
            qputenv("TMPDIR", *saved_);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderVariable(const TemporaryFolderVariable&) = delete;
    TemporaryFolderVariable& operator=(const TemporaryFolderVariable&) = delete;

private:
    std::optional<QByteArray> saved_;
};

} // namespace

void TestTestFolders::initTestCase() {
    scratch_ = QDir::cleanPath(qEnvironmentVariable("TESSARUNE_TEST_TMP"));
    QVERIFY2(QDir::isAbsolutePath(scratch_), "no scratch folder in TESSARUNE_TEST_TMP: run through CTest");
    // A short folder of the test's own, open to others, in /tmp: the shared folder where TMPDIR is not set.
    {
        const TemporaryFolderVariable unset(std::nullopt);
        shared_ = std::make_unique<QTemporaryDir>(platform::testing::sharedTemporaryFolder() +
                                                  QStringLiteral("/shared-XXXXXX"));
    }
    QVERIFY(shared_->isValid());
    QVERIFY(QFile::setPermissions(shared_->path(), kOpenToOthers));
}

// Read first, before anything in this process could make it: Qt makes a missing runtime folder whose
// parent exists.
void TestTestFolders::runtimeFolderMadePrivate() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QVERIFY2(!runtime.isEmpty(), "no XDG_RUNTIME_DIR");
    struct stat status {};
    QVERIFY2(::lstat(runtime.constData(), &status) == 0, "the runtime folder was not made before the test");
    QVERIFY2(S_ISDIR(status.st_mode), "the runtime folder is no folder");
    QCOMPARE(status.st_uid, ::geteuid());
    QCOMPARE(status.st_mode & 07777, mode_t(0700));
}

void TestTestFolders::foldersInScratchFolder_data() {
    QTest::addColumn<QByteArray>("variable");
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        QTest::addRow("%s", variable) << QByteArray(variable);
}

void TestTestFolders::foldersInScratchFolder() {
    QFETCH(QByteArray, variable);
    const QString folder = qEnvironmentVariable(variable.constData());
    QVERIFY2(QDir::cleanPath(folder).startsWith(scratch_ + QLatin1Char('/')),
             qPrintable(QStringLiteral("%1 is \"%2\", outside %3").arg(variable, folder, scratch_)));
}

// TMPDIR set to a folder under the test's own short one: what the tests get as their shared folder.
void TestTestFolders::sharedTemporaryFolder_data() {
    QTest::addColumn<QString>("below");  // TMPDIR under the short folder
    QTest::addColumn<int>("length");     // TMPDIR's length in bytes, padded with one more part; 0: as it is
    QTest::addColumn<bool>("made");      // its parts made, open to others
    QTest::addColumn<QString>("closed"); // a part of it then made the owner's alone
    QTest::addColumn<bool>("given");     // given as it is, else /tmp
    const int longest = int(platform::testing::kLongestSharedFolder);
    QTest::addRow("open to others") << "" << 0 << true << "" << true;
    QTest::addRow("as deep as leaves room for a socket") << "" << longest << true << "" << true;
    QTest::addRow("one byte deeper") << "" << longest + 1 << true << "" << false;
    QTest::addRow("136 bytes deep") << "" << 136 << true << "" << false;
    QTest::addRow("private") << "/own" << 0 << true << "/own" << false;
    QTest::addRow("below a private folder") << "/own/open" << 0 << true << "/own" << false;
    QTest::addRow("missing") << "/missing" << 0 << false << "" << false;
}

void TestTestFolders::sharedTemporaryFolder() {
    QFETCH(QString, below);
    QFETCH(int, length);
    QFETCH(bool, made);
    QFETCH(QString, closed);
    QFETCH(bool, given);
    QString temporary = shared_->path() + below;
    if (length > 0) temporary += QLatin1Char('/') + QString(length - temporary.size() - 1, u'x');
    if (made) {
        QVERIFY(QDir().mkpath(temporary));
        for (QString part = temporary; part != shared_->path(); part = QFileInfo(part).path())
            QVERIFY(QFile::setPermissions(part, kOpenToOthers));
    }
    if (!closed.isEmpty())
        QVERIFY(QFile::setPermissions(shared_->path() + closed,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const auto reopened = qScopeGuard([&] {
        if (!closed.isEmpty()) QFile::setPermissions(shared_->path() + closed, kOpenToOthers);
    });

    const TemporaryFolderVariable variable(temporary);
    const QString folder = platform::testing::sharedTemporaryFolder();
    QCOMPARE(folder, given ? temporary : QStringLiteral("/tmp"));
    // The deepest a test goes under it to the running copy's socket, which the program must still
    // put there, where another user's copy finds it.
    const QString data = folder + QStringLiteral("/home-XXXXXX/XDG_DATA_HOME/") + Fncts::kDataFolderName;
    QCOMPARE(shell::SingleInstance::SocketPath(data), data + QStringLiteral("/Tessarune.socket"));
}

// The runtime folder removed, so that a later run finds one only when the fixture has made it again.
void TestTestFolders::cleanupTestCase() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(scratch_) && runtime.startsWith(scratch_ + QLatin1Char('/')))
        QDir(runtime).removeRecursively();
}

QTEST_APPLESS_MAIN(TestTestFolders)
#include "tst_test_folders.moc"
