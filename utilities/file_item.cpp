/*
 * Wraps an absolute path and answers each question by asking QFileInfo anew, looking at a link
 * itself rather than at what it leads to. child and parent build new items from the path text, and
 * aliasTarget follows links.
 */
#include "utilities/file_item.h"

#include <QDir>
#include <QFileInfo>

namespace Fncts {

FileItem::FileItem(const QString& path)
    : path_(QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path))) {}

bool FileItem::isRoot() const {
    return path_ == QStringLiteral("/");
}

QString FileItem::name() const {
    return isRoot() ? path_ : QFileInfo(path_).fileName();
}

QString FileItem::extension() const {
    return isRoot() ? QString() : QFileInfo(path_).suffix();
}

bool FileItem::exists() const {
    const QFileInfo info(path_);
    // QFileInfo::exists follows links, so without the second test a link whose target is gone
    // would count as absent.
    return info.exists() || info.isSymLink();
}

bool FileItem::isFolder() const {
    const QFileInfo info(path_);
    // isDir follows links too, and excluding links keeps a link to a folder from counting as a
    // folder.
    return info.isDir() && !info.isSymLink();
}

bool FileItem::isAlias() const {
    return QFileInfo(path_).isSymLink();
}

bool FileItem::isVisible() const {
    return isRoot() || !QFileInfo(path_).isHidden();
}

bool FileItem::isReadable() const {
    return QFileInfo(path_).isReadable();
}

std::optional<FileItem> FileItem::parent() const {
    if (isRoot()) return std::nullopt;
    return FileItem(QFileInfo(path_).path());
}

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

std::optional<FileItem> FileItem::child(const QString& name, bool followAlias) const {
    if (!IsPlainFileName(name)) return std::nullopt;
    // The root already ends in "/", so its child is "/name" rather than "//name".
    FileItem found(isRoot() ? path_ + name : path_ + QLatin1Char('/') + name);
    if (followAlias && found.isAlias()) return found.aliasTarget();
    return found;
}

std::optional<FileItem> FileItem::aliasTarget() const {
    const QFileInfo info(path_);
    if (!info.isSymLink()) return std::nullopt;
    const QString whole = info.canonicalFilePath();
    if (!whole.isEmpty()) return FileItem(whole);
    // Broken or looping chain: one step, so a caller can see where it leads.
    return FileItem(info.symLinkTarget());
}

} // namespace Fncts
