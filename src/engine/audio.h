#pragma once
// Sound output: a fixed set of effect players (more can be added) and one music player, behind
// an interface with an SDL_mixer implementation and a silent one for tests and headless runs.
// Clips are 16-bit PCM; a backend keeps every clip it was given alive for as long as it lives,
// so a chunk never outlives its samples. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioFormat {
  int sampleRate = 44100;
  int channels = 2;
  // False for a backend that plays nothing: clips made for it carry their name and length but
  // no samples, so nothing is synthesized for silence.
  bool samples = true;
  bool operator==(const AudioFormat&) const = default;
};

// Interleaved signed 16-bit samples in native byte order.
struct AudioClip {
  std::string name;
  AudioFormat format;
  std::vector<int16_t> samples;
  size_t silentFrames = 0;  // the length of a clip made without samples

  size_t frameCount() const {
    if (!format.samples) return silentFrames;
    return format.channels > 0 ? samples.size() / static_cast<size_t>(format.channels) : 0;
  }
  double duration() const {
    return format.sampleRate > 0 ? static_cast<double>(frameCount()) / format.sampleRate : 0.0;
  }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

class EffectPlayer {
 public:
  virtual ~EffectPlayer() = default;
  // Starts the clip from its beginning, cutting whatever this player was playing.
  virtual void play(ClipPtr clip) = 0;
  virtual bool isPlaying() const = 0;
  virtual void stop() = 0;
  // 0..1; applies to what is playing now too.
  virtual void setVolume(float volume) = 0;
  virtual float volume() const = 0;
};

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  virtual void play(ClipPtr clip, bool loop) = 0;
  virtual void stop() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;           // also starts a stopped clip again from its beginning
  virtual bool isPlaying() const = 0;  // false while paused
  virtual bool isPaused() const = 0;
  virtual void setVolume(float volume) = 0;
  virtual float volume() const = 0;
};

class AudioBackend {
 public:
  static constexpr int kDefaultEffectPlayers = 8;

  virtual ~AudioBackend() = default;
  // The format clips should be made in; other formats are converted when first played.
  virtual AudioFormat format() const = 0;
  virtual int effectPlayerCount() const = 0;
  virtual EffectPlayer& effectPlayer(int index) = 0;
  // Adds one more effect player and returns it.
  virtual EffectPlayer& addEffectPlayer() = 0;
  virtual MusicPlayer& music() = 0;
  // Scales everything (the ads turn the game silent while they show).
  virtual void setMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;
  // The first effect player not playing, or nullptr when all are busy.
  EffectPlayer* firstFreeEffectPlayer();
};

// RIFF/WAVE files of 16-bit PCM, so generated clips can be written as assets and an artist's
// recording of the same name can replace them. decodeWav takes mono or stereo at any rate
// (the backend converts) and returns nullopt for anything else or for a damaged file.
std::string encodeWav(const AudioClip& clip);
std::optional<AudioClip> decodeWav(std::string_view bytes, std::string name = {});

// The platform back-end's sound (engine/platform.h): SDL_mixer on the desktop when a device
// opens; otherwise a line in the log and the silent backend.
std::unique_ptr<AudioBackend> makeAudioBackend(bool wantSound = true);

}  // namespace engine
