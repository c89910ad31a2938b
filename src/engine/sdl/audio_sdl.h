#pragma once
// The desktop's sound: the SDL_mixer backend of the sound module (engine/sdl/modules), loaded
// when sound is first wanted.
#include <memory>

#include "engine/audio.h"

namespace engine {

// The backend on the sound device; nullptr (with a log line) when the module is missing or no
// device can be opened.
std::unique_ptr<AudioBackend> openSdlSound(int effectPlayers = AudioBackend::kDefaultEffectPlayers);

}  // namespace engine
