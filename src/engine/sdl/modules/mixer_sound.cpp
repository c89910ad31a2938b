// The SDL_mixer sound backend, built as the module crosswheel-sound.so. Channel 0 is the music
// player (a reserved, looping channel); effect players are the channels after it. Clips are
// turned into Mix_Chunks once, converted to the device format when needed, and kept with their
// samples until the backend closes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/modules/sound_module.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;

// Adding 0.5 before the truncating cast rounds to the nearest step. With a maximum of 128, a
// volume of 0.7 gives 89.6 + 0.5 = 90.1, so 90.
int mixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

// Owns the open device, the players and the prepared clips. Players keep a reference back to it
// and get their chunks from chunkFor(), so none may be used after the backend is deleted.
class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the audio device; nullptr (with a log line) when no device can be opened.
  static std::unique_ptr<SdlAudioBackend> open(int effectPlayers, const sound::LogLines& log);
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
  SdlAudioBackend(AudioFormat format, bool ownsSdlAudio, const sound::LogLines& log);
  // Holding the clip also keeps its address from being reused, which matters because that address
  // is the key in chunks_.
  struct Prepared {
    ClipPtr clip;                 // keeps the source alive
    std::vector<uint8_t> buffer;  // converted samples when the format differs
    Mix_Chunk* chunk = nullptr;
  };

  AudioFormat format_;
  // True when open() started SDL's audio subsystem; only then does the destructor stop it.
  bool ownsSdlAudio_;
  sound::LogLines log_;
  float master_ = 1.0f;
  std::map<const AudioClip*, Prepared> chunks_;
  std::vector<std::unique_ptr<Effect>> effects_;
  std::unique_ptr<Music> music_;
};

// One effect player bound to one mixer channel, so a new sound replaces whatever that channel was
// playing. A clip without a chunk leaves the channel as it was.
class SdlAudioBackend::Effect : public EffectPlayer {
 public:
  Effect(SdlAudioBackend& owner, int channel) : owner_(owner), channel_(channel) {
    Mix_Volume(channel_, mixVolume(volume_));
  }
  void play(ClipPtr clip) override {
    if (Mix_Chunk* chunk = owner_.chunkFor(clip)) Mix_PlayChannel(channel_, chunk, 0);
  }
  bool isPlaying() const override { return Mix_Playing(channel_) != 0; }
  void stop() override { Mix_HaltChannel(channel_); }
  void setVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel_, mixVolume(volume_));
  }
  float volume() const override { return volume_; }

 private:
  SdlAudioBackend& owner_;
  int channel_;
  float volume_ = 1.0f;
};

class SdlAudioBackend::Music : public MusicPlayer {
 public:
  explicit Music(SdlAudioBackend& owner) : owner_(owner) {
    Mix_Volume(kMusicChannel, mixVolume(volume_));
  }
  void play(ClipPtr clip, bool loop) override {
    // Clip and loop flag are remembered so that resume() can start the music again after it has
    // ended.
    clip_ = std::move(clip);
    loop_ = loop;
    if (Mix_Chunk* chunk = owner_.chunkFor(clip_))
      Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
  }
  void stop() override { Mix_HaltChannel(kMusicChannel); }
  void pause() override { Mix_Pause(kMusicChannel); }
  // A paused channel continues where it was. An idle one starts the remembered clip from its
  // beginning, and one already playing is left alone.
  void resume() override {
    if (Mix_Paused(kMusicChannel))
      Mix_Resume(kMusicChannel);
    else if (!Mix_Playing(kMusicChannel) && clip_)
      play(clip_, loop_);
  }
  // Mix_Playing still counts a paused channel as playing, so this and isPaused() each need both
  // checks.
  bool isPlaying() const override {
    return Mix_Playing(kMusicChannel) && !Mix_Paused(kMusicChannel);
  }
  bool isPaused() const override { return Mix_Playing(kMusicChannel) && Mix_Paused(kMusicChannel); }
  void setVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(kMusicChannel, mixVolume(volume_));
  }
  float volume() const override { return volume_; }

 private:
  SdlAudioBackend& owner_;
  ClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
};

