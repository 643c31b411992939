#include "platform/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>

#ifndef TESSARUNE_BUILD_FOLDER
#define TESSARUNE_BUILD_FOLDER ""
#endif

namespace platform {

QString findResourcesFolder(const QString& executableFolder, const QString& buildFolder) {
    const QString beside = QDir(executableFolder).filePath(QStringLiteral("Resources"));
    if (!executableFolder.isEmpty() && QFileInfo(beside).isDir()) return QDir::cleanPath(beside);
    return QDir::cleanPath(QDir(buildFolder).filePath(QStringLiteral("Resources")));
}

QString resourcesFolder() {
    const QString executableFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return findResourcesFolder(executableFolder, QStringLiteral(TESSARUNE_BUILD_FOLDER));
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
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
    return QImage(pictureFile(folder, name, scale));
}

QIcon applicationIconFrom(const QString& folder) {
    QIcon icon;
    for (int scale = 1; scale <= 3; ++scale) {
        const QImage picture = loadPictureFrom(folder, QStringLiteral("IconApp_128"), scale);
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace platform
