// The saved-game document type the program declares as its own, and the file names built from it.
#pragma once

#include <QString>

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

// The saved-game file type, the program's one document type (made on first use).
const FileType& MonApp();

// "Tessarune Gm.tessarune", the name the save dialog suggests.
QString DefaultGameName();

} // namespace FileTypes
