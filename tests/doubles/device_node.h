// A device of the test's own, made in its scratch folder, for the tests of what the program does when a
// device stands where it expects a file. Never the system's own under /dev: a write or a removal
// through the test's link, or by the test itself, would take that one from the whole machine.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace device_node {

// What makeZeros left at its path.
struct Made {
    // Why the test can have no device that reads here, and skips: the system refused to make one, or
    // the one made cannot be read. Empty when the device is there and reads, or when `error` says why not.
    QByteArray skip;
    // What refused its making otherwise, which the test reports as a failure; 0 when it was made.
    int error = 0;
};

// Makes at `path` a device that reads as endless zeros (the kernel's memory device 1:5, as /dev/zero
// is), then reads a byte of it. Only the administrator may make a device; and on a file system
// mounted nodev (a tmpfs /tmp, a hardened /home), the device is made but cannot be opened, where a
// test that expects the program to refuse it would pass whatever the program does. Such a device is
// removed again.
//   const device_node::Made made = device_node::makeZeros(path);
//   if (!made.skip.isEmpty()) QSKIP(made.skip.constData());
//   QCOMPARE(made.error, 0);
inline Made makeZeros(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (::mknod(name.constData(), S_IFCHR | 0666, ::makedev(1, 5)) != 0) {
        if (errno == EPERM) return {"only the administrator can make a device", 0};
        return {{}, errno};
    }
    const auto unreadable = [&](const char* step, int error) {
        ::unlink(name.constData());
        return Made{"the device made at " + name + " cannot be " + step + " (" + std::strerror(error) +
                        "): is its file system mounted nodev?",
                    0};
    };
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable("opened", errno);
    char byte = 1;
    const ssize_t read = ::read(fd, &byte, 1);
    const int error = read < 0 ? errno : EIO;
    ::close(fd);
    if (read != 1 || byte != '\0') return unreadable("read", error);
    return {};
}

} // namespace device_node
