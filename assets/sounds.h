// The game's sounds, synthesised from scratch.
#pragma once

#include "assets/synth.h"

#include <array>
#include <string_view>

namespace assets {

struct SoundRecipe {
    std::string_view name; // file name without ".wav"
    Signal (*make)();
};

// Every sound ends faded to silence and peaks a little below full scale.
extern const std::array<SoundRecipe, 7> kSounds;

} // namespace assets
