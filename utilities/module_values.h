// The module-wide values of Fncts: the program's deliberate set of globals, every one of them here,
// with the one function that gives them back the values a new process starts with.
#pragma once

#include "utilities/file_item.h"
#include "utilities/observable_flag.h"
#include "utilities/sound_playback.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringConverter>
#include <cstdint>
#include <optional>

class QWidget;

namespace Fncts {

// Interface thread only, except PlayThrottle: worker threads learn about cancellation through their
// own fields.

// Idle flag: True when the interface may start a new operation. The menu bar follows it through
// DrapMenu.notifier().
inline ObservableFlag DrapMenu;
// Dialog-open flag: True while one of the program's dialogs (message, open file, save file) is open.
inline ObservableFlag DrapDiagBox;
// Start-up-finished flag: True from the main window's post-open timer until its close is validated.
inline bool AinitProg = false;

// The application-data folder (preferences file, auto-save file); see DefDossAppDataPref().
inline std::optional<FileItem> DossierPref;
// The encoding of every text file the program reads or writes; UTF-8 from the application's opening.
inline std::optional<QStringConverter::Encoding> DefAppEncod;
// The locale of the update check's text searches; none means the platform's default locale.
inline std::optional<QLocale> AlocaleProg;
// The version file (or the error of its download) waiting for the update check.
inline QString TexteVerMaJ;
// True: the update check reports every outcome; False: only a new version.
inline bool AlertVerAjour = false;
// The hidden preference "Afficher HelpTag": the preferences reader sets it (True unless the file says
// otherwise); nothing reads it.
inline bool AffHelpTag = false;
// Emergency stop of RemoveFileOrFolder(…, true); nothing in the program resets it.
inline bool ArretUrg = false;

// PlayT's burst limit, shared by every caller (the interface thread and the solver thread) for the
// whole run.
inline SoundThrottle PlayThrottle;

// CmLabBlockUI's memory, shared by every window: the window to keep in front, and the tick of the
// last call.
inline QPointer<QWidget> MemFenetr;
inline std::int64_t TpDerTicks = 0;

// Gives every value above, and the end of the session (platform::SessionEnd), the value a new
// process starts with. The tests' fixtures and the end-to-end launcher call it between runs of the
// program in one process; the program itself never does. Interface thread, while no worker runs.
void ResetModuleValues();

} // namespace Fncts
