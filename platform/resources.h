// Where the program's pictures and sounds are: files "<Name>.png", "<Name>@2x.png",
// "<Name>@3x.png" and "<Name>.wav" in a folder "Resources".
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace platform {

// "Resources" next to the executable when that folder exists, else the build tree's own.
QString resourcesFolder();
// The rule of resourcesFolder() for the two given candidate parents.
QString findResourcesFolder(const QString& executableFolder, const QString& buildFolder);

// The picture file for a scale factor: 1 gives "<Name>.png", 2 and 3 "<Name>@2x.png"/"@3x.png".
QString pictureFile(const QString& folder, const QString& name, int scale);
QString soundFile(const QString& folder, const QString& name);

// The picture at that scale, or a null image when the file is missing or unreadable.
// QImage is safe on any thread (unlike QPixmap).
QImage loadPicture(const QString& name, int scale = 1);
QImage loadPictureFrom(const QString& folder, const QString& name, int scale);

// The application's icon, "IconApp_128" in every scale the folder holds; a null icon when it holds
// none. Interface thread (QPixmap).
QIcon applicationIconFrom(const QString& folder);

} // namespace platform
