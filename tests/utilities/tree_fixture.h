// Small folder trees for the file tests, written as lines: "d:a/b" a folder, "f:a/x.txt" a file,
// "l:a/link=b" a symbolic link to b (relative to the root, or absolute when it starts with "/").
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace tree_fixture {

inline bool make(const QString& root, const QStringList& entries) {
    QDir dir(root);
    for (const QString& entry : entries) {
        const QString kind = entry.left(2);
        const QString rest = entry.mid(2);
        if (kind == "d:") {
            if (!dir.mkpath(rest)) return false;
        } else if (kind == "f:") {
            if (!dir.mkpath(QFileInfo(rest).path())) return false;
            QFile file(dir.filePath(rest));
            if (!file.open(QIODevice::WriteOnly)) return false;
            file.write("x");
        } else if (kind == "l:") {
            const QString link = rest.section('=', 0, 0);
            const QString target = rest.section('=', 1);
            if (!dir.mkpath(QFileInfo(link).path())) return false;
            if (!QFile::link(target.startsWith('/') ? target : dir.filePath(target), dir.filePath(link)))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Every entry below root in the same notation ("l:" without its target), sorted.
inline QStringList list(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString kind = info.isSymLink() ? "l:" : info.isDir() ? "d:" : "f:";
        entries << kind + QDir(root).relativeFilePath(info.filePath());
    }
    entries.sort();
    return entries;
}

} // namespace tree_fixture
