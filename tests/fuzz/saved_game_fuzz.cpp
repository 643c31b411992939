// libFuzzer target for the saved-game reader: any bytes are read without a crash, a leak or undefined
// behaviour, and whatever the reader accepts is a game the engine takes over and writes back unchanged.
#include "engine/engine.h"
#include "saved_games/saved_game_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const savedgames::ReadOutcome read =
        savedgames::ParseSavedGame(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (read.game.has_value() != (read.error == savedgames::ReadError::None)) std::abort();
    if (!read.game) return 0;

    engine::Engine game;
    if (!game.ChgtModeJeu(read.game->mode) || !game.Restore(*read.game)) std::abort();
    if (game.Nombre() < 0 || game.Nombre() > game.NbCases()) std::abort();
    const QByteArray written = savedgames::SavedGameText(game.Sauvegarde());
    if (savedgames::ParseSavedGame(written).game != read.game) std::abort();
    return 0;
}