// Each failure undoes the steps already taken, in reverse order, and stops SDL audio only if it
// was started here. Once the backend object exists, its destructor takes over that duty.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(int effectPlayers,
                                                       const sound::LogLines& log) {
  const bool ownsSdlAudio = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (ownsSdlAudio && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.plain(
        (std::string("audio: no sound system (") + SDL_GetError() + "); playing silently").c_str());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log.plain(
        (std::string("audio: no sound device (") + Mix_GetError() + "); playing silently").c_str());
    if (ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may settle on another rate or channel count than the one requested, so the real
  // values are read back; they become the format that clips are converted to.
  int rate = 0, channels = 0;
  Uint16 sampleFormat = 0;
  Mix_QuerySpec(&rate, &sampleFormat, &channels);
  // Clips are prepared as 16-bit samples in the system's byte order, so a device with another
  // sample format cannot play them.
  if (sampleFormat != AUDIO_S16SYS || channels < 1 || channels > 2) {
    log.plain("audio: the device wants an unusable sample format; playing silently");
    Mix_CloseAudio();
    if (ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(
      new SdlAudioBackend(AudioFormat{rate, channels}, ownsSdlAudio, log));
  // The channels must exist before the players are made, because their constructors set channel
  // volumes. Three effect players give four channels: 0 for music and 1 to 3 for effects.
  Mix_AllocateChannels(1 + effectPlayers);
  Mix_ReserveChannels(1);
  backend->music_ = std::make_unique<Music>(*backend);
  for (int i = 0; i < effectPlayers; ++i) {
    backend->effects_.push_back(std::make_unique<Effect>(*backend, 1 + i));
  }
  return backend;
}

SdlAudioBackend::SdlAudioBackend(AudioFormat format, bool ownsSdlAudio, const sound::LogLines& log)
    : format_(format), ownsSdlAudio_(ownsSdlAudio), log_(log) {}

// Chunks are freed while the mixer is still open, and their sample buffers go only after them,
// with the map. The device closes before the subsystem under it stops.
SdlAudioBackend::~SdlAudioBackend() {
  // Halt first: a chunk may only be freed once no channel plays it.
  Mix_HaltChannel(-1);
  for (auto& [key, prepared] : chunks_) Mix_FreeChunk(prepared.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// at() throws on a bad index; a negative one turns into a huge size_t and is rejected as well.
EffectPlayer& SdlAudioBackend::effectPlayer(int index) {
  return *effects_.at(static_cast<size_t>(index));
}

// With four effect players present, the new one gets channel 5 and the mixer grows to six
// channels. References handed out earlier stay valid, since the vector holds pointers to the
// players.
EffectPlayer& SdlAudioBackend::addEffectPlayer() {
  const int channel = 1 + static_cast<int>(effects_.size());
  Mix_AllocateChannels(channel + 1);
  effects_.push_back(std::make_unique<Effect>(*this, channel));
  return *effects_.back();
}

MusicPlayer& SdlAudioBackend::music() { return *music_; }

// The mixer applies this on top of the channel volumes, so the players' own values stay unchanged.
void SdlAudioBackend::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_MasterVolume(mixVolume(master_));
}

// Looks the clip up by address and converts it only the first time. Failures are not stored, so a
// clip that cannot be converted is tried, and warned about, again at the next play.
Mix_Chunk* SdlAudioBackend::chunkFor(const ClipPtr& clip) {
  if (!clip || clip->samples.empty()) return nullptr;
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  Prepared prepared;
  prepared.clip = clip;
  const auto* bytes = reinterpret_cast<const uint8_t*>(clip->samples.data());
  const size_t size = clip->samples.size() * sizeof(int16_t);
  // Even with matching formats the samples are copied, so the chunk points into the entry's own
  // buffer in both cases.
  if (clip->format == format_) {
    prepared.buffer.assign(bytes, bytes + size);
  } else {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->format.channels),
                          clip->format.sampleRate, AUDIO_S16SYS,
                          static_cast<Uint8>(format_.channels), format_.sampleRate) < 0) {
      log_.warning(("audio: cannot convert clip '" + clip->name + "': " + SDL_GetError()).c_str());
      return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input. Turning 1000 mono samples (2000 bytes) into stereo at the same rate ends
    // with 4000 bytes in len_cvt, and the buffer is then cut to that.
    prepared.buffer.resize(size * static_cast<size_t>(cvt.len_mult));
    std::memcpy(prepared.buffer.data(), bytes, size);
    cvt.buf = prepared.buffer.data();
    cvt.len = static_cast<int>(size);
    if (SDL_ConvertAudio(&cvt) != 0) {
      log_.warning(("audio: cannot convert clip '" + clip->name + "': " + SDL_GetError()).c_str());
      return nullptr;
    }
    prepared.buffer.resize(static_cast<size_t>(cvt.len_cvt));
  }
  // The chunk borrows the buffer, which lives in chunks_ until the backend closes.
  prepared.chunk =
      Mix_QuickLoad_RAW(prepared.buffer.data(), static_cast<Uint32>(prepared.buffer.size()));
  if (!prepared.chunk) {
    log_.warning(("audio: cannot prepare clip '" + clip->name + "': " + Mix_GetError()).c_str());
    return nullptr;
  }
  // Moving the entry into the map moves the vector's storage without reallocating it, so the
  // chunk's pointer to the samples stays valid.
  return chunks_.emplace(clip.get(), std::move(prepared)).first->second.chunk;
}

}  // namespace engine

// release() passes ownership to the caller, who must delete the backend to close the device; a
// failed open comes out as nullptr.
extern "C" engine::AudioBackend* crosswheel_open_sound(int effectPlayers,
                                                       const engine::sound::LogLines& log) {
  return engine::SdlAudioBackend::open(effectPlayers, log).release();
}
