#include "utilities/atomic_file.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fncts {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    // Unbuffered, so a short write shows in the count written here: Qt 6.4 commits a buffered save
    // file whose final flush wrote only part of the data (a full disk) and reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

// QSaveFile's temporary file takes the name of the file it replaces with ".XXXXXX" added, the six
// X drawn from the letters (as Qt 6 draws them).
constexpr qsizetype kTemporarySuffix = 6;

bool isTemporarySuffix(const QByteArray& suffix) {
    if (suffix.size() != kTemporarySuffix) return false;
    for (const char c : suffix)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

} // namespace

int RemoveLeftoverTemporaries(const QString& folder, const QStringList& names) {
    if (folder.isEmpty()) return 0;
    QSet<QByteArray> own;
    for (const QString& name : names) own.insert(QFile::encodeName(name));
    // Everything goes through the folder opened once, a link in its place refused: a folder swapped
    // meanwhile for a link cannot lead the removals elsewhere.
    const int folderFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) return 0;
    DIR* entries = ::fdopendir(folderFd);
    if (!entries) {
        ::close(folderFd);
        return 0;
    }
    QList<QByteArray> leftovers;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        const qsizetype dot = name.size() - kTemporarySuffix - 1;
        if (dot < 1 || name.at(dot) != '.' || !isTemporarySuffix(name.mid(dot + 1))) continue;
        if (own.contains(name.left(dot))) leftovers << name;
    }
    int removed = 0;
    for (const QByteArray& name : leftovers) {
        struct stat status {};
        if (::fstatat(folderFd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        if (::unlinkat(folderFd, name.constData(), 0) == 0) ++removed;
    }
    ::closedir(entries); // closes folderFd too
    return removed;
}

} // namespace Fncts
