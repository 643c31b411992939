#include "utilities/file_helpers.h"

#include "utilities/module_values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace Fncts {

bool IsPackage_f(const FileItem&) {
    return false;
}

bool DossPasPack_f(const FileItem& item) {
    return item.isFolder() && !IsPackage_f(item);
}

QString Extension_f(const FileItem& item, bool foldersHaveNone) {
    if (foldersHaveNone && DossPasPack_f(item)) return {};
    const QString extension = item.extension();
    if (extension.isEmpty()) return {};
    const QString dotted = QLatin1Char('.') + extension;
    return dotted == item.name() ? QString() : dotted;
}

bool PasNil_Existe_Alias(const std::optional<FileItem>& item, bool resolve) {
    if (!item || !item->exists()) return false;
    if (resolve && item->isAlias()) return GetItemMoT_f(item, true).has_value();
    return true;
}

std::optional<FileItem> GetItemMoT_f(const std::optional<FileItem>& item, bool resolve) {
    if (!item) return std::nullopt;
    const auto parent = item->parent();
    if (!parent) return item->exists() ? std::optional<FileItem>(FileItem(item->path())) : std::nullopt;
    auto found = parent->child(item->name(), resolve);
    if (resolve && item->isAlias()) {
        if (!found || !found->exists() || found->path() == item->path()) return std::nullopt;
    }
    return found;
}

FileItem RetDossCetApp() {
    return FileItem(QCoreApplication::applicationDirPath());
}

bool RemoveOneItem(const FileItem& item) {
    const QByteArray path = QFile::encodeName(item.path());
    // Nothing there is nothing left.
    return (item.isFolder() ? ::rmdir(path.constData()) : ::unlink(path.constData())) == 0 || errno == ENOENT;
}

FolderListing::FolderListing(const std::optional<FileItem>& folder) {
    if (!folder) return;
    DIR* dir = ::opendir(QFile::encodeName(folder->path()).constData());
    if (!dir) return;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) break;
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QStringLiteral(".") || name == QStringLiteral("..")) continue;
        names_.insert(name);
        folded_.insert(name.toCaseFolded());
    }
    // A reading cut short by an error says nothing of the names it did not reach.
    read_ = errno == 0;
    ::closedir(dir);
}

bool FolderListing::holds(const QString& name) const {
    return read_ && names_.contains(name);
}

bool FolderListing::mayHold(const QString& name) const {
    return !read_ || folded_.contains(name.toCaseFolded());
}

std::optional<FileItem> RenameToFreeName(const FileItem& item, const std::function<QString(int)>& nameAt,
                                         int tries) {
    const auto folder = item.parent();
    if (!folder) return std::nullopt;
    const QByteArray from = QFile::encodeName(item.path());
    // Read once the first name is found taken: the names it holds are passed over then, not tried one
    // by one.
    std::optional<FolderListing> listing;
    for (int n = 1; n <= tries; ++n) {
        const QString name = nameAt(n);
        if (listing && listing->holds(name)) continue;
        const auto to = folder->child(name);
        if (!to) return std::nullopt;
        const QByteArray path = QFile::encodeName(to->path());
        // The kernel refuses a taken name itself, so a file that appears there meanwhile is kept too.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE) == 0)
            return to;
        if (errno == EEXIST) {
            if (!listing) listing.emplace(folder);
            continue;
        }
        // A file system without that flag: a second name for the same file (refused when taken; a link
        // gets a name of its own, never its target's), then the old name removed.
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, path.constData(), 0) != 0) {
            if (errno != EEXIST) return std::nullopt;
            if (!listing) listing.emplace(folder);
            continue;
        }
        ::unlink(from.constData());
        return to;
    }
    return std::nullopt;
}

namespace {

// The recursive delete only ever empties folders that belong to the program's data folder.
bool isStrictlyInsideDataFolder(const FileItem& folder) {
    if (!DossierPref) return false;
    const QString data = QFileInfo(DossierPref->path()).canonicalFilePath();
    const QString path = QFileInfo(folder.path()).canonicalFilePath();
    return !data.isEmpty() && !path.isEmpty() && path.startsWith(data + QLatin1Char('/'));
}

bool failed(bool stopOnError) {
    if (stopOnError) ArretUrg = true;
    return true;
}

} // namespace

bool RemoveFileOrFolder(const std::optional<FileItem>& item, bool stopOnError, const ItemRemover& remover) {
    if (stopOnError && ArretUrg) return true;
    if (!item) return failed(stopOnError);
    bool left = false;
    if (item->isFolder()) {
        if (!isStrictlyInsideDataFolder(*item)) return true;
        const QStringList names =
            QDir(item->path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        std::vector<FileItem> files;
        std::vector<FileItem> folders;
        for (const QString& name : names) {
            const auto child = item->child(name);
            if (!child) continue;
            (child->isFolder() ? folders : files).push_back(*child);
        }
        for (const FileItem& file : files) {
            if (!remover(file)) return failed(stopOnError);
            if (file.exists()) left = true;
        }
        for (const FileItem& folder : folders)
            if (RemoveFileOrFolder(folder, stopOnError, remover)) left = true;
    }
    if (!remover(*item)) return failed(stopOnError);
    return left || item->exists();
}

} // namespace Fncts
