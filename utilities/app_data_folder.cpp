#include "utilities/app_data_folder.h"

#include "platform/services.h"
#include "platform/system_folders.h"
#include "utilities/file_helpers.h"
#include "utilities/internal_error.h"
#include "utilities/module_values.h"
#include "utilities/sound_playback.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace Fncts {

namespace {

// The folders the program creates are its user's alone, as the desktop's convention for data
// folders asks.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Creates the folder and any missing folder above it, each readable by its owner only, as a
// fresh account's data folder should be. False when it cannot be made.
bool makePrivateFolder(const QString& path) {
    QStringList missing;
    for (QString current = QDir::cleanPath(path); !QFileInfo::exists(current);) {
        if (QFileInfo(current).isSymLink()) return false; // a broken link: not ours to mend
        missing.prepend(current);
        const QString up = QFileInfo(current).path();
        if (up == current) break;
        current = up;
    }
    for (const QString& folder : missing)
        if (!QDir().mkdir(folder, kOwnerOnly)) return false;
    return true;
}

// Only while the data folder is missing: an older folder takes its name where it lies.
bool renameOlderFolder() {
    const QString preferences = platform::services().folders->preferences();
    if (preferences.isEmpty()) return true;
    const std::optional<FileItem> folder = FileItem(preferences);
    if (!PasNil_Existe_Alias(folder, true)) return true;
    const auto older = folder->child(kOlderDataFolderName);
    const auto renamed = folder->child(kDataFolderName);
    if (!older || !renamed || !older->isFolder() || renamed->exists()) return true;
    return QDir().rename(older->path(), renamed->path());
}

DataFolderState reportFailure() {
    BeepNbT(3);
    showInternalError(internalErrorHeadLine(
        {QStringLiteral("DefDossAppDataPref, problem while creating Preferences folder!")}));
    return DataFolderState::Unusable;
}

DataFolderState refuse() {
    DossierPref.reset();
    return DataFolderState::OtherUser;
}

} // namespace

QString KeptGameName(int n) {
    if (n <= 1) return kKeptGameName;
    return QStringLiteral("Tessarune SauveFinSession ") + QString::number(n) + QStringLiteral(".tessarune");
}

QString UnreadableKeptGameName(int n) {
    const QString stem = QStringLiteral("Tessarune SauveFinSession illisible");
    return (n <= 1 ? stem : stem + QLatin1Char(' ') + QString::number(n)) + QStringLiteral(".tessarune");
}

QString DataFolderPath() {
    const QString base = platform::services().folders->applicationData();
    return base.isEmpty() ? QString() : QDir(base).filePath(kDataFolderName);
}

QString DataFolderPlace() {
    std::optional<FileItem> place;
    if (DossierPref)
        place = DossierPref->parent();
    else if (const QString path = DataFolderPath(); !path.isEmpty())
        place = FileItem(path).parent();
    if (!place) return {};
    const QString& folder = place->path();
    const QString home = QDir::cleanPath(platform::services().folders->home());
    // A home of "/" would abbreviate one place alone, "/" itself (a data folder directly in "/"), to "~":
    // "/" says more.
    if (!QDir::isAbsolutePath(home) || home == QStringLiteral("/")) return folder;
    if (folder == home) return QStringLiteral("~");
    if (folder.startsWith(home + QLatin1Char('/'))) return QLatin1Char('~') + folder.mid(home.size());
    return folder;
}

FolderPrivacy MakeFolderPrivate(const QString& path) {
    if (path.isEmpty()) return FolderPrivacy::Missing;
    const QByteArray name = QFile::encodeName(path);
    const uid_t player = ::geteuid();
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0) return FolderPrivacy::Missing;
    if (S_ISLNK(named.st_mode) && named.st_uid != player) return FolderPrivacy::OtherUser;
    struct stat folder {};
    if (::stat(name.constData(), &folder) != 0) return FolderPrivacy::Missing;
    if (!S_ISDIR(folder.st_mode)) return FolderPrivacy::NotAFolder;
    if (folder.st_uid != player) return FolderPrivacy::OtherUser;
    // A file system without modes (a FAT stick) refuses: the folder stays the player's all the same.
    if ((folder.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::chmod(name.constData(), S_IRWXU);
    return FolderPrivacy::Private;
}

DataFolderState DefDossAppDataPref() {
    const QString basePath = platform::services().folders->applicationData();
    if (!basePath.isEmpty()) makePrivateFolder(basePath);
    const std::optional<FileItem> base =
        basePath.isEmpty() ? std::nullopt : std::optional<FileItem>(FileItem(basePath));
    if (!PasNil_Existe_Alias(base, true)) {
        DossierPref.reset();
        return DataFolderState::Unusable;
    }
    // In a data home other users may write in, another user may have made the folder first, to read
    // the player's files or to lead the program's writes elsewhere through links planted there.
    const QString named = DataFolderPath();
    if (MakeFolderPrivate(named) == FolderPrivacy::OtherUser) return refuse();

    DossierPref = base->child(kDataFolderName, true);
    if (!DossierPref) return reportFailure();
    if (!DossierPref->exists()) {
        if (!renameOlderFolder()) return reportFailure();
        if (!DossierPref->exists()) {
            if (!QDir().mkdir(DossierPref->path(), kOwnerOnly)) return reportFailure();
            if (!DossierPref->exists()) {
                DossierPref.reset();
                return DataFolderState::Unusable;
            }
        }
    }
    // The preferences and the auto-save file cannot live in a file that took the folder's name.
    if (!QFileInfo(DossierPref->path()).isDir()) return reportFailure();
    // A folder that was missing a moment ago is looked at again: someone else may have made it.
    if (MakeFolderPrivate(named) == FolderPrivacy::OtherUser) return refuse();
    return PasNil_Existe_Alias(DossierPref, true) ? DataFolderState::Ready : DataFolderState::Unusable;
}

} // namespace Fncts
