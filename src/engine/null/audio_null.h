#pragma once
// The silent backend: plays nothing, but keeps each player busy for its clip's length on a clock
// the caller supplies (the game clock in tests), so "first free player" rules can be tested by
// stepping time. It also keeps a record of the effects started, the latest kHistoryLimit of
// them, so a long headless run does not grow with every sound.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  using Clock = std::function<double()>;  // seconds

  struct PlayRecord {
    int player = 0;
    std::string clip;
    float volume = 0.0f;
    double at = 0.0;
  };

  // Without a clock, real time since the backend was made.
  explicit NullAudioBackend(Clock clock = {}, int effectPlayers = kDefaultEffectPlayers,
                            AudioFormat format = {});
  ~NullAudioBackend() override;

  AudioFormat format() const override { return format_; }
  int effectPlayerCount() const override { return static_cast<int>(effects_.size()); }
  EffectPlayer& effectPlayer(int index) override;
  EffectPlayer& addEffectPlayer() override;
  MusicPlayer& music() override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return master_; }

  static constexpr size_t kHistoryLimit = 4096;
  const std::vector<PlayRecord>& history() const { return history_; }
  void clearHistory() { history_.clear(); }
  double now() const;

  class Effect;
  class Music;

 private:
  Clock clock_;
  AudioFormat format_;
  float master_ = 1.0f;
  std::vector<std::unique_ptr<Effect>> effects_;
  std::unique_ptr<Music> music_;
  std::vector<PlayRecord> history_;
};

}  // namespace engine
