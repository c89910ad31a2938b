#include "engine/audio.h"

#include "engine/audio_null.h"
#include "engine/audio_sdl.h"

namespace engine {

EffectPlayer* AudioBackend::firstFreeEffectPlayer() {
  for (int i = 0; i < effectPlayerCount(); ++i) {
    if (!effectPlayer(i).isPlaying()) return &effectPlayer(i);
  }
  return nullptr;
}

std::unique_ptr<AudioBackend> makeAudioBackend(bool wantSound) {
  if (wantSound) {
    if (auto sdl = SdlAudioBackend::open()) return sdl;
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
