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

// Sets DossierPref to the data folder and makes sure it exists: creates the platform's
// application-data folder (mode 0700) when a fresh account has none; while the data folder is
// missing, gives a real folder "Tessarune" of the preferences folder the data folder's name when
// that name is free there; then creates the data folder (mode 0700) when it is still missing.
// Returns True when DossierPref names an existing folder. An unusable platform folder gives False and none,
// silently; a failed rename or creation, or a data-folder name taken by a file, gives three beeps,
// an internal-error report and False. Interface thread only.
bool DefDossAppDataPref();

} // namespace Fncts
