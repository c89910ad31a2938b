// The web build's sound: Web Audio through a small bridge in the page. Each effect player and
// the music have a gain node of their own before one master gain. Browsers let a page make
// sound only after the player's first gesture, so the audio context is made in the first
// pointer, touch or key event; until then the players keep their clocks as if they played,
// and music asked for meanwhile starts with the context. Clips become AudioBuffers once, at
// their own rate (Web Audio resamples), and stay while the backend lives. Main thread only.
#include <emscripten.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/null/audio_null.h"

namespace engine {
namespace {

// clang-format off
// False when the page has no Web Audio at all.
EM_JS(bool, cw_audio_open, (int players), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || typeof AudioBuffer !== 'function') return false;
  const audio = {context: null, master: null, masterVolume: 1, buffers: new Map(),
                 players: [], music: {gain: null, volume: 1, source: null, id: 0, loop: false,
                                      playing: false, offset: 0, startedAt: 0}};
  const gestures = ['pointerdown', 'pointerup', 'mousedown', 'touchend', 'keydown'];
  const stopListening = function() {
    gestures.forEach(function(name) { window.removeEventListener(name, audio.wake, true); });
  };
  audio.gain = function(volume) {
    const node = audio.context.createGain();
    node.gain.value = volume;
    node.connect(audio.master);
    return node;
  };
  audio.addPlayer = function() {
    const player = {gain: null, volume: 1, source: null};
    if (audio.context) player.gain = audio.gain(player.volume);
    audio.players.push(player);
  };
  audio.startMusic = function() {
    const music = audio.music;
    const buffer = audio.buffers.get(music.id);
    if (!audio.context || !music.playing || !buffer) return;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = music.loop;
    source.connect(music.gain);
    source.start(0, Math.min(music.offset, buffer.duration));
    music.source = source;
    music.startedAt = audio.context.currentTime - music.offset;
  };
  audio.stopMusic = function() {
    const music = audio.music;
    if (music.source) {
      music.source.onended = null;
      try { music.source.stop(); } catch (e) {}
      music.source.disconnect();
      music.source = null;
    }
  };
  audio.wake = function() {
    try {
      if (!audio.context) {
        audio.context = new Context();
        audio.master = audio.context.createGain();
        audio.master.gain.value = audio.masterVolume;
        audio.master.connect(audio.context.destination);
        audio.players.forEach(function(player) { player.gain = audio.gain(player.volume); });
        audio.music.gain = audio.gain(audio.music.volume);
        audio.context.onstatechange = function() {
          if (audio.context && audio.context.state === 'running') stopListening();
        };
        audio.startMusic();
      }
      if (audio.context.state === 'running') stopListening();
      else audio.context.resume().catch(function() {});
    } catch (e) {
      stopListening();
    }
  };
  audio.close = function() {
    stopListening();
    audio.stopMusic();
    if (audio.context) audio.context.close().catch(function() {});
    audio.context = null;
  };
  for (let i = 0; i < players; ++i) audio.addPlayer();
  gestures.forEach(function(name) { window.addEventListener(name, audio.wake, true); });
  Module.cwAudio = audio;
  return true;
});

EM_JS(void, cw_audio_close, (), {
  if (Module.cwAudio) Module.cwAudio.close();
  Module.cwAudio = null;
});

EM_JS(void, cw_audio_add_player, (), { Module.cwAudio.addPlayer(); });

// Interleaved 16-bit samples at `samples`; false when the browser refuses the format.
EM_JS(bool, cw_audio_clip, (int id, const int16_t* samples, int frames, int channels, int rate), {
  try {
    const buffer = new AudioBuffer({length: Math.max(frames, 1), numberOfChannels: channels,
                                    sampleRate: rate});
    const base = samples >> 1;
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) out[i] = HEAP16[base + i * channels + c] / 32768;
    }
    Module.cwAudio.buffers.set(id, buffer);
    return true;
  } catch (e) {
    return false;
  }
});

