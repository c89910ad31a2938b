/*
 * Builds the game's sound clips from tone descriptions and keeps one set per audio format. Small
 * helpers describe single tones, layered and single turn them into clips, and makeEffects and
 * makeMusic assemble the lists. madeFor starts both jobs on the first request for a format and
 * stores their shared futures; the public calls that take a format go through it, so whichever
 * comes first starts the work. The ready checks do not wait for a running job, while effects and
 * music do.
 */
#include "ui/sound_bank.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/audio_synth.h"

namespace sound_bank {
namespace {

using engine::Envelope;
using engine::ToneLayer;
using engine::ToneSpec;
using engine::Waveform;

constexpr float kA4 = 440.0f;
constexpr float kC5 = 523.25f;

// A soft bell: a sine with a quiet inharmonic partial and a long gentle decay.
ToneSpec bell(float hz, float duration, float volume) {
  ToneSpec t;
  t.waveform = Waveform::Sine;
  t.startHz = hz;
  t.duration = duration;
  // The second and last values scale with the duration, 0.175 and 0.25 for a bell of 0.5 s, so
  // short and long bells keep a similar shape.
  t.envelope = {0.004f, duration * 0.35f, 0.3f, duration * 0.5f};
  t.volume = volume;
  t.partialRatio = 2.76f;
  t.partialGain = 0.18f;
  return t;
}

// A short rounded pluck.
ToneSpec pluck(float hz, float duration, float volume, Waveform w = Waveform::Triangle) {
  ToneSpec t;
  t.waveform = w;
  t.startHz = hz;
  t.duration = duration;
  t.envelope = {0.003f, duration * 0.3f, 0.35f, duration * 0.5f};
  t.volume = volume;
  return t;
}

// A pitch glide, for whooshes and pops.
ToneSpec glide(float fromHz, float toHz, float duration, float volume,
               Waveform w = Waveform::Sine) {
  ToneSpec t;
  t.waveform = w;
  t.startHz = fromHz;
  t.endHz = toHz;
  t.duration = duration;
  t.envelope = {0.01f, duration * 0.3f, 0.6f, duration * 0.4f};
  t.volume = volume;
  return t;
}

// Clips are const behind a shared pointer, so their holders share one set of samples and cannot
// change it.
engine::ClipPtr layered(std::vector<ToneLayer> layers, engine::AudioFormat format,
                        std::string name) {
  return std::make_shared<const engine::AudioClip>(
      engine::synthesizeLayers(layers, format, std::move(name)));
}

engine::ClipPtr single(const ToneSpec& tone, engine::AudioFormat format, std::string name) {
  return std::make_shared<const engine::AudioClip>(
      engine::synthesize(tone, format, std::move(name)));
}

// Notes one after another, `step` seconds apart, each a bell of the given length.
std::vector<ToneLayer> arpeggio(float rootHz, std::initializer_list<float> semitones, float step,
                                float length, float volume) {
  std::vector<ToneLayer> out;
  float at = 0;
  for (float s : semitones) {
    // Notes start `step` apart whatever their length, so they overlap when `length` is greater:
    // four notes with a step of 0.09 start at 0, 0.09, 0.18 and 0.27 s.
    out.push_back({bell(engine::semitonesUp(rootHz, s), length, volume), at});
    at += step;
  }
  return out;
}

// Fills slots 0 to 40: the letter tones take 0 to 15 and the rest are set by number. Callers find
// an effect by its position, so an entry must not move. A new effect needs kEffectCount raised,
// because the vector is sized up front and writing past its end is undefined.
std::vector<engine::ClipPtr> makeEffects(engine::AudioFormat f) {
  std::vector<engine::ClipPtr> e(kEffectCount);
  char name[32];
  for (int i = 0; i < kLetterToneCount; ++i) {
    // The name is copied into a std::string for the call, so the buffer can be reused for the next
    // tone.
    std::snprintf(name, sizeof name, "sfx_letter_%02d", i);
    e[static_cast<size_t>(i)] = single(bell(letterToneHz(i), 0.45f, 0.42f), f, name);
  }
  e[16] = layered(arpeggio(kC5, {0, 4, 7, 12}, 0.09f, 0.5f, 0.32f), f, "sfx_level_start");
  e[17] = layered(arpeggio(kC5, {7, 12}, 0.08f, 0.35f, 0.3f), f, "sfx_chime_a");
  e[18] = layered(arpeggio(kC5, {4, 9}, 0.08f, 0.35f, 0.3f), f, "sfx_chime_b");
  {
    ToneSpec click = glide(1500, 1000, 0.06f, 0.35f);
    // Replaces the envelope that glide derives from the duration, {0.01, 0.018, 0.6, 0.024} for
    // 0.06 s, with one set by hand.
    click.envelope = {0.001f, 0.02f, 0.2f, 0.03f};
    e[19] = single(click, f, "sfx_click");
  }
  e[20] = layered(
      {{glide(420, 880, 0.16f, 0.3f), 0}, {pluck(1320, 0.12f, 0.12f, Waveform::Sine), 0.1f}}, f,
      "sfx_popup_open");
  e[21] = layered({{bell(engine::semitonesUp(kC5, 12), 0.5f, 0.3f), 0},
                   {bell(engine::semitonesUp(kC5, 16), 0.5f, 0.28f), 0.07f},
                   {bell(engine::semitonesUp(kC5, 19), 0.6f, 0.26f), 0.14f}},
                  f, "sfx_answer_found");
  e[22] = single(bell(engine::semitonesUp(kC5, 19), 0.18f, 0.28f), f, "sfx_letter_lands");
  {
    // The five notes start at 0 to 0.44 s; the chord, rooted an octave lower, enters at 0.55 s,
    // where a sixth note would fall.
    auto fanfare = arpeggio(kC5, {0, 4, 7, 12, 16}, 0.11f, 0.7f, 0.28f);
    for (float s : {0.0f, 4.0f, 7.0f})
      fanfare.push_back({pluck(engine::semitonesUp(kC5 / 2, s), 1.0f, 0.16f), 0.55f});
    e[23] = layered(std::move(fanfare), f, "sfx_level_complete");
  }
  {
    ToneSpec swish = glide(300, 1400, 0.28f, 0.12f, Waveform::Noise);
    swish.envelope = {0.08f, 0.08f, 0.5f, 0.12f};
    e[24] = layered({{swish, 0}, {glide(600, 1200, 0.22f, 0.14f, Waveform::Triangle), 0.02f}}, f,
                    "sfx_shuffle");
  }
  e[25] = layered({{glide(500, 1500, 0.25f, 0.24f), 0}, {bell(1760, 0.3f, 0.12f), 0.18f}}, f,
                  "sfx_booster");
  e[26] = layered({{glide(220, 80, 0.16f, 0.4f), 0}, {bell(1760, 0.4f, 0.22f), 0.04f}}, f,
                  "sfx_bullseye_hit");
  e[27] = layered(arpeggio(kA4 * 2, {0, 7}, 0.1f, 0.3f, 0.28f), f, "sfx_bullseye_mode");
  {
    ToneSpec pop = glide(320, 760, 0.09f, 0.32f);
    pop.envelope = {0.004f, 0.03f, 0.5f, 0.04f};
    e[28] = single(pop, f, "sfx_pop");
  }
  e[29] = single(bell(engine::semitonesUp(kC5, 9), 0.4f, 0.25f), f, "sfx_chime_c");
  e[30] = layered({{pluck(987.77f, 0.08f, 0.22f, Waveform::Square), 0},
                   {pluck(1318.5f, 0.3f, 0.2f, Waveform::Square), 0.07f}},
                  f, "sfx_collect");
  {
    ToneSpec low = pluck(220, 0.14f, 0.32f);
    low.endHz = 200;
    ToneSpec lower = pluck(185, 0.2f, 0.32f);
    lower.endHz = 160;
    e[31] = layered({{low, 0}, {lower, 0.12f}}, f, "sfx_wrong");
  }
  {
    std::vector<ToneLayer> sparkle;
    const std::array<float, 6> notes{24, 28, 31, 36, 31, 36};
    // The sixth note starts at 0.175 s, before the first has ended at 0.25 s, so the notes blur
    // into one shimmer.
    for (size_t i = 0; i < notes.size(); ++i)
      sparkle.push_back(
          {bell(engine::semitonesUp(kC5, notes[i]), 0.25f, 0.14f), 0.035f * static_cast<float>(i)});
    e[32] = layered(std::move(sparkle), f, "sfx_coin_burst");
  }
  {
    ToneSpec tick = pluck(2093, 0.05f, 0.2f, Waveform::Sine);
    e[33] = single(tick, f, "sfx_tick");
  }
  e[34] = single(glide(330, 990, 0.5f, 0.18f, Waveform::Triangle), f, "sfx_progress");
  e[35] = layered(arpeggio(kC5, {12, 19}, 0.06f, 0.35f, 0.22f), f, "sfx_level_button");
  e[36] = layered(arpeggio(kC5, {0, 7, 12, 16, 19, 24}, 0.05f, 0.6f, 0.22f), f, "sfx_gift_open");
  e[37] = single(glide(880, 400, 0.15f, 0.28f), f, "sfx_popup_close");
  e[38] = layered({{pluck(880, 0.07f, 0.2f, Waveform::Sine), 0},
                   {pluck(880, 0.07f, 0.2f, Waveform::Sine), 0.11f}},
                  f, "sfx_hint_nudge");
  e[39] = layered({{pluck(392, 0.1f, 0.3f), 0}, {pluck(392, 0.14f, 0.3f), 0.12f}}, f,
                  "sfx_already_found");
  e[40] = layered(arpeggio(kC5, {12, 16, 19, 24, 28}, 0.05f, 0.4f, 0.22f), f, "sfx_bonus_word");
  return e;
}

std::vector<engine::ClipPtr> makeMusic(engine::AudioFormat f) {
  return {
      std::make_shared<const engine::AudioClip>(engine::synthesizeMusicLoop(f, 84.0f, "music_0"))};
}

using Clips = std::shared_future<std::vector<engine::ClipPtr>>;
struct Made {
  Clips effects, music;
};

// Main thread only; the futures run on their own threads.
Made& madeFor(engine::AudioFormat f) {
  // The map has no lock, hence the single calling thread. Adding a format does not move the other
  // entries, so returned references stay valid. Being static, it holds the futures until the
  // program ends, when destroying one that runs on a worker waits for its job.
  static std::map<std::tuple<int, int, bool>, Made> made;
  auto [it, fresh] = made.try_emplace(std::make_tuple(f.sampleRate, f.channels, f.samples));
  if (fresh) {
    // A deferred job runs inside the first get, on the caller's thread, so a format without
    // samples starts no worker.
    const auto launch = f.samples ? std::launch::async : std::launch::deferred;
    it->second.effects = std::async(launch, makeEffects, f).share();
    it->second.music = std::async(launch, makeMusic, f).share();
  }
  return it->second;
}

bool ready(const Clips& clips) {
  // A wait of zero only asks. A deferred job answers `deferred` until something gets it, so the
  // test is against timeout; comparing with `ready` would make a silent format look unfinished.
  return clips.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace

float letterToneHz(int index) {
  // A major scale: two octaves and a step above A4 over the 16 tones.
  static constexpr std::array<float, 7> kSteps{0, 2, 4, 5, 7, 9, 11};
  // A negative index could leave a negative remainder and read outside kSteps.
  if (index < 0) index = 0;
  // Every seven tones add an octave: index 7 gives 12 semitones, 880 Hz, and index 15 gives 24 + 2
  // = 26.
  const float semis =
      12.0f * static_cast<float>(index / 7) + kSteps[static_cast<size_t>(index % 7)];
  return engine::semitonesUp(kA4, semis);
}

void prepare(engine::AudioFormat format) { madeFor(format); }

bool effectsReady(engine::AudioFormat format) { return ready(madeFor(format).effects); }

bool musicReady(engine::AudioFormat format) { return ready(madeFor(format).music); }

const std::vector<engine::ClipPtr>& effects(engine::AudioFormat format) {
  // The reference points into the state held by madeFor's map, so it outlives this call. If making
  // the clips threw, get throws the same exception here.
  return madeFor(format).effects.get();
}

const std::vector<engine::ClipPtr>& music(engine::AudioFormat format) {
  return madeFor(format).music.get();
}

}  // namespace sound_bank
