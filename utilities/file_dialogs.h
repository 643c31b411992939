// The open-file and save-file dialogs with the program's start-folder rule.
#pragma once

#include "utilities/file_item.h"

#include <QString>
#include <optional>

class QWidget;

namespace Fncts {

// Start folder: the start item when it is a folder, else its parent folder; with no start item
// (or one whose folder no longer exists) the user's Documents folder when it exists, else the
// user's home folder. The filter goes to the platform unchanged. The flags are handled as by
// MyDialogBox; a given parent is brought to the front first; `flag` is not used. Returns the
// chosen item, or none when the user cancels. Neither creates, opens nor checks the file.
// Interface thread only.
std::optional<FileItem> MyDialogLoad(const std::optional<FileItem>& start, const QString& title,
                                     const QString& filter, QWidget* parent = nullptr, bool flag = true);

// As MyDialogLoad, suggesting defaultName. When the start item is a file and defaultName is empty,
// the suggestion is the file's name without its extension.
std::optional<FileItem> MyDialogSave(const std::optional<FileItem>& start, const QString& title,
                                     const QString& filter, const QString& defaultName,
                                     QWidget* parent = nullptr, bool flag = true);

} // namespace Fncts
