#pragma once
// The game's sounds, all synthesized: 41 effects (see sound_controller.h for the roles of the
// indices) and one music track. Making them takes a moment, so each audio format's set is
// made once per process, on worker threads, and shared; clips are immutable. For a silent
// format (no samples) they are made at once, and cost nothing.
#include <vector>

#include "engine/audio.h"

namespace sound_bank {

constexpr int kEffectCount = 41;
constexpr int kLetterToneCount = 16;

// Starts making the format's effects and music in the background (once; later calls do
// nothing), so a frame never waits for them.
void prepare(engine::AudioFormat format);
// Whether effects() / music() would return without waiting.
bool effectsReady(engine::AudioFormat format);
bool musicReady(engine::AudioFormat format);
// The effect clips, index = effect number (waits for them if they are still being made).
const std::vector<engine::ClipPtr>& effects(engine::AudioFormat format);
// The music tracks (one: a soft looping chord progression).
const std::vector<engine::ClipPtr>& music(engine::AudioFormat format);

// Pitch of traced-letter tone i (0-15): a major scale rising from A4.
float letterToneHz(int index);

}  // namespace sound_bank
