/*
 * Offers the saved-game commands to the App as hooks that forward to a GameFiles made by Attach;
 * until then each hook does nothing and the boolean ones answer false.
 */
#include "shell/saved_games_link.h"

namespace shell {

SavedGamesLink::SavedGamesLink() = default;
SavedGamesLink::~SavedGamesLink() = default;

void SavedGamesLink::FillHooks(AppHooks& hooks) {
    // Each lambda reads files_ when it is called, not when it is filled, so hooks filled before
    // Attach act once Attach runs; they capture this, so the link must outlive them.
    hooks.DiagSiPartEnCours = [this](bool ask) { return files_ && files_->DiagSiPartEnCours(ask); };
    hooks.NouvellePartie = [this] {
        if (files_) files_->FichierNouvellePartie_Action();
    };
    hooks.ChargerPartie = [this] {
        if (files_) files_->FichierChargerPartie_Action();
    };
    hooks.SauverPartie = [this] {
        if (files_) files_->FichierSauverPartie_Action();
    };
    hooks.EvOpDoc = [this](const std::optional<Fncts::FileItem>& item) {
        if (files_) files_->EvOpDoc(item);
    };
    hooks.ReadGameFile = [this](const QString& path) {
        return files_ && files_->ChargerPartie(Fncts::FileItem(path));
    };
    hooks.WriteGameFile = [this](const QString& path) {
        return files_ && files_->SauverPartie(Fncts::FileItem(path));
    };
}

void SavedGamesLink::Attach(Settings& app, savedgames::GameWindow& window) {
    files_ = std::make_unique<savedgames::GameFiles>(app, window);
}

} // namespace shell
