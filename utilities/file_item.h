// A location in the file system that may or may not exist: the program's "file item".
#pragma once

#include <QString>
#include <optional>

namespace Fncts {

// Holds an absolute, cleaned path; "none" is std::optional<FileItem>. Every query looks at the
// disk afresh. A symbolic link is an alias: queries look at the link itself (lstat), so a link is
// never a folder and a link whose target is gone still exists.
class FileItem {
public:
    // A relative path is taken from the current folder.
    explicit FileItem(const QString& path);

    const QString& path() const { return path_; }
    // The last element of the path; "/" for the root.
    QString name() const;
    // The text after the name's last dot (no dot), or empty.
    QString extension() const;
    bool isRoot() const;

    bool exists() const;
    bool isFolder() const;
    bool isAlias() const;
    bool isVisible() const;
    bool isReadable() const;

    // None for the root.
    std::optional<FileItem> parent() const;
    // The child of that name, or none when the name is not one plain element ("", ".", "..", or
    // a name holding "/"). With followAlias, a child that is a link gives where it leads
    // (possibly an item that does not exist); a link that leads back to itself gives itself.
    std::optional<FileItem> child(const QString& name, bool followAlias = false) const;
    // Where an alias leads (all links of a chain followed when the target exists), or none when
    // this item is not an alias.
    std::optional<FileItem> aliasTarget() const;

    bool operator==(const FileItem&) const = default;

private:
    QString path_;
};

// True for a name that is one plain path element.
bool IsPlainFileName(const QString& name);

} // namespace Fncts
