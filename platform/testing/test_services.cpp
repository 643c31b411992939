/*
 * Builds the test's set of doubles and installs them for the object's lifetime, and provides
 * helpers for resource, scratch and shared folders and for whole-file reads and writes.
 */
#include "platform/testing/test_services.h"

#include "platform/resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::testing {

// The doubles are declared before scope_, so they exist when set() takes their addresses, and
// scope_ is destroyed before them.
TestServices::TestServices() : scope_(set()) {
    useBuildResources();
}

Services TestServices::set() {
    // Addresses of this object's own doubles; a test can copy the result and swap one member for a
    // nested scope.
    return {&clock, &sound, &beeper, &dialogs, &urls, &folders, &modifiers};
}

void useBuildResources() {
    const QString folder = qEnvironmentVariable("TESSARUNE_TEST_RESOURCES");
    if (!folder.isEmpty()) useResourcesFolder(folder);
}

QString scratchFolder() {
    const QString folder = qEnvironmentVariable("TESSARUNE_TEST_TMP");
    if (folder.isEmpty()) return QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

QString sharedTemporaryFolder() {
    const QString temporary = QDir::tempPath();
    // The encoded length is the one the system sees in a socket path.
    if (QFile::encodeName(temporary).size() > kLongestSharedFolder) return QStringLiteral("/tmp");
    // Walks from the temporary folder up to the root: each level must be a folder that others may
    // pass through; the first one that is not sends the test to /tmp.
    for (QFileInfo folder(temporary);; folder = QFileInfo(folder.path())) {
        if (!folder.isDir() || !folder.permission(QFileDevice::ExeOther)) return QStringLiteral("/tmp");
        if (folder.isRoot()) return temporary;
    }
}

QByteArray fileContents(const QString& path) {
    QFile file(path);
    // Empty both when the file cannot be opened and when it is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly truncates an existing file; a short write gives false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace platform::testing
