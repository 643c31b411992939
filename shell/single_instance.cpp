#include "shell/single_instance.h"

#include "saved_games/command_line.h"
#include "shell/instance_message.h"
#include "utilities/app_data_folder.h"
#include "utilities/atomic_file.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/sound_playback.h"

#include <QChildEvent>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

const QString kLockName = QStringLiteral("Tessarune.lock");
const QString kSocketName = QStringLiteral("Tessarune.socket");
// In the runtime folder, shared by every data folder of the user, the name carries its data folder's
// own part ("tessarune-0123456789abcdef.socket").
const QString kRuntimeSocketName = QStringLiteral("tessarune-%1.socket");
// A local socket's path must fit the system's address field (108 bytes on Linux, with its end).
constexpr qsizetype kLongestSocketPath = 100;
// More than any real list of documents; a peer that sends more is cut off.
constexpr qsizetype kLargestHandOver = 1 << 20;
constexpr int kPeerTimeoutMs = 10000;
constexpr int kReachRetryMs = 50;
constexpr int kRelistenMs = 1000;

// QLocalServer closes itself for good, without a word, when it fails to accept a connection (no
// file descriptor left, say). The removal of its socket notifier, one of its children, is the sign.
class HandOverServer final : public QLocalServer {
public:
    explicit HandOverServer(std::function<void()> childRemoved) : childRemoved_(std::move(childRemoved)) {}

protected:
    void childEvent(QChildEvent* event) override {
        QLocalServer::childEvent(event);
        if (event->removed() && childRemoved_) childRemoved_();
    }

private:
    std::function<void()> childRemoved_;
};

int msecsLeft(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

// Connects `socket` to the running copy, trying again until the deadline: a copy that took the lock
// a moment ago may not be listening yet.
bool connectBefore(QLocalSocket& socket, const QString& path, const QDeadlineTimer& deadline) {
    if (path.isEmpty()) return false;
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(msecsLeft(deadline))) return true;
        socket.abort();
        if (deadline.hasExpired()) return false;
        QThread::msleep(kReachRetryMs);
    }
}

bool answers(const QString& path, int reachMs) {
    QLocalSocket socket;
    return connectBefore(socket, path, QDeadlineTimer(reachMs));
}

// One try: a running copy that listens answers at once.
bool answersNow(const QString& path) {
    if (path.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    return socket.waitForConnected(kReachRetryMs);
}

// Something that is not a regular file has the lock's name. QLockFile would read a FIFO there and
// wait for ever, and could never replace a folder or judge a link.
bool notAFile(const QString& path) {
    struct stat named {};
    return ::lstat(QFile::encodeName(path).constData(), &named) == 0 && !S_ISREG(named.st_mode);
}

// A copy creates its lock file empty and then takes the file's kernel lock: until then, nothing
// tells its new file from an empty leftover but its age.
bool mayBeACopysNewLock(const struct stat& file) {
    const qint64 ageMs = QDateTime::currentMSecsSinceEpoch() -
                         (qint64(file.st_mtim.tv_sec) * 1000 + file.st_mtim.tv_nsec / 1000000);
    return file.st_size == 0 && std::abs(ageMs) < SingleInstance::kNewLockMs;
}

enum class Leftover {
    Removed,  // nobody held it: it is gone
    InUse,    // a process holds it, may be about to (a copy's new lock), or is removing it
    Gone,     // no lock file any more
    NotAFile, // a link, a folder or anything but a regular file has the name
};

// Removes the lock file unless a process holds it. A running copy holds the native lock of its lock
// file (QLockFile takes one) for as long as it runs, whatever the file says; a file nobody holds is
// a leftover, however empty or garbled. `evenNew`: an empty file that was made a moment ago goes too.
Leftover removeUnheldLock(const QString& path, bool evenNew) {
    // The guard QLockFile itself takes to remove a stale lock, so two copies never remove at once:
    // one could otherwise remove the lock the other has just taken.
    QLockFile guard(path + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0)) return Leftover::InUse;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Leftover::Gone;
        return notAFile(path) ? Leftover::NotAFile : Leftover::InUse;
    }
    Leftover found = Leftover::InUse;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) != 0) {
        found = Leftover::InUse;
    } else if (!S_ISREG(opened.st_mode)) {
        found = Leftover::NotAFile;
    } else if (!evenNew && mayBeACopysNewLock(opened)) {
        // Even a test of its kernel lock could make that copy's own attempt fail.
        found = Leftover::InUse;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name.constData(), &named) == 0 &&
               opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        // The name must still be the file that was found unheld.
        found = ::unlink(name.constData()) == 0 ? Leftover::Removed : Leftover::InUse;
    }
    ::close(fd);
    return found;
}

