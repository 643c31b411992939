#include "saved_games/saved_game_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savedgames {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<QByteArray> ReadFileBytes(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    // Non-blocking, so that opening a FIFO returns at once; the type is then checked on what was opened,
    // not on what the path named a moment before.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    QByteArray bytes(kMaxFileBytes, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        size += got;
    }
    bytes.truncate(size);
    return bytes;
}

ReadOutcome ReadSavedGameFile(const QString& path) {
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes) return {std::nullopt, ReadError::Unreadable};
    return ParseSavedGame(*bytes);
}

bool CanReplace(const QString& path) {
    const QFileInfo target(path);
    if (!target.exists() && !target.isSymLink()) return true;
    if (target.isDir() || !target.isWritable()) return false;
    return QFileInfo(target.absolutePath()).isWritable();
}

} // namespace savedgames
