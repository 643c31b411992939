/*
 * Turns command-line arguments into saved-game file items. DocumentsFromArguments skips index 0,
 * the program's name, and keeps in order every later argument that DocumentFromArgument accepts.
 * An argument starting with "file:", in any case, is read as a URL. Anything else is resolved
 * against the launch folder: "g.tessarune" started from /home/u gives /home/u/g.tessarune, and an
 * absolute path stays as it is.
 */
#include "saved_games/command_line.h"

#include <QDir>
#include <QUrl>

namespace savedgames {

std::optional<Fncts::FileItem> DocumentFromArgument(const QString& argument, const QString& launchFolder) {
    if (argument.isEmpty()) return std::nullopt;
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        const QString host = url.host();
        // Only a valid local-file URL with no host or with localhost passes; any other file: URL
        // yields no document.
        if (!url.isValid() || !url.isLocalFile() || !(host.isEmpty() || host == QLatin1String("localhost")))
            return std::nullopt;
        const QString path = url.path(QUrl::FullyDecoded);
        if (!QDir::isAbsolutePath(path)) return std::nullopt;
        return Fncts::FileItem(path);
    }
    return Fncts::FileItem(QDir(launchFolder).absoluteFilePath(argument));
}

std::vector<Fncts::FileItem> DocumentsFromArguments(const QStringList& arguments,
                                                    const QString& launchFolder) {
    std::vector<Fncts::FileItem> documents;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (auto document = DocumentFromArgument(arguments[i], launchFolder)) documents.push_back(*document);
    }
    return documents;
}

} // namespace savedgames
