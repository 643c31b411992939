// A device of the test's own, made in its scratch folder, for the tests of what the program does when a
// device stands where it expects a file. Never the system's own under /dev: a write or a removal
// through the test's link, or by the test itself, would take that one from the whole machine.
#pragma once

#include <QFile>
#include <QString>

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace device_node {

// Why a test skips its device when the system refuses to make one.
inline constexpr char kOnlyTheAdministrator[] = "only the administrator can make a device";

// Makes at `path` a device that reads as endless zeros (the kernel's memory device 1:5, as /dev/zero
// is). 0 when made, else the error: EPERM for anyone but the administrator.
//   const int error = device_node::makeZeros(path);
//   if (error == EPERM) QSKIP(device_node::kOnlyTheAdministrator);
//   QCOMPARE(error, 0);
inline int makeZeros(const QString& path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, ::makedev(1, 5)) == 0 ? 0 : errno;
}

} // namespace device_node
