/*
 * Simulates playback by arithmetic on one clock: starting a clip stores a time, and isPlaying
 * compares it with the clock when asked, so nothing has to be ticked. The effect and music players
 * hold a reference back to the backend that owns them and read its clock through it. Effects also
 * append to the backend's shared play history, while music leaves no record there.
 */
#include "engine/null/audio_null.h"

#include <algorithm>
#include <chrono>

namespace engine {

class NullAudioBackend::Effect : public EffectPlayer {
 public:
  Effect(NullAudioBackend& owner, int index) : owner_(owner), index_(index) {}
  void play(ClipPtr clip) override {
    if (!clip) return;
    // The length is read before clip is moved from. A 2 s clip started at 5.0 keeps the player
    // busy until just before 7.0.
    busyUntil_ = owner_.now() + clip->duration();
    clip_ = std::move(clip);
    auto& history = owner_.history_;
    // At 4096 records the oldest 2048 go, so the shift comes once in 2048 plays.
    if (history.size() >= kHistoryLimit)  // the older half goes, a rare move of the rest
      history.erase(history.begin(), history.begin() + kHistoryLimit / 2);
    history.push_back({index_, clip_->name, volume_, owner_.now()});
  }
  bool isPlaying() const override { return clip_ && owner_.now() < busyUntil_; }
  void stop() override { clip_.reset(); }
  void setVolume(float volume) override { volume_ = std::clamp(volume, 0.0f, 1.0f); }
  float volume() const override { return volume_; }

 private:
  NullAudioBackend& owner_;
  int index_;
  ClipPtr clip_;
  double busyUntil_ = 0.0;
  float volume_ = 1.0f;
};

// Keeps the position it reached while paused, so a paused one-shot track does not end.
class NullAudioBackend::Music : public MusicPlayer {
 public:
  explicit Music(NullAudioBackend& owner) : owner_(owner) {}
  void play(ClipPtr clip, bool loop) override {
    clip_ = std::move(clip);
    loop_ = loop;
    paused_ = false;
    startedAt_ = owner_.now();
    playedBefore_ = 0.0;
  }
  void stop() override {
    clip_.reset();
    paused_ = false;
  }
  void pause() override {
    if (!isPlaying()) return;
    // Banks the stretch since the last start. A 10 s one-shot started at 0, paused at 4 and
    // resumed at 20 ends at 26.
    playedBefore_ += owner_.now() - startedAt_;
    paused_ = true;
  }
  void resume() override {
    if (!clip_) return;
    if (paused_) {
      paused_ = false;
      startedAt_ = owner_.now();
    } else if (!isPlaying()) {
      // A finished one-shot starts again from the beginning; after stop() there is no clip left to
      // restart.
      play(clip_, loop_);
    }
  }
  bool isPlaying() const override {
    if (!clip_ || paused_) return false;
    return loop_ || playedBefore_ + (owner_.now() - startedAt_) < clip_->duration();
  }
  bool isPaused() const override { return clip_ && paused_; }
  void setVolume(float volume) override { volume_ = std::clamp(volume, 0.0f, 1.0f); }
  float volume() const override { return volume_; }

 private:
  NullAudioBackend& owner_;
  ClipPtr clip_;
  bool loop_ = false;
  bool paused_ = false;
  double startedAt_ = 0.0;
  double playedBefore_ = 0.0;
  float volume_ = 1.0f;
};

NullAudioBackend::NullAudioBackend(Clock clock, int effectPlayers, AudioFormat format)
    : clock_(std::move(clock)), format_(format) {
  format_.samples = false;  // silence needs names and lengths only
  if (!clock_) {
    const auto start = std::chrono::steady_clock::now();
    clock_ = [start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
  }
  for (int i = 0; i < effectPlayers; ++i) addEffectPlayer();
  music_ = std::make_unique<Music>(*this);
}

// Defined here because destroying the unique_ptr members needs Effect and Music to be complete
// types.
NullAudioBackend::~NullAudioBackend() = default;

double NullAudioBackend::now() const { return clock_(); }

EffectPlayer& NullAudioBackend::effectPlayer(int index) {
  // A bad index throws std::out_of_range; a negative one turns into a huge size_t and throws too.
  return *effects_.at(static_cast<size_t>(index));
}

EffectPlayer& NullAudioBackend::addEffectPlayer() {
  // The size before the push is the new player's index.
  effects_.push_back(std::make_unique<Effect>(*this, static_cast<int>(effects_.size())));
  return *effects_.back();
}

MusicPlayer& NullAudioBackend::music() { return *music_; }

void NullAudioBackend::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
