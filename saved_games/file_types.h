// The saved-game document type the program declares as its own, and the file names built from it.
#pragma once

#include <QString>
#include <vector>

namespace FileTypes {

struct FileType {
    QString name;        // "Doc Tessarune"
    QString extensions;  // ".tessarune"
    QString creatorCode; // four characters
    QString fileTypeCode;
    QString mimeType;
    bool imported = false; // false: the program declares the type as its own
    QString conformsTo;
    QString identifier; // the program's reverse-domain identifier

    // The open and save dialogs' filter: "Doc Tessarune (*.tessarune)".
    QString dialogFilter() const;
};

// Declares the saved-game file type in the program's list of document types. The start-up runs it
// once, before the application object exists; later calls change nothing.
void Initialize();
// The saved-game file type, the program's one document type (made on first use, also before
// Initialize has run).
const FileType& MonApp();
// Every document type the program declares: the saved-game type once Initialize has run, none
// before. Nothing in the program reads the list; the desktop learns the type from the installed
// MIME type (app/linux/).
const std::vector<FileType>& pAllFileTypes();

// "Tessarune Gm.tessarune", the name the save dialog suggests.
QString DefaultGameName();

} // namespace FileTypes
