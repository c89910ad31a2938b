// Main-thread cost of the game's sound at start: making the sound controller for a speaker
// format never heard before (so no set of clips is cached yet), then its first effect. The
// clips themselves must be made off the main thread; this measures what a frame waits for.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/null/audio_null.h"
#include "ui/sound_controller.h"

namespace {

// Plays nothing, but asks for clips in a real speaker format, as the SDL backend does.
class SpeakerFormat : public engine::NullAudioBackend {
 public:
  explicit SpeakerFormat(int rate) : rate_(rate) {}
  engine::AudioFormat format() const override { return engine::AudioFormat{rate_, 2}; }

 private:
  int rate_;
};

void BM_SoundControllerStart(benchmark::State& state) {
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  static int rate = 30000;
  for (auto _ : state) {
    SpeakerFormat backend(++rate);
    SoundController sound(backend);
    sound.PlaySound(19, 1.0f);
  }
  engine::log::setSink(nullptr);
}

}  // namespace

// Few iterations: each one makes a whole set of clips (in the background, where it can).
BENCHMARK(BM_SoundControllerStart)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
