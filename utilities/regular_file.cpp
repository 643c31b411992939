#include "utilities/regular_file.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fncts {

std::unique_ptr<QIODevice> OpenRegularFile(const QString& path) {
    if (path.isEmpty()) return nullptr;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat status {};
    auto file = std::make_unique<QFile>();
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

CappedRead ReadAtMost(QIODevice& device, qsizetype maxBytes) {
    constexpr qsizetype kChunk = 64 * 1024;
    CappedRead read;
    maxBytes = std::max<qsizetype>(maxBytes, 0);
    for (;;) {
        // One byte beyond the cap tells a device that holds more from one that ends right there.
        const qsizetype at = read.bytes.size();
        // A file says how much it holds: read that much, then one byte to see the end, so a small
        // file costs a small buffer. Its size is only a hint (a file may grow, or say 0 and hold
        // text); the cap is what bounds the read.
        const qint64 left = device.isSequential() ? -1 : device.size() - at;
        const qsizetype expected = left > 0 ? left + 1 : left == 0 ? 1 : kChunk;
        const qsizetype want = std::min({kChunk, expected, maxBytes + 1 - at});
        if (want <= 0) {
            read.bytes.truncate(maxBytes);
            read.end = CappedRead::End::Cap;
            return read;
        }
        read.bytes.resize(at + want);
        const qint64 got = device.read(read.bytes.data() + at, want);
        read.bytes.truncate(at + std::max<qint64>(got, 0));
        if (got < 0) {
            read.end = CappedRead::End::Failed;
            return read;
        }
        if (got == 0) return read;
    }
}

} // namespace Fncts
