// Documents named on the command line: how the desktop hands a saved game to the program on Linux.
#pragma once

#include "utilities/file_item.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace savedgames {

// The file an argument names: an absolute path, a path relative to the folder the program was started
// from, or a file:// URL (as desktop files pass with %u). None for an empty argument and for a URL of
// another scheme or with a host: only local files are opened.
std::optional<Fncts::FileItem> DocumentFromArgument(const QString& argument, const QString& launchFolder);

// The documents of the arguments that follow the program's name, in order.
std::vector<Fncts::FileItem> DocumentsFromArguments(const QStringList& arguments,
                                                    const QString& launchFolder);

} // namespace savedgames
