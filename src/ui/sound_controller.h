#pragma once
// The game's sound effects and background music. Components name an effect by its
// SoundEffect (game/sound_effect.h), whose value is its index in lstSfx.
//
// Effects go to the first effect player that is free; when every player is busy a new one is
// added, so overlapping effects never cut each other. "Sound" and "Music" in the prefs store
// decide whether effects and music are heard (they still play, at volume 0, when off); the
// player's two volumes scale what is heard when they are on.
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "game/sound_effect.h"

class SoundController : public engine::Behaviour, public SoundPlayer {
 public:
  // The one in the current game context; null while there is none.

  // The backend must outlive the controller. Clips come from the sound bank (made once per
  // audio format and shared); the music track when music is first played.
  explicit SoundController(engine::AudioBackend& backend);
  // The same, owning the backend (the game scene's controller lives as long as its sound).
  explicit SoundController(std::unique_ptr<engine::AudioBackend> backend);
  ~SoundController() override;

  void awake() override;
  void onDestroy() override;

  // Plays effect `index` of lstSfx; an index outside the list does nothing (logged once).
  void PlaySound(int index, float volume);
  // The same by name; the sound controller is the game's SoundPlayer.
  void PlaySoundEffect(SoundEffect effect, float volume) override;
  // Starts track `track` of lstBgm on the music player.
  void PlayMusic(int track, float volume, bool loop);
  void StopBgMusic();   // pauses the music
  void StartBgMusic();  // resumes it
  // Sets the music player to the asked-for music volume times the player's own (0 while
  // "Music" is off), for a switch or volume change while it plays.
  void RefreshMusicVolume();
  void BtnClick();        // effect 19
  void PopupOpenClose();  // effect 20
  void PopupClose();      // effect 37

  engine::AudioBackend& backend() { return backend_; }

  std::vector<engine::EffectPlayer*> sources;
  engine::MusicPlayer* background = nullptr;
  std::vector<engine::ClipPtr> lstSfx;
  std::vector<engine::ClipPtr> lstBgm;

 private:
  void leaveContext();
  std::unique_ptr<engine::AudioBackend> owned_;
  engine::AudioBackend& backend_;
  bool warnedBadIndex_ = false;
  float musicVolume_ = 0.5f;  // what the last PlayMusic asked for
};