EM_JS(void, cw_audio_play, (int player, int id), {
  const audio = Module.cwAudio;
  const slot = audio.players[player];
  const buffer = audio.buffers.get(id);
  if (slot.source) {
    try { slot.source.stop(); } catch (e) {}
    slot.source.disconnect();
    slot.source = null;
  }
  if (!audio.context || !buffer) return;
  const source = audio.context.createBufferSource();
  source.buffer = buffer;
  source.connect(slot.gain);
  source.onended = function() {
    if (slot.source === source) slot.source = null;
    source.disconnect();
  };
  source.start();
  slot.source = source;
});

EM_JS(void, cw_audio_stop, (int player), {
  const slot = Module.cwAudio.players[player];
  if (!slot.source) return;
  try { slot.source.stop(); } catch (e) {}
  slot.source.disconnect();
  slot.source = null;
});

// player -1 is the music, -2 the master gain.
EM_JS(void, cw_audio_volume, (int player, float volume), {
  const audio = Module.cwAudio;
  const slot = player === -2 ? null : player === -1 ? audio.music : audio.players[player];
  if (slot) {
    slot.volume = volume;
    if (slot.gain) slot.gain.gain.value = volume;
  } else {
    audio.masterVolume = volume;
    if (audio.master) audio.master.gain.value = volume;
  }
});

EM_JS(void, cw_audio_music_play, (int id, bool loop), {
  const audio = Module.cwAudio;
  audio.stopMusic();
  Object.assign(audio.music, {id: id, loop: loop, playing: true, offset: 0});
  audio.startMusic();
});

EM_JS(void, cw_audio_music_pause, (), {
  const audio = Module.cwAudio;
  const music = audio.music;
  if (!music.playing) return;
  const buffer = audio.buffers.get(music.id);
  if (audio.context && music.source && buffer) {
    const played = audio.context.currentTime - music.startedAt;
    music.offset = music.loop ? played % buffer.duration : Math.min(played, buffer.duration);
  }
  audio.stopMusic();
  music.playing = false;
});

EM_JS(void, cw_audio_music_resume, (), {
  const audio = Module.cwAudio;
  if (audio.music.playing) return;
  audio.music.playing = true;
  audio.startMusic();
});

EM_JS(void, cw_audio_music_stop, (), {
  const audio = Module.cwAudio;
  audio.stopMusic();
  audio.music.playing = false;
  audio.music.offset = 0;
});
// clang-format on

double audioClock() { return emscripten_get_now() / 1000.0; }

constexpr int kMusicGainSlot = -1;
constexpr int kMasterGainSlot = -2;

}  // namespace

class WebAudioBackend : public AudioBackend {
 public:
  static std::unique_ptr<WebAudioBackend> open(int effectPlayers) {
    if (!cw_audio_open(effectPlayers)) return nullptr;
    std::unique_ptr<WebAudioBackend> backend(new WebAudioBackend);
    backend->music_ = std::make_unique<Music>(*backend);
    for (int i = 0; i < effectPlayers; ++i)
      backend->effects_.push_back(std::make_unique<Effect>(*backend, i));
    return backend;
  }
  ~WebAudioBackend() override { cw_audio_close(); }

  AudioFormat format() const override { return AudioFormat{44100, 2}; }
  int effectPlayerCount() const override { return static_cast<int>(effects_.size()); }
  EffectPlayer& effectPlayer(int index) override {
    return *effects_.at(static_cast<size_t>(index));
  }
  EffectPlayer& addEffectPlayer() override {
    cw_audio_add_player();
    effects_.push_back(std::make_unique<Effect>(*this, static_cast<int>(effects_.size())));
    return *effects_.back();
  }
  MusicPlayer& music() override { return *music_; }
  void setMasterVolume(float volume) override {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    cw_audio_volume(kMasterGainSlot, master_);
  }
  float masterVolume() const override { return master_; }

