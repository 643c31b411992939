/*
 * Helpers for end-to-end tests that run the game as a process of its own. Home::make builds a
 * temporary home folder with a runtime folder beside it, owner-only XDG folders and the game's
 * data folder, plus an environment that points the process at them. preferences() writes the text
 * of a preferences file. giveTo, runAs and limitThreads hand the home to another user, start the
 * process as that user and cap that process's thread count. They work only for the administrator.
 * catchesTermination, threadsOf and idleUser read /proc to see what running processes do and own.
 */
#include "game_process.h"

#include "platform/testing/test_services.h"
#include "tests/doubles/root_only.h"
#include "utilities/app_data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace game_process {

namespace {

// The real user id of a process, and its thread count, from /proc; nothing for a process gone.
struct ProcessCount {
    uid_t user = 0;
    int threads = 0;
};

// The Uid line lists real, effective, saved and file-system ids separated by tabs, and the first
// is taken: "Uid:\t1000\t0\t0\t0" gives 1000. Both fields must parse; a process gone before its
// status is read gives nothing.
std::optional<ProcessCount> countOf(const QString& pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    ProcessCount count;
    bool user = false;
    bool threads = false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Uid:")) {
            count.user = line.mid(4).trimmed().split('\t').value(0).toUInt(&user);
        } else if (line.startsWith("Threads:")) {
            count.threads = line.mid(8).trimmed().toInt(&threads);
        }
    }
    if (!user || !threads) return std::nullopt;
    return count;
}

} // namespace

bool Home::make(const QString& base) {
    // The home folder goes under the caller's base, while the runtime folder goes under the shared
    // temporary folder.
    home = std::make_unique<QTemporaryDir>(base + QStringLiteral("/home-XXXXXX"));
    runtime = std::make_unique<QTemporaryDir>(platform::testing::sharedTemporaryFolder() +
                                              QStringLiteral("/run-XXXXXX"));
    if (!home->isValid() || !runtime->isValid()) return false;
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home->path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home->filePath(QString::fromLatin1(name));
        // Each XDG folder is made mode 0700 and put in the environment; the first folder that
        // fails ends the call with false.
        if (!QDir().mkpath(folder) ||
            !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        environment.insert(QString::fromLatin1(name), folder);
    }
    data = home->filePath(QStringLiteral("XDG_DATA_HOME/") + Fncts::kDataFolderName);
    return QDir().mkpath(data) &&
           QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each line is "key :@: value" ending in CRLF; only the Vol value and the OuvPart value ("True" or
// "False") vary.
QByteArray preferences(bool autoSave, int volume) {
    return "Date Launch :@: 2026-03-14 09:26:53\r\n"
           "Deja Envoye Don 02 :@: True\r\n"
           "Auto Check Update :@: False\r\n"
           "AffPref :@: False\r\n"
           "TpsCalcul :@: 60\r\n"
           "AffNbDir :@: False\r\n"
           "Vol :@: " +
           QByteArray::number(volume) +
           "\r\n"
           "Transp :@: 195\r\n"
           "Aide :@: 1\r\n"
           "OuvPart :@: " +
           (autoSave ? "True" : "False") +
           "\r\n"
           "DiagAlert :@: True\r\n"
           "TouchMagic :@: 1\r\n";
}

bool giveTo(const QString& folder, uid_t user) {
    // lchown changes a symbolic link itself rather than its target. The group is set to the same
    // number as the user, and the walk stops at the first failure, leaving the entries before it
    // already changed.
    if (::lchown(QFile::encodeName(folder).constData(), user, user) != 0) return false;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (::lchown(QFile::encodeName(it.next()).constData(), user, user) != 0) return false;
    return true;
}

bool catchesTermination(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        // SigCgt is a hex mask with bit n-1 set for each caught signal n, so SIGTERM (15) is bit
        // 14, 0x4000. The first SigCgt line decides.
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask & (1ULL << (SIGTERM - 1))) != 0;
    }
    return false;
}

int threadsOf(uid_t user) {
    int total = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Entries such as "self" are skipped; a process that ends between the listing and the read
        // is skipped too.
        if (!pid.front().isDigit()) continue;
        const std::optional<ProcessCount> count = countOf(pid);
        if (count && count->user == user) total += count->threads;
    }
    return total;
}

std::optional<uid_t> idleUser() {
    // The first id from 64000 to 64099 that owns no thread, or nothing when every one of them
    // does.
    for (uid_t user = 64000; user < 64100; ++user)
        if (threadsOf(user) == 0) return user;
    return std::nullopt;
}

void runAs(QProcess& process, const QProcessEnvironment& environment, uid_t user) {
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // The modifier runs in the child after fork and before exec; if becoming the user fails, the
    // child exits 127 before the game starts.
    process.setChildProcessModifier([user] {
        if (!root_only::becomeUser(user)) ::_exit(127);
    });
}

bool limitThreads(pid_t pid, uid_t user, int limit) {
    QProcess limiter;
    // The modifier sets both the soft and the hard RLIMIT_NPROC of the game's process, then exits
    // with 0 or 1 before /bin/true is ever executed, so the exit code reports prlimit alone. The
    // wait lasts at most 10 s.
    limiter.setChildProcessModifier([user, pid, limit] {
        const rlimit held{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (!root_only::becomeUser(user)) ::_exit(127);
        ::_exit(::prlimit(pid, RLIMIT_NPROC, &held, nullptr) == 0 ? 0 : 1);
    });
    limiter.start(QStringLiteral("/bin/true"), {});
    return limiter.waitForFinished(10000) && limiter.exitStatus() == QProcess::NormalExit &&
           limiter.exitCode() == 0;
}

} // namespace game_process
