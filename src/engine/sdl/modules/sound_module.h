#pragma once
// What the sound module (crosswheel-sound.so, mixer_sound.cpp) hands the game: the SDL_mixer
// backend, opened on the sound device. The game links none of SDL_mixer and its decoders; the
// engine loads the module when a window run first wants sound (audio_sdl.cpp), so a headless
// run never maps it.
#include "engine/audio.h"

namespace engine::sound {

// The module's lines for the game's log: what the machine lacks, and warnings.
struct LogLines {
  void (*plain)(const char* line);
  void (*warning)(const char* line);
};

// nullptr (with a plain line) when no device opens; the backend closes the device when deleted.
using OpenFn = AudioBackend* (*)(int effectPlayers, const LogLines& log);
inline constexpr const char* kOpenSymbol = "crosswheel_open_sound";
inline constexpr const char* kSoundModuleName = "crosswheel-sound.so";

}  // namespace engine::sound

extern "C" engine::AudioBackend* crosswheel_open_sound(int effectPlayers,
                                                       const engine::sound::LogLines& log);
