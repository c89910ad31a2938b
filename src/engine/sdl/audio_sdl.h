#pragma once
// SDL_mixer output. Channel 0 is the music player (a reserved, looping channel); effect players
// are the channels after it. Clips are turned into Mix_Chunks once, converted to the device
// format when needed, and kept with their samples until the backend closes.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the audio device; nullptr (with a log line) when no device can be opened.
  static std::unique_ptr<SdlAudioBackend> open(int effectPlayers = kDefaultEffectPlayers);
  ~SdlAudioBackend() override;

  AudioFormat format() const override { return format_; }
  int effectPlayerCount() const override { return static_cast<int>(effects_.size()); }
  EffectPlayer& effectPlayer(int index) override;
  EffectPlayer& addEffectPlayer() override;
  MusicPlayer& music() override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return master_; }

  // The chunk for a clip, made on first use; nullptr when the clip cannot be converted.
  Mix_Chunk* chunkFor(const ClipPtr& clip);

  class Effect;
  class Music;

 private:
  SdlAudioBackend(AudioFormat format, bool ownsSdlAudio);
  struct Prepared {
    ClipPtr clip;                 // keeps the source alive
    std::vector<uint8_t> buffer;  // converted samples when the format differs
    Mix_Chunk* chunk = nullptr;
  };

  AudioFormat format_;
  bool ownsSdlAudio_;
  float master_ = 1.0f;
  std::map<const AudioClip*, Prepared> chunks_;
  std::vector<std::unique_ptr<Effect>> effects_;
  std::unique_ptr<Music> music_;
};

}  // namespace engine
