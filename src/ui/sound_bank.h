#pragma once
// The game's sounds, all synthesized: 41 effects (see sound_controller.h for the roles of the
// indices) and one music track. Making them takes a moment, so each audio format's set is
// made once per process and shared; clips are immutable.
#include <vector>

#include "engine/audio.h"

namespace sound_bank {

constexpr int kEffectCount = 41;
constexpr int kLetterToneCount = 16;

// The effect clips, index = effect number.
const std::vector<engine::ClipPtr>& effects(engine::AudioFormat format);
// The music tracks (one: a soft looping chord progression).
const std::vector<engine::ClipPtr>& music(engine::AudioFormat format);

// Pitch of traced-letter tone i (0-15): a major scale rising from A4.
float letterToneHz(int index);

}  // namespace sound_bank
