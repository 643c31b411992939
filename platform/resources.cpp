/*
 * Locates the folder of pictures and sounds and builds file names in it. resourcesFolder prefers a
 * folder set through useResourcesFolder, guarded by a mutex because any thread may read it.
 * Otherwise it searches from the application's folder: "Resources" beside it, then the installed
 * data path, with "Resources" as the fallback. Picture loaders refuse names containing a slash and
 * map scales above 1 to "@2x" or "@3x" suffixes.
 */
#include "platform/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>
#include <mutex>

#ifndef TESSARUNE_DATA_FROM_EXECUTABLE
#define TESSARUNE_DATA_FROM_EXECUTABLE "../share/tessarune"
#endif

namespace platform {
namespace {

// Set once by a test or a benchmark before its windows load anything; read from any thread.
std::mutex chosenFolderMutex;
QString chosenFolder;

} // namespace

const QString kInstalledDataFromExecutable = QStringLiteral(TESSARUNE_DATA_FROM_EXECUTABLE);

QString findResourcesFolder(const QString& executableFolder) {
    if (executableFolder.isEmpty()) return {}; // no application: nowhere to look
    const QDir folder(executableFolder);
    const QString beside = QDir::cleanPath(folder.filePath(QStringLiteral("Resources")));
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed = QDir::cleanPath(folder.filePath(kInstalledDataFromExecutable));
    if (QFileInfo(installed).isDir()) return installed;
    return beside;
}

void useResourcesFolder(const QString& folder) {
    const std::lock_guard lock(chosenFolderMutex);
    chosenFolder = folder;
}

QString resourcesFolder() {
    {
        const std::lock_guard lock(chosenFolderMutex);
        if (!chosenFolder.isEmpty()) return chosenFolder;
    }
    // Without a QCoreApplication the folder is empty, so findResourcesFolder answers empty and
    // every picture load gives a null image.
    return findResourcesFolder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QString());
}

QString pictureFile(const QString& folder, const QString& name, int scale) {
    const QString suffix =
        scale >= 2 ? QStringLiteral("@%1x.png").arg(std::min(scale, 3)) : QStringLiteral(".png");
    return QDir(folder).filePath(name + suffix);
}

QString soundFile(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name + QStringLiteral(".wav"));
}

QImage loadPicture(const QString& name, int scale) {
    return loadPictureFrom(resourcesFolder(), name, scale);
}

QImage loadPictureFrom(const QString& folder, const QString& name, int scale) {
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
    return QImage(pictureFile(folder, name, scale));
}

QIcon applicationIconFrom(const QString& folder) {
    QIcon icon;
    for (int scale = 1; scale <= 3; ++scale) {
        const QImage picture = loadPictureFrom(folder, QStringLiteral("IconApp_128"), scale);
        // Missing scales are skipped, so a folder holding only the 1x file gives an icon with one
        // pixmap.
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace platform
