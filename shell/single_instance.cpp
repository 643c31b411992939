#include "shell/single_instance.h"

#include "saved_games/command_line.h"
#include "shell/instance_message.h"
#include "utilities/app_data_folder.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/sound_playback.h"

#include <QChildEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

const QString kLockName = QStringLiteral("Tessarune.lock");
const QString kSocketName = QStringLiteral("Tessarune.socket");
const QString kRuntimeSocketName = QStringLiteral("org.tessarune.Tessarune.socket");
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

// Removes the lock file unless a process holds it. A running copy holds the native lock of its lock
// file (QLockFile takes one) for as long as it runs, whatever the file says; a file nobody holds is
// a leftover, however empty or garbled.
void removeUnheldLock(const QString& path) {
    // The guard QLockFile itself takes to remove a stale lock, so two copies never remove at once:
    // one could otherwise remove the lock the other has just taken.
    QLockFile guard(path + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0)) return;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    // The name must still be the file that was found unheld.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(name.constData(), &named) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino)
        ::unlink(name.constData());
    ::close(fd);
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
    const QString inFolder = QDir(folder).filePath(kSocketName);
    if (fits(inFolder)) return inFolder;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString inRuntime = QDir(runtime).filePath(kRuntimeSocketName);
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
    auto lock = std::make_unique<QLockFile>(lockPath);
    // QLockFile takes over a lock whose process has ended; however long the game has been running,
    // its lock never grows stale by age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError) return Claim::Unavailable;
        const QString socket = SocketPath(folder_);
        if (answers(socket, reachMs)) return Claim::OtherCopy;
        removeUnheldLock(lockPath);
        if (!lock->tryLock(0)) {
            if (lock->error() != QLockFile::LockFailedError) return Claim::Unavailable;
            // Another copy that found the same leftover may have taken the lock a moment ago.
            return answers(socket, reachMs) ? Claim::OtherCopy : Claim::SilentCopy;
        }
    }
    lock_ = std::move(lock);
    listen();
    return Claim::First;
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
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(path))
        relisten_.stop();
    else if (!relisten_.isActive())
        relisten_.start();
}

void SingleInstance::listenAgainIfClosed() {
    if (lock_ && !server_->isListening()) listen();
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
