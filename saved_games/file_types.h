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

// Creates the type and adds it to pAllFileTypes(); runs once at start-up, before the application
// object exists. Later calls change nothing.
void _Initialize();
// The saved-game file type (created on first use when _Initialize has not run yet).
const FileType& MonApp();
// Every document type of the program, empty before _Initialize.
const std::vector<FileType>& pAllFileTypes();

// "Tessarune Gm.tessarune", the name the save dialog suggests.
QString DefaultGameName();

} // namespace FileTypes
