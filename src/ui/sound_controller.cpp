/*
 * Plays effects and music through an audio backend, taking the clips from the sound bank once they
 * are ready. The effect methods end in PlaySound, which reuses an idle player or adds one;
 * PlayMusic retries on a timer until its clip exists. Effects read the player's settings at each
 * play, while music needs RefreshMusicVolume after a change. Between awake and destruction the
 * object is reachable through GameContext.
 */
#include "ui/sound_controller.h"

#include <string>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "game/accessibility.h"
#include "game/game_context.h"
#include "game/sound_effect.h"
#include "ui/sound_bank.h"

// The backend is kept by reference, so with this constructor the caller must keep it alive as long
// as the controller.
SoundController::SoundController(engine::AudioBackend& backend) : backend_(backend) {
  for (int i = 0; i < backend_.effectPlayerCount(); ++i)
    sources.push_back(&backend_.effectPlayer(i));
  background = &backend_.music();
  // Made in the background: effects asked for before they are ready are skipped.
  sound_bank::prepare(backend_.format());
  if (sound_bank::effectsReady(backend_.format())) lstSfx = sound_bank::effects(backend_.format());
}

SoundController::SoundController(std::unique_ptr<engine::AudioBackend> backend)
    : SoundController(*backend) {
  // Ownership is taken after the delegated constructor has used the backend; moving the pointer
  // leaves the object in place, so backend_ stays valid.
  owned_ = std::move(backend);
}

SoundController::~SoundController() { leaveContext(); }

// The sound controller is also the game's one player of effects.
void SoundController::awake() {
  GameContext& game = GameContext::current();
  game.sound = this;
  game.soundPlayer = this;
}

void SoundController::onDestroy() { leaveContext(); }

// Clears the pointers only while they are this object's, so a controller that has since taken over
// stays registered. Running it from both onDestroy and the destructor is harmless.
void SoundController::leaveContext() {
  GameContext& game = GameContext::current();
  if (game.sound == this) game.sound = nullptr;
  if (game.soundPlayer == this) game.soundPlayer = nullptr;
}

void SoundController::PlaySoundEffect(SoundEffect effect, float volume) {
  PlaySound(static_cast<int>(effect), volume);
}

void SoundController::PlaySound(int index, float volume) {
  if (lstSfx.empty()) {
    if (!sound_bank::effectsReady(backend_.format())) return;
    lstSfx = sound_bank::effects(backend_.format());
  }
  if (index < 0 || index >= static_cast<int>(lstSfx.size()) ||
      !lstSfx[static_cast<size_t>(index)]) {
    // One warning per controller, so a bad index asked for repeatedly does not fill the log.
    if (!warnedBadIndex_) engine::log::warning("sound: no effect " + std::to_string(index));
    warnedBadIndex_ = true;
    return;
  }
  // With "Sound" off the effect still plays, at volume 0, and occupies a player.
  const float v = engine::current().prefs.getInt("Sound", 1) == 1
                      ? volume * accessibility::SoundVolume()
                      : 0.0f;
  const engine::ClipPtr& clip = lstSfx[static_cast<size_t>(index)];
  // Every player visited on the way takes the new volume, busy or not.
  for (engine::EffectPlayer* player : sources) {
    player->setVolume(v);
    if (!player->isPlaying()) {
      player->play(clip);
      return;
    }
  }
  // Reached when all players are busy: with four playing, the fifth effect gets a new player,
  // which stays in the list for later effects.
  engine::EffectPlayer& added = backend_.addEffectPlayer();
  added.setVolume(v);
  added.play(clip);
  sources.push_back(&added);
}

void SoundController::PlayMusic(int track, float volume, bool loop) {
  // The music loop is the longest clip to make: until it is ready, ask again shortly.
  cancelInvoke("PlayMusic");
  if (lstBgm.empty()) {
    // The retry repeats with the same track, volume and loop. A newer call cancels it first, so
    // the latest request wins.
    if (!sound_bank::musicReady(backend_.format())) {
      invoke("PlayMusic", 0.1f, [this, track, volume, loop] { PlayMusic(track, volume, loop); });
      return;
    }
    lstBgm = sound_bank::music(backend_.format());
  }
  if (track < 0 || track >= static_cast<int>(lstBgm.size()) ||
      !lstBgm[static_cast<size_t>(track)]) {
    engine::log::warning("sound: no music track " + std::to_string(track));
    return;
  }
  // The requested volume is kept apart from the settings, so it can be combined with them again
  // later. At 0.5 with a setting of 0.8 the track plays at 0.4, and switching music off does not
  // lose the 0.5.
  musicVolume_ = volume;
  RefreshMusicVolume();
  background->play(lstBgm[static_cast<size_t>(track)], loop);
}

void SoundController::StopBgMusic() {
  // A retry still waiting would otherwise start the music after it was stopped.
  cancelInvoke("PlayMusic");
  background->pause();
}

void SoundController::StartBgMusic() { background->resume(); }

void SoundController::RefreshMusicVolume() {
  if (!background) return;
  const bool on = engine::current().prefs.getInt("Music", 1) == 1;
  background->setVolume(on ? musicVolume_ * accessibility::MusicVolume() : 0.0f);
}

void SoundController::BtnClick() { PlaySound(static_cast<int>(SoundEffect::Click), 1.0f); }

void SoundController::PopupOpenClose() {
  PlaySound(static_cast<int>(SoundEffect::PopupOpen), 1.0f);
}

void SoundController::PopupClose() { PlaySound(static_cast<int>(SoundEffect::PopupClose), 1.0f); }
