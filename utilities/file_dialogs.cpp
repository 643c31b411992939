/*
 * Builds the platform's open and save requests from a start item: startPlace picks the folder the
 * dialog opens in, falling back to Documents or home, and the save dialog also takes a suggested
 * name from a start file. The platform's answer becomes a file item again, or none when the user
 * cancels.
 */
#include "utilities/file_dialogs.h"

#include "platform/dialog_presenter.h"
#include "platform/services.h"
#include "platform/system_folders.h"
#include "utilities/file_helpers.h"
#include "utilities/message_dialog.h"
#include "utilities/text_helpers.h"

#include <QFileInfo>

namespace Fncts {

namespace {

struct StartPlace {
    QString folder;
    std::optional<FileItem> file; // the start item, when it is a file with a parent folder
};

// Never the program's own folder: an installed game may not write there.
QString fallbackFolder() {
    const QString documents = platform::services().folders->documents();
    // The platform names a Documents folder even on an account that has none.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return platform::services().folders->home();
}

// A real folder starts in itself. A file, or a link even to a folder, starts in its parent and is
// kept for the name suggestion. A start folder that is gone falls back.
StartPlace startPlace(const std::optional<FileItem>& start) {
    StartPlace place;
    if (start && DossPasPack_f(*start)) {
        place.folder = start->path();
    } else if (start && start->parent()) {
        place.folder = start->parent()->path();
        place.file = start;
    }
    if (place.folder.isEmpty() || !QFileInfo(place.folder).isDir()) place.folder = fallbackFolder();
    return place;
}

// The platform answers with no path, or an empty one, when the user cancels.
std::optional<FileItem> itemOf(const std::optional<QString>& path) {
    if (!path || path->isEmpty()) return std::nullopt;
    return FileItem(*path);
}

} // namespace

std::optional<FileItem> MyDialogLoad(const std::optional<FileItem>& start, const QString& title,
                                     const QString& filter, QWidget* parent, bool /*flag*/) {
    DialogOpenFlags flags;
    platform::FileRequest request;
    request.title = title;
    ShowParentWindow(parent);
    request.startFolder = startPlace(start).folder;
    request.filter = filter;
    return itemOf(platform::services().dialogs->chooseFileToOpen(request));
}

std::optional<FileItem> MyDialogSave(const std::optional<FileItem>& start, const QString& title,
                                     const QString& filter, const QString& defaultName, QWidget* parent,
                                     bool /*flag*/) {
    DialogOpenFlags flags;
    platform::FileRequest request;
    request.title = title;
    ShowParentWindow(parent);
    const StartPlace place = startPlace(start);
    request.startFolder = place.folder;
    QString suggested = defaultName;
    // Drops the extension from the start file's name, so "Save 3.txt" gives "Save 3". For
    // Extension_f, ".tessarune" has no extension, so that name stays whole.
    if (place.file && suggested.isEmpty()) {
        const QString name = NrmStgEnc(place.file->name());
        suggested = name.left(name.size() - Extension_f(*place.file, true).size());
    }
    request.suggestedName = suggested;
    request.filter = filter;
    return itemOf(platform::services().dialogs->chooseFileToSave(request));
}

} // namespace Fncts
