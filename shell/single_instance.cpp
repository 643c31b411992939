#include "shell/single_instance.h"

#include "platform/services.h"
#include "platform/system_folders.h"
#include "saved_games/command_line.h"
#include "utilities/app_data_folder.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/sound_playback.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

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

// Paths never hold a NUL byte: each path is followed by one, and an empty path ends the list.
QByteArray encode(const QStringList& paths) {
    QByteArray bytes;
    for (const QString& path : paths) {
        if (path.isEmpty() || path.contains(QChar(0))) continue;
        bytes += path.toUtf8() + '\0';
    }
    return bytes + '\0';
}

// The paths once the whole list has arrived; none while it is still incomplete.
std::optional<QStringList> decode(const QByteArray& bytes) {
    QStringList paths;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf('\0', at);
        if (end < 0) return std::nullopt;
        if (end == at) return paths;
        const QString path = QString::fromUtf8(bytes.sliced(at, end - at));
        if (QDir::isAbsolutePath(path)) paths.append(path);
        at = end + 1;
    }
}

bool fits(const QString& path) {
    return !path.isEmpty() && QFile::encodeName(path).size() <= kLongestSocketPath;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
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
    return QStringLiteral("Tessarune est déjà ouvert, mais il n'a pas pu être joint. Cette copie se ferme "
                          "sans rien enregistrer.");
}

SingleInstance::Claim SingleInstance::ClaimIn(const QString& folder) {
    if (lock_) return Claim::First;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return Claim::Unavailable;
    folder_ = folder;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockName));
    // Only a lock whose process has ended is stale, however long the game has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? Claim::OtherCopy : Claim::Unavailable;
    lock_ = std::move(lock);
    const QString path = SocketPath(folder_);
    if (!path.isEmpty()) {
        // Left by a copy that died; the lock says no copy uses it now.
        QLocalServer::removeServer(path);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        server_.listen(path);
    }
    return Claim::First;
}

bool SingleInstance::HandOver(const QStringList& paths, int timeoutMs) const {
    const QString path = SocketPath(folder_);
    if (path.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(encode(paths));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // The running copy answers with one NUL byte once it has the whole list.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.read(1) == QByteArray(1, '\0');
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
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
            const std::optional<QStringList> paths = decode(*received);
            if (!paths) return;
            guard->write(QByteArray(1, '\0'));
            guard->flush();
            guard->disconnectFromServer();
            received->clear();
            emit documentsReceived(*paths);
        });
    }
}

QString DataFolderPath() {
    const QString base = platform::services().folders->applicationData();
    return base.isEmpty() ? QString() : QDir(base).filePath(Fncts::kDataFolderName);
}

bool HandedToRunningCopy(SingleInstance& instance, const QString& folder, const QStringList& arguments) {
    if (instance.ClaimIn(folder) != SingleInstance::Claim::OtherCopy) return false;
    QStringList paths;
    for (const Fncts::FileItem& document : savedgames::DocumentsFromArguments(arguments, QDir::currentPath()))
        paths.append(document.path());
    if (!instance.HandOver(paths)) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(SingleInstance::HandOverFailedText(), QString(), Localisation::Btn_Quit(),
                           QString(), QString(), Fncts::kIconCaution);
    }
    return true;
}

} // namespace shell
