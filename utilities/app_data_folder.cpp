#include "utilities/app_data_folder.h"

#include "platform/services.h"
#include "platform/system_folders.h"
#include "utilities/file_helpers.h"
#include "utilities/internal_error.h"
#include "utilities/module_values.h"
#include "utilities/sound_playback.h"

#include <QDir>
#include <QFileInfo>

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

bool reportFailure() {
    BeepNbT(3);
    showInternalError(internalErrorHeadLine(
        {QStringLiteral("DefDossAppDataPref, problem while creating Preferences folder!")}));
    return false;
}

} // namespace

bool DefDossAppDataPref() {
    const QString basePath = platform::services().folders->applicationData();
    if (!basePath.isEmpty()) makePrivateFolder(basePath);
    const std::optional<FileItem> base =
        basePath.isEmpty() ? std::nullopt : std::optional<FileItem>(FileItem(basePath));
    if (!PasNil_Existe_Alias(base, true)) {
        DossierPref.reset();
        return false;
    }

    DossierPref = base->child(kDataFolderName, true);
    if (!DossierPref) return reportFailure();
    if (!DossierPref->exists()) {
        if (!renameOlderFolder()) return reportFailure();
        if (!DossierPref->exists()) {
            if (!QDir().mkdir(DossierPref->path(), kOwnerOnly)) return reportFailure();
            if (!DossierPref->exists()) {
                DossierPref.reset();
                return false;
            }
        }
    }
    // The preferences and the auto-save file cannot live in a file that took the folder's name.
    if (!QFileInfo(DossierPref->path()).isDir()) return reportFailure();
    return PasNil_Existe_Alias(DossierPref, true);
}

} // namespace Fncts