  // The page's id of the clip's buffer, made on first use; 0 when it cannot be made.
  int bufferFor(const ClipPtr& clip) {
    if (!clip || clip->samples.empty() || clip->format.channels < 1) return 0;
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
    const int id = nextId_++;
    if (!cw_audio_clip(id, clip->samples.data(), static_cast<int>(clip->frameCount()),
                       clip->format.channels, clip->format.sampleRate))
      return 0;
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
  }

  class Effect : public EffectPlayer {
   public:
    Effect(WebAudioBackend& owner, int index) : owner_(owner), index_(index) {}
    void play(ClipPtr clip) override {
      const int id = owner_.bufferFor(clip);
      if (id == 0) return;
      cw_audio_play(index_, id);
      endsAt_ = audioClock() + clip->duration();
    }
    bool isPlaying() const override { return audioClock() < endsAt_; }
    void stop() override {
      cw_audio_stop(index_);
      endsAt_ = 0;
    }
    void setVolume(float volume) override {
      volume_ = std::clamp(volume, 0.0f, 1.0f);
      cw_audio_volume(index_, volume_);
    }
    float volume() const override { return volume_; }

   private:
    WebAudioBackend& owner_;
    int index_;
    double endsAt_ = 0;  // when the clip playing now ends
    float volume_ = 1.0f;
  };

  // Keeps its state on the game's side too, so a question never waits on the page; the play
  // time of a clip that does not loop decides when it has ended.
  class Music : public MusicPlayer {
   public:
    explicit Music(WebAudioBackend& owner) : owner_(owner) {}
    void play(ClipPtr clip, bool loop) override {
      const int id = owner_.bufferFor(clip);
      if (id == 0) return;
      clip_ = std::move(clip);
      loop_ = loop;
      state_ = State::Playing;
      played_ = 0;
      startedAt_ = audioClock();
      cw_audio_music_play(id, loop);
    }
    void stop() override {
      state_ = State::Stopped;
      cw_audio_music_stop();
    }
    void pause() override {
      if (!isPlaying()) return;
      played_ += audioClock() - startedAt_;
      state_ = State::Paused;
      cw_audio_music_pause();
    }
    void resume() override {
      if (state_ == State::Paused) {
        state_ = State::Playing;
        startedAt_ = audioClock();
        cw_audio_music_resume();
      } else if (!isPlaying() && clip_) {
        play(clip_, loop_);
      }
    }
    bool isPlaying() const override {
      if (state_ != State::Playing) return false;
      return loop_ || played_ + audioClock() - startedAt_ < clip_->duration();
    }
    bool isPaused() const override { return state_ == State::Paused; }
    void setVolume(float volume) override {
      volume_ = std::clamp(volume, 0.0f, 1.0f);
      cw_audio_volume(kMusicGainSlot, volume_);
    }
    float volume() const override { return volume_; }

   private:
    enum class State { Stopped, Playing, Paused };
    WebAudioBackend& owner_;
    ClipPtr clip_;
    bool loop_ = false;
    State state_ = State::Stopped;
    double startedAt_ = 0;  // when it last started or resumed
    double played_ = 0;     // seconds played before that
    float volume_ = 1.0f;
  };

 private:
  WebAudioBackend() = default;
  struct Buffer {
    ClipPtr clip;  // keeps the samples' owner alive with its buffer
    int id = 0;
  };

  float master_ = 1.0f;
  int nextId_ = 1;
  std::map<const AudioClip*, Buffer> buffers_;
  std::vector<std::unique_ptr<Effect>> effects_;
  std::unique_ptr<Music> music_;
};

// The back-end's sound: Web Audio when the page has it, the silent backend otherwise.
std::unique_ptr<AudioBackend> makeAudioBackend(bool wantSound) {
  if (wantSound) {
    if (auto web = WebAudioBackend::open(AudioBackend::kDefaultEffectPlayers)) return web;
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