// The user of the process at the other end of `peer`, as the kernel recorded it at the connection,
// is the player's. Root is not the player either, unless the game runs as root.
bool fromThePlayer(const QLocalSocket& peer) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    return ::getsockopt(int(peer.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof(credentials) && credentials.uid == ::geteuid();
}

bool fits(const QString& path) {
    return !path.isEmpty() && QFile::encodeName(path).size() <= kLongestSocketPath;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent), server_(std::make_unique<HandOverServer>(
                           [this] { QTimer::singleShot(0, this, &SingleInstance::listenAgainIfClosed); })) {
    relisten_.setInterval(kRelistenMs);
    connect(&relisten_, &QTimer::timeout, this, &SingleInstance::listenAgainIfClosed);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::SocketPath(const QString& folder) {
    // The same folder reached through a link has the same running copy, so the choice is made on
    // the folder's own path.
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QDir(folder).absolutePath());
    const QString inFolder = QDir(canonical).filePath(kSocketName);
    if (fits(inFolder)) return inFolder;
    // Qt gives a runtime folder only when it is the user's own, mode 0700, and not a link.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        // Each data folder (two profiles, say) has its own running copy.
        const QByteArray digest =
            QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256)
                .toHex()
                .left(16);
        const QString inRuntime = QDir(runtime).filePath(kRuntimeSocketName.arg(QString::fromLatin1(digest)));
        if (fits(inRuntime)) return inRuntime;
    }
    return {};
}

QString SingleInstance::HandOverFailedText() {
    return Localisation::Txt_DejaOuvert();
}

SingleInstance::Claim SingleInstance::ClaimIn(const QString& folder, int reachMs) {
    if (lock_) return Claim::First;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return Claim::Unavailable;
    // The lock and the socket go only where nobody else can reach them: another user who made the
    // folder could listen there and take the player's documents. The game window's opening says so.
    if (Fncts::MakeFolderPrivate(folder) != Fncts::FolderPrivacy::Private) return Claim::Unavailable;
    folder_ = folder;
    const QString lockPath = QDir(folder).filePath(kLockName);
    if (notAFile(lockPath)) return Claim::LockNotAFile;
    auto lock = std::make_unique<QLockFile>(lockPath);
    // QLockFile takes over a lock whose process has ended; however long the game has been running,
    // its lock never grows stale by age.
    lock->setStaleLockTime(0);
    const QString socket = SocketPath(folder_);
    const QDeadlineTimer deadline(reachMs);
    while (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError) return Claim::Unavailable;
        // Once nobody has answered for reachMs, an unheld empty file is no copy's new lock either. One
        // reading of the clock a round: a deadline that passed between the removal's test and the
        // verdict would call a leftover that was never tried for removal a silent copy.
        const bool expired = deadline.hasExpired();
        const Leftover found = removeUnheldLock(lockPath, expired);
        if (found == Leftover::NotAFile) return Claim::LockNotAFile;
        if (found == Leftover::Gone && !expired) continue;
        if (found == Leftover::Removed) {
            if (lock->tryLock(0)) break;
            if (lock->error() != QLockFile::LockFailedError) return Claim::Unavailable;
            // Another copy that found the same leftover may have taken the lock a moment ago.
            return answers(socket, reachMs) ? Claim::OtherCopy : Claim::SilentCopy;
        }
        // Held: a copy that took the lock at this instant may not be listening yet.
        if (answersNow(socket)) return Claim::OtherCopy;
        if (expired) return Claim::SilentCopy;
        QThread::msleep(kReachRetryMs);
    }
    lock_ = std::move(lock);
    listen();
    return Claim::First;
}

