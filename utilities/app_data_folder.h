// The application-data folder, which holds the preferences file and the games the program keeps.
#pragma once

#include <QString>

namespace Fncts {

// The program's reverse-domain identifier; the saved-game file type carries the same one.
inline const QString kReverseDomainId = QStringLiteral("org.tessarune.Tessarune");
// The data folder, inside the platform's application-data folder.
inline const QString kDataFolderName = QStringLiteral("org.tessarune.Tessarune Datas");
// An older data folder of the program, inside the platform's preferences folder.
inline const QString kOlderDataFolderName = QStringLiteral("Tessarune");

// The games kept in the data folder. The auto-save file: written at each close when SauvPart is on,
// restored at the next opening.
inline const QString kAutoSaveName = QStringLiteral("Tessarune SauveAuto.tessarune");
// The game kept when the session ended where the unsaved-game question would have been asked;
// restored at each opening, whatever SauvPart says, until a close has dealt with it.
inline const QString kKeptGameName = QStringLiteral("Tessarune SauveFinSession.tessarune");
// The names a kept game may have: KeptGameName(1) is kKeptGameName, then "Tessarune SauveFinSession
// 2.tessarune", and so on up to kKeptGameNames. A game goes under one of the later names only when
// an unreadable kept game holds kKeptGameName and cannot be set aside (below); the opening restores
// from the first of them all that it can read.
QString KeptGameName(int n);
inline constexpr int kKeptGameNames = 1000;
// A kept game that the opening could not read is never removed. When the end of that session has
// another game to keep, the unreadable one first takes the first free name of these, for n from 1 to
// kUnreadableKeptGameNames: "Tessarune SauveFinSession illisible.tessarune", then "Tessarune
// SauveFinSession illisible 2.tessarune", and so on.
QString UnreadableKeptGameName(int n);
inline constexpr int kUnreadableKeptGameNames = 1000;

// The data folder's path in the platform's application-data folder, whether or not it exists yet;
// empty when the platform has no such folder.
QString DataFolderPath();

// The folder that holds the data folder, as the About window names it to the player: where the data
// folder really is (DossierPref's parent once the opening has set it, else where the platform puts
// it), with the player's home folder written "~". Empty when the platform has no data folder.
QString DataFolderPlace();

// Who may reach a folder the program keeps its files in.
enum class FolderPrivacy {
    Private,    // the player's own and closed to everyone else (mode 0700)
    Missing,    // nothing there, or a link that leads nowhere
    NotAFolder, // a file, or a link to one
    OtherUser,  // another user owns the folder, or the link in its place: nothing may go there
};

// Looks at the folder before anything is written in it. A folder the player owns whose mode lets
// others in is made 0700 (when the file system allows it). A link is followed only when the player
// owns it too: whoever owns a link can point it elsewhere at any moment.
FolderPrivacy MakeFolderPrivate(const QString& path);

// What DefDossAppDataPref found.
enum class DataFolderState {
    Ready,     // DossierPref names the data folder, the player's alone
    Unusable,  // no data folder could be had
    OtherUser, // the data folder (or the link in its place) is another user's; DossierPref is none
};

// Sets DossierPref to the data folder and makes sure it exists: creates the platform's
// application-data folder (mode 0700) when a fresh account has none; while the data folder is
// missing, gives a real folder "Tessarune" of the preferences folder the data folder's name when
// that name is free there; then creates the data folder (mode 0700) when it is still missing.
// Ready when DossierPref names an existing folder. An unusable platform folder gives Unusable and
// none, silently; a failed rename or creation, or a data-folder name taken by a file, gives three
// beeps, an internal-error report and Unusable. A data folder another user owns is refused before
// anything is created, renamed or written (OtherUser, silently: the caller says so); one of the
// player's own that others may enter is made private (MakeFolderPrivate). Interface thread only.
DataFolderState DefDossAppDataPref();

} // namespace Fncts
