// Where the program's pictures and sounds are: files "<Name>.png", "<Name>@2x.png",
// "<Name>@3x.png" and "<Name>.wav" in one folder.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace platform {

// The folder set by useResourcesFolder(), else the one findResourcesFolder() finds for this executable.
QString resourcesFolder();
// "Resources" next to the executable when that folder exists (the build tree), else the installed data
// folder found from the executable's own folder (kInstalledDataFromExecutable, so the installation can be
// moved) when it exists, else "Resources" next to the executable: with no pictures or sounds there is
// nothing to find anywhere.
QString findResourcesFolder(const QString& executableFolder);
// Where an installation puts the pictures and sounds, relative to the folder of the installed executable.
extern const QString kInstalledDataFromExecutable;
// Makes resourcesFolder() answer `folder` from now on (an empty text restores the search): for programs
// that are not the game and do not sit beside its pictures, such as the tests and benchmarks.
void useResourcesFolder(const QString& folder);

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