void SingleInstance::Release() {
    relisten_.stop();
    server_->close();
    lock_.reset();
}

bool SingleInstance::Listening() const {
    return server_->isListening();
}

void SingleInstance::listen() {
    const QString path = SocketPath(folder_);
    if (path.isEmpty()) return;
    // Left by a copy that died, or by this one when its socket closed: the lock says no other copy
    // uses it.
    QLocalServer::removeServer(path);
    // Bound where it stays, in a folder closed to others (the data folder, made private by ClaimIn, or
    // the user's own runtime folder). A socket option would have Qt bind it in a hidden folder made
    // for the purpose and move it here, and a kill in between would leave that folder for good.
    if (server_->listen(path)) {
        relisten_.stop();
        // Its mode and its folder's keep other users from connecting only where the file system
        // honours modes; where it ignores them (a FAT or network drive) anyone can connect, and the
        // running copy hangs up on whoever is not the player (acceptConnection).
        ::chmod(QFile::encodeName(path).constData(), S_IRWXU);
    } else if (!relisten_.isActive()) {
        relisten_.start();
    }
}

void SingleInstance::listenAgainIfClosed() {
    if (lock_ && !server_->isListening()) listen();
}

int SingleInstance::RemoveLeftoverTemporaries(const QStringList& names) const {
    // The folder may be reached through a link of the player's own (ClaimIn looked at it); the
    // removal itself never follows one.
    return lock_ ? Fncts::RemoveLeftoverTemporaries(QFileInfo(folder_).canonicalFilePath(), names) : 0;
}

bool SingleInstance::HandOver(const QStringList& paths, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (!connectBefore(socket, SocketPath(folder_), deadline)) return false;
    socket.write(EncodeHandOver(paths));
    if (!socket.waitForBytesWritten(msecsLeft(deadline))) return false;
    // The running copy answers with one NUL byte once it has the whole list.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(msecsLeft(deadline))) return false;
    return socket.read(1) == QByteArray(1, '\0');
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        // Another user, or the administrator, could hand the player's game a document of theirs:
        // closed before anything is read from it.
        if (!fromThePlayer(*peer)) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        auto received = std::make_shared<QByteArray>();
        QPointer<QLocalSocket> guard(peer);
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        // A peer that never finishes is dropped.
        QTimer::singleShot(kPeerTimeoutMs, peer, [guard] {
            if (guard) guard->abort();
        });
        connect(peer, &QLocalSocket::readyRead, this, [this, guard, received] {
            if (!guard) return;
            *received += guard->readAll();
            if (received->size() > kLargestHandOver) {
                guard->abort();
                return;
            }
            const std::optional<QStringList> paths = DecodeHandOver(*received);
            if (!paths) return;
            guard->write(QByteArray(1, '\0'));
            guard->flush();
            guard->disconnectFromServer();
            received->clear();
            emit documentsReceived(*paths);
        });
    }
}

bool HandedToRunningCopy(SingleInstance& instance, const QString& folder, const QStringList& arguments,
                         int reachMs) {
    const SingleInstance::Claim claim = instance.ClaimIn(folder, reachMs);
    if (claim == SingleInstance::Claim::First || claim == SingleInstance::Claim::Unavailable) return false;
    if (claim == SingleInstance::Claim::LockNotAFile) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(Localisation::Txt_VerrouPasFichier(), QDir(folder).filePath(kLockName),
                           Localisation::Btn_Quit(), QString(), QString(), Fncts::kIconCaution);
        return true;
    }
    QStringList paths;
    for (const Fncts::FileItem& document : savedgames::DocumentsFromArguments(arguments, QDir::currentPath()))
        paths.append(document.path());
    if (claim == SingleInstance::Claim::SilentCopy || !instance.HandOver(paths)) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(SingleInstance::HandOverFailedText(), QString(), Localisation::Btn_Quit(),
                           QString(), QString(), Fncts::kIconCaution);
    }
    return true;
}

} // namespace shell
