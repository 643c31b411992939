/*
 * Turns a file item into backslash-separated path text and back again. AbsPath_f climbs the item's
 * parents, putting each name in front, until it reaches a parent with an empty name.
 * GetFitemAbsPath splits the text and walks each candidate drive's folders with child(). It picks
 * a drive where the last element exists, or else the first drive where only the folders exist.
 */
#include "utilities/path_text.h"

#include <QStringList>

namespace Fncts {

namespace {

const QChar kSeparator = QLatin1Char('\\');

bool isFolderElement(const QString& element) {
    return element != QStringLiteral(".") && element != QStringLiteral("..") &&
           !element.contains(QLatin1Char('/'));
}

} // namespace

std::vector<Drive> Drives() {
    return {{QStringLiteral("/"), FileItem(QStringLiteral("/"))}};
}

QString AbsPath_f(const FileItem& item, bool slashAfterFolder) {
    QString text = item.name();
    if (text.contains(kSeparator)) return {};
    if (slashAfterFolder && item.isFolder()) text += kSeparator;
    for (auto parent = item.parent(); parent && !parent->name().isEmpty(); parent = parent->parent()) {
        const QString name = parent->name();
        if (name.contains(kSeparator)) return {};
        text = name + kSeparator + text;
    }
    return text;
}

std::optional<FileItem> GetFitemAbsPath(const QString& text, bool resolve) {
    return GetFitemAbsPath(text, resolve, Drives());
}

std::optional<FileItem> GetFitemAbsPath(const QString& text, bool resolve, const std::vector<Drive>& drives) {
    QString trimmed = text;
    // One trailing backslash is dropped, so a folder's text from AbsPath_f parses the same as its
    // plain path.
    if (trimmed.endsWith(kSeparator)) trimmed.chop(1);
    const QStringList elements = trimmed.split(kSeparator);
    const qsizetype last = elements.size() - 1;
    if (elements.isEmpty() || elements.front().isEmpty()) return std::nullopt;
    // A text from a file never climbs out of the folders it names.
    for (qsizetype i = 1; i <= last; ++i)
        if (!isFolderElement(elements[i])) return std::nullopt;

    // The folders of the path below a drive's root; none when one is missing or empty.
    const auto walk = [&](const FileItem& root) -> std::optional<FileItem> {
        std::optional<FileItem> current = root;
        // Only elements 1 to last-1 are folders: for "/\home\ana\x.txt" the walk visits home and
        // ana, and leaves x.txt to the caller.
        for (qsizetype i = 1; i < last && current; ++i) {
            current = current->child(elements[i]);
            if (current && !current->exists()) current.reset();
        }
        return current;
    };

    std::optional<FileItem> chosen;
    std::optional<FileItem> fallback;
    for (std::size_t index = 0; index < drives.size() && !chosen; ++index) {
        const Drive& drive = drives[index];
        if (!drive.root.isVisible() || !drive.root.isReadable()) continue;
        if (index == 1 && drive.name == QStringLiteral("vm")) continue;
        if (drive.name != elements.front()) continue;
        const auto folder = walk(drive.root);
        // walk returns the root itself, unchecked, when the path has no folders, hence this
        // existence check.
        if (!folder || !folder->exists()) continue;
        if (last == 0) {
            chosen = folder;
        } else if (!elements[last].isEmpty()) {
            const auto item = folder->child(elements[last]);
            if (item && item->exists())
                chosen = folder;
            else if (!fallback)
                fallback = folder;
        }
    }
    const auto folder = chosen ? chosen : fallback;
    if (!folder) return std::nullopt;
    // A text holding only the drive name names the drive's root.
    if (last == 0) return folder;
    return folder->child(elements[last], resolve);
}

} // namespace Fncts
