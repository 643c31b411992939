// The absolute path text: the one-line form in which the preferences file keeps a file's location.
#pragma once

#include "utilities/file_item.h"

#include <QString>
#include <optional>
#include <vector>

namespace Fncts {

// The elements of a path, separated by single backslashes: the drive's name, each folder below it,
// then the item's name. On Linux there is one drive, the root, whose name is "/": /home/ana/x.txt
// gives "/\home\ana\x.txt".
struct Drive {
    QString name;
    FileItem root;
};
std::vector<Drive> Drives();

// The path text of an item, with one more backslash when it is a folder and slashAfterFolder is
// True. A name holding a backslash cannot be written: the empty text.
QString AbsPath_f(const FileItem& item, bool slashAfterFolder = true);

// The item a path text names: on the first visible, readable drive of that name where the whole
// path exists, else the first where its folders exist (the item itself then does not exist); none
// for the empty text, a mismatch, an empty element or a "." or ".." element. Aliases among the
// folders are not followed; the last element's alias is followed when resolve is True.
std::optional<FileItem> GetFitemAbsPath(const QString& text, bool resolve = true);
// The same over a given drive list (in that order); the drive at index 1 is skipped when it is
// named "vm".
std::optional<FileItem> GetFitemAbsPath(const QString& text, bool resolve, const std::vector<Drive>& drives);

} // namespace Fncts
