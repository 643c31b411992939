// Documents opened from the shell: held during start-up, refused while an operation runs.
#include "saved_games/file_types.h"
#include "saved_games/game_files.h"
#include "saved_games/saved_game_file.h"
#include "utilities/file_helpers.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"

namespace savedgames {

void GameFiles::EvOpDoc(const std::optional<Fncts::FileItem>& item) {
    if (item) MemCetElt_ = Fncts::GetItemMoT_f(item, false);
    if (!Fncts::AinitProg || !MemCetElt_) return;
    // Taken off the list before any dialog, so that a document arriving meanwhile cannot bring it back.
    const Fncts::FileItem document = *MemCetElt_;
    MemCetElt_.reset();

    if (!Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(Localisation::Txt_OpEnCours(), QString(), Localisation::Btn_Ok(), QString(),
                           QString(), Fncts::kIconNote);
        return;
    }
    if (Fncts::Extension_f(document, true).compare(FileTypes::MonApp().extensions, Qt::CaseInsensitive) !=
        0) {
        Fncts::BeepNbT(1);
        return;
    }
    // A document the program cannot load is refused before the prompt, so the game on the board stays.
    if (!ReadSavedGameFile(document.path()).game) {
        ReportReadError();
        return;
    }
    if (DiagSiPartEnCours(app_.ModifPartie && app_.DiagAlert)) return;
    if (ChargerPartie(document))
        AfterLoad(document);
    else
        AfterRejectedLoad();
}

} // namespace savedgames
