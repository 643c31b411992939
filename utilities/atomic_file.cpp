#include "utilities/atomic_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Fncts {

namespace {

// A temporary file is named after the file it replaces, this mark and kRandomLength characters of
// kRandomCharacters: a name of the program's own, which no player gives a copy of a file, so that
// the start-up may remove what a cut write left without ever taking a player's copy for it.
constexpr char kTemporaryMark[] = ".tessarune-tmp-";
constexpr qsizetype kTemporaryMarkLength = sizeof(kTemporaryMark) - 1;
constexpr char kRandomCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr qsizetype kRandomLength = 6;
// Tries at other random names while the one drawn is taken.
constexpr int kNameAttempts = 100;
// As many links as the system itself follows in a path (Linux's MAXSYMLINKS); a longer chain it refuses
// as it refuses a loop.
constexpr int kLinkDepth = 40;

// Set once /proc could not name an unnamed file (a container or a chroot without it), which stays so
// for the run: later writes go the named way at once, rather than first writing and syncing the whole
// file to no end. Writes may come from more than one thread.
std::atomic<bool> unnamedCannotBeNamed{false};

bool isRandomCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a write at `path` replaces: a link there is followed to its target, and so on, kLinkDepth
// links at most; a longer chain (a loop) leaves the name given to be replaced. Empty when a link
// cannot be read.
QByteArray replacedFile(const QByteArray& path) {
    QByteArray current = path;
    for (int followed = 0;; ++followed) {
        struct stat named {};
        if (::lstat(current.constData(), &named) != 0 || !S_ISLNK(named.st_mode)) return current;
        if (followed == kLinkDepth) return path;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(current.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size()) return {};
        target.truncate(length);
        // A relative target is relative to the link's own folder.
        current = target.startsWith('/') ? target : folderOf(current) + '/' + target;
    }
}

// `name` with the mark and random characters added, its own part shortened when the whole would
// be longer than the folder takes (a saved game's name may be as long as the system allows; the
// program's own names are far shorter), at a character's start so that the name stays UTF-8.
QByteArray temporaryName(const QByteArray& name, long longestName) {
    qsizetype kept = std::min<qsizetype>(name.size(), longestName - kTemporaryMarkLength - kRandomLength);
    if (kept < 0) kept = 0;
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name.at(kept)) & 0xC0) == 0x80)
        --kept;
    QByteArray temporary = name.left(kept) + kTemporaryMark;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        temporary +=
            kRandomCharacters[QRandomGenerator::global()->bounded(int(sizeof(kRandomCharacters) - 1))];
    return temporary;
}

bool writeWhole(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        // A full disk or a file-size limit: the write stores part or nothing, then fails.
        if (written <= 0) return false;
        next += written;
        left -= written;
    }
    return true;
}

// On the disk before the rename, so that a power cut never puts an empty file in the old one's
// place. A file system that cannot sync at all (EINVAL) has written it all the same.
bool synced(int fd) {
    while (::fsync(fd) != 0)
        if (errno != EINTR) return errno == EINVAL;
    return true;
}

// Where the new file goes: the replaced file's folder, opened once so that the new file ends where it
// was written, and its name there.
struct Place {
    int folder = -1;
    QByteArray name;
    long longestName = NAME_MAX;
    // The mode the new file is made with, and the one it gets once made when it replaces a file: closed
    // to others until it has the old file's permissions; a new file gets the umask's.
    mode_t created = 0666;
    std::optional<mode_t> kept;
};

// The new file with its permissions, whole and on the disk.
bool filled(int fd, const QByteArray& bytes, const Place& place) {
    // A file system without modes refuses: the file is written all the same.
    if (place.kept) ::fchmod(fd, *place.kept);
    return writeWhole(fd, bytes) && synced(fd);
}

// The complete new file under a temporary name beside the file it replaces.
struct Temporary {
    enum class Outcome {
        Written,
        Failed,      // nothing left behind
        Unsupported, // no unnamed file here: nothing left behind, the named way goes next
    };
    Outcome outcome = Outcome::Failed;
    QByteArray name;
};

