// Small operations on file items, and the recursive delete.
#pragma once

#include "utilities/file_item.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace Fncts {

// No item is a package on this platform.
bool IsPackage_f(const FileItem& item);
// The item is a real folder (a link to a folder is not).
bool DossPasPack_f(const FileItem& item);
// "." and the item's extension; empty when it has none, when its whole name is the dot and the
// extension (".tessarune"), and for a folder when foldersHaveNone is True.
QString Extension_f(const FileItem& item, bool foldersHaveNone = true);

// The item is usable: not none, exists, and, with resolve, an alias leads to an existing target
// other than itself.
bool PasNil_Existe_Alias(const std::optional<FileItem>& item, bool resolve);
// A fresh item for the same location, found again through its parent (a root through its path).
// With resolve an alias gives its existing target, or none when it leads nowhere or to itself;
// without, the item found, whether or not it exists. None for none.
std::optional<FileItem> GetItemMoT_f(const std::optional<FileItem>& item, bool resolve);
// The folder that holds the program's executable.
FileItem RetDossCetApp();

// Removes one file, link or empty folder without following any link; false when the platform
// refused with an error.
using ItemRemover = std::function<bool(const FileItem&)>;
bool RemoveOneItem(const FileItem& item);

// The names in a folder, read at once, so that a search among many possible names asks the file
// system once rather than once per name. Every entry counts, whatever it is: a file, a folder, a link,
// one that leads nowhere. A name found may be gone a moment later and one not found may have come:
// what is done with a name still looks at the name itself.
class FolderListing {
public:
    // None, or a folder that cannot be read whole, gives a listing that may hold every name.
    explicit FolderListing(const std::optional<FileItem>& folder);
    // The folder holds the name as written.
    bool holds(const QString& name) const;
    // The folder may hold the name: it was found without regard to case (a file system may ignore
    // case, and then finds it by that name), or the folder could not be read.
    bool mayHold(const QString& name) const;

private:
    bool read_ = false;
    QSet<QString> names_;
    QSet<QString> folded_;
};

// Gives a file (a link itself, never followed) the first name among nameAt(1), nameAt(2), …,
// nameAt(tries) that nothing holds in its folder. Nothing is ever replaced, not even by a name taken
// meanwhile. The renamed item, or none when no name was free or the platform refused.
std::optional<FileItem> RenameToFreeName(const FileItem& item, const std::function<QString(int)>& nameAt,
                                         int tries);

// Removes a file (a link is removed itself, never followed) or a folder with everything below it:
// a folder's files first, then its subfolders, then the folder. Only folders strictly inside
// DossierPref are touched: any other folder is refused and left whole. Returns True when
// something is left, also after an error, which ends the work of that call (and, with
// stopOnError, sets ArretUrg, after which every call with stopOnError returns True at once).
// `remover` is the platform's removal of one item; tests pass one that fails on purpose.
bool RemoveFileOrFolder(const std::optional<FileItem>& item, bool stopOnError = false,
                        const ItemRemover& remover = RemoveOneItem);

} // namespace Fncts
