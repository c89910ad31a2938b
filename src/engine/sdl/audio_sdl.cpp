/*
 * Asks the module loader for the sound module's entry point, opens a backend through it and falls
 * back to the silent backend when either gives nothing, so makeAudioBackend never returns nullptr.
 */
#include "engine/sdl/audio_sdl.h"

#include "engine/alsa_messages.h"
#include "engine/log.h"
#include "engine/null/audio_null.h"
#include "engine/sdl/module_loader.h"
#include "engine/sdl/modules/sound_module.h"

namespace engine {

std::unique_ptr<AudioBackend> openSdlSound(int effectPlayers) {
  auto open = reinterpret_cast<sound::OpenFn>(
      moduleEntry(sound::kSoundModuleName, sound::kOpenSymbol, "playing silently"));
  if (!open) return nullptr;
  RouteAlsaMessagesToLog();
  // Lambdas without captures convert to the plain function pointers that LogLines holds.
  static const sound::LogLines lines{[](const char* line) { log::plain(line); },
                                     [](const char* line) { log::warning(line); }};
  return std::unique_ptr<AudioBackend>(open(effectPlayers, lines));
}

// The back-end's sound: SDL_mixer when the module loads and a device opens, the silent backend
// otherwise.
std::unique_ptr<AudioBackend> makeAudioBackend(bool wantSound) {
  if (wantSound) {
    if (auto sdl = openSdlSound()) return sdl;
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