// Written with no name, and given one only once it is whole and on the disk: a write cut before then
// leaves nothing behind. The link goes through /proc, which lets any user name the file (the other
// way, AT_EMPTY_PATH, takes the administrator's rights on many kernels). Unsupported where the file
// cannot be made unnamed (an older kernel, a file system without such files; any other refusal, which
// the named way meets again and reports) or named (no /proc).
Temporary writeUnnamed(const Place& place, const QByteArray& bytes) {
    if (unnamedCannotBeNamed.load(std::memory_order_relaxed)) return {Temporary::Outcome::Unsupported, {}};
    const int fd = ::openat(place.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, place.created);
    if (fd < 0) return {Temporary::Outcome::Unsupported, {}};
    if (!filled(fd, bytes, place)) {
        ::close(fd);
        return {};
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray temporary = temporaryName(place.name, place.longestName);
        if (::linkat(AT_FDCWD, self.constData(), place.folder, temporary.constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            if (::close(fd) == 0) return {Temporary::Outcome::Written, temporary};
            ::unlinkat(place.folder, temporary.constData(), 0);
            return {};
        }
        // The name drawn is taken: another one, as an exclusive creation would do.
        if (errno == EEXIST || errno == EINTR) continue;
        // No file of that name: no /proc. (The folder removed during the write is the other cause,
        // after which later writes lose nothing by going the named way.)
        if (errno == ENOENT) unnamedCannotBeNamed.store(true, std::memory_order_relaxed);
        ::close(fd);
        return {Temporary::Outcome::Unsupported, {}};
    }
    ::close(fd);
    return {};
}

// Named from its first byte, where a file cannot be written without a name: a write cut before the
// rename leaves it behind.
Temporary writeNamed(const Place& place, const QByteArray& bytes) {
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kNameAttempts; ++attempt) {
        temporary = temporaryName(place.name, place.longestName);
        // Exclusive: a name drawn twice never opens the other write's file.
        fd = ::openat(place.folder, temporary.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, place.created);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) return {};
    bool done = filled(fd, bytes, place);
    done = ::close(fd) == 0 && done;
    if (!done) {
        ::unlinkat(place.folder, temporary.constData(), 0);
        return {};
    }
    return {Temporary::Outcome::Written, temporary};
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return false;
    const QByteArray target = replacedFile(QFile::encodeName(path));
    Place place;
    place.name = nameOf(target);
    if (place.name.isEmpty() || place.name == "." || place.name == "..") return false;
    // Only opened as a place: a folder the player may write in but not list will do.
    place.folder = ::open(folderOf(target).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (place.folder < 0) return false;
    struct stat existing {};
    const bool exists = ::fstatat(place.folder, place.name.constData(), &existing, 0) == 0;
    // Only a regular file is replaced: a folder, a FIFO, a device or a socket stays what it is (a file
    // in place of /dev/null would break the whole system). A file its player may not write stays too,
    // and one that no one may write: made read-only, it stays so when the administrator plays, whom
    // the system's own check lets write anything.
    constexpr mode_t kWritable = S_IWUSR | S_IWGRP | S_IWOTH;
    if (exists && (!S_ISREG(existing.st_mode) || (existing.st_mode & kWritable) == 0 ||
                   ::faccessat(place.folder, place.name.constData(), W_OK, 0) != 0)) {
        ::close(place.folder);
        return false;
    }
    place.longestName = ::fpathconf(place.folder, _PC_NAME_MAX);
    if (place.longestName <= 0) place.longestName = NAME_MAX;
    if (exists) {
        place.created = S_IRUSR | S_IWUSR;
        place.kept = existing.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    }

    Temporary temporary = writeUnnamed(place, bytes);
    if (temporary.outcome == Temporary::Outcome::Unsupported) temporary = writeNamed(place, bytes);
    bool done = temporary.outcome == Temporary::Outcome::Written;
    if (done &&
        ::renameat(place.folder, temporary.name.constData(), place.folder, place.name.constData()) != 0) {
        ::unlinkat(place.folder, temporary.name.constData(), 0);
        done = false;
    }
    ::close(place.folder);
    return done;
}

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
        const qsizetype mark = name.size() - kRandomLength - kTemporaryMarkLength;
        if (mark < 1 || name.mid(mark, kTemporaryMarkLength) != kTemporaryMark) continue;
        const QByteArray random = name.mid(mark + kTemporaryMarkLength);
        if (std::all_of(random.cbegin(), random.cend(), isRandomCharacter) && own.contains(name.left(mark)))
            leftovers << name;
    }
    int removed = 0;
    const uid_t player = ::geteuid();
    for (const QByteArray& name : leftovers) {
        struct stat status {};
        if (::fstatat(folderFd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != player)
            continue;
        if (::unlinkat(folderFd, name.constData(), 0) == 0) ++removed;
    }
    ::closedir(entries); // closes folderFd too
    return removed;
}

} // namespace Fncts
