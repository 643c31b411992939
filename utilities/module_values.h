// The module-wide values of Fncts: the state every window of the program shares, every one of them
// here, with the one function that gives them back the values a new process starts with.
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

// Every module value is a member of ModuleValues, reached by its own name below; the module values'
// test names each member (a structured binding), so it stops compiling when one is added until the
// new value's reset is checked too. Interface thread only, except PlayThrottle: worker threads learn
// about cancellation through their own fields.
struct ModuleValues {
    // Idle flag: True when the interface may start a new operation. The menu bar follows it through
    // DrapMenu.notifier().
    ObservableFlag DrapMenu;
    // Dialog-open flag: True while one of the program's dialogs (message, open file, save file) is open.
    ObservableFlag DrapDiagBox;
    // Start-up-finished flag: True from the main window's post-open timer until its close is validated.
    bool AinitProg = false;

    // The application-data folder (preferences file, auto-save file); see DefDossAppDataPref().
    std::optional<FileItem> DossierPref;
    // The encoding of every text file the program reads or writes; UTF-8 from the application's opening.
    std::optional<QStringConverter::Encoding> DefAppEncod;
    // The locale of the update check's text searches; none means the platform's default locale.
    std::optional<QLocale> AlocaleProg;
    // The version file (or the error of its download) waiting for the update check.
    QString TexteVerMaJ;
    // True: the update check reports every outcome; False: only a new version.
    bool AlertVerAjour = false;
    // The hidden preference "Afficher HelpTag": the preferences reader sets it (True unless the file
    // says otherwise); nothing reads it.
    bool AffHelpTag = false;
    // Emergency stop of RemoveFileOrFolder(…, true); nothing in the program resets it.
    bool ArretUrg = false;

    // PlayT's burst limit, shared by every caller (the interface thread and the solver thread) for the
    // whole run.
    SoundThrottle PlayThrottle;

    // CmLabBlockUI's memory, shared by every window: the window to keep in front, and the tick of the
    // last call.
    QPointer<QWidget> MemFenetr;
    std::int64_t TpDerTicks = 0;
};

inline ModuleValues moduleValues;

inline ObservableFlag& DrapMenu = moduleValues.DrapMenu;
inline ObservableFlag& DrapDiagBox = moduleValues.DrapDiagBox;
inline bool& AinitProg = moduleValues.AinitProg;
inline std::optional<FileItem>& DossierPref = moduleValues.DossierPref;
inline std::optional<QStringConverter::Encoding>& DefAppEncod = moduleValues.DefAppEncod;
inline std::optional<QLocale>& AlocaleProg = moduleValues.AlocaleProg;
inline QString& TexteVerMaJ = moduleValues.TexteVerMaJ;
inline bool& AlertVerAjour = moduleValues.AlertVerAjour;
inline bool& AffHelpTag = moduleValues.AffHelpTag;
inline bool& ArretUrg = moduleValues.ArretUrg;
inline SoundThrottle& PlayThrottle = moduleValues.PlayThrottle;
inline QPointer<QWidget>& MemFenetr = moduleValues.MemFenetr;
inline std::int64_t& TpDerTicks = moduleValues.TpDerTicks;

// Gives every value above, and the end of the session (platform::SessionEnd), the value a new
// process starts with. The tests' fixtures and the end-to-end launcher call it between runs of the
// program in one process; the program itself never does. Interface thread, while no worker runs.
void ResetModuleValues();

} // namespace Fncts
