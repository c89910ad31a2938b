#pragma once
// The game's sound effects and background music. Every other component names an effect by
// its index in lstSfx (0-15 the traced-letter tones, 16 level start, 19 click, 20 popup open,
// 21 answer found, 22 letter lands, 23 level complete, 24 shuffle, 25 booster press,
// 26 bull's-eye hit, 27 bull's-eye mode, 28 pop-in, 30 collectible arrives, 31 wrong word,
// 32 coin burst, 33 brilliance tick, 34 progress fill, 35 level button effect, 36 gift box,
// 37 popup close, 38 hint nudge, 39 already found, 40 bonus word found).
//
// Effects go to the first effect player that is free; when every player is busy a new one is
// added, so overlapping effects never cut each other. "Sound" and "Music" in the prefs store
// decide whether effects and music are heard (they still play, at volume 0, when off).
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"

class SoundController : public engine::Behaviour {
 public:
  static SoundController* Ins;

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
  // Starts track `track` of lstBgm on the music player.
  void PlayMusic(int track, float volume, bool loop);
  void StopBgMusic();     // pauses the music
  void StartBgMusic();    // resumes it
  void BtnClick();        // effect 19
  void PopupOpenClose();  // effect 20
  void PopupClose();      // effect 37

  engine::AudioBackend& backend() { return backend_; }

  std::vector<engine::EffectPlayer*> sources;
  engine::MusicPlayer* backgound = nullptr;
  std::vector<engine::ClipPtr> lstSfx;
  std::vector<engine::ClipPtr> lstBgm;

 private:
  std::unique_ptr<engine::AudioBackend> owned_;
  engine::AudioBackend& backend_;
  bool warnedBadIndex_ = false;
};
