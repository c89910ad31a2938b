/*
 * Renders sound descriptions into 16-bit clips by computing every sample. synthesize makes one
 * tone, stepping an oscillator's phase frame by frame and shaping it with the envelope;
 * synthesizeLayers and synthesizeMusicLoop render their tones through it, add them up in a float
 * buffer with mixInto and convert the sum in fromMix. When format.samples is false, a clip carries
 * a frame count and no samples. No state is kept between calls, so equal input gives equal output.
 */
#include "engine/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One cycle of the waveform at phase p in [0, 1).
double oscillator(Waveform w, double p, uint32_t& noise) {
  switch (w) {
    case Waveform::Sine:
      return std::sin(kTwoPi * p);
    case Waveform::Triangle:
      // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back.
      return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Waveform::Square:
      return p < 0.5 ? 0.8 : -0.8;  // a naive square is loud; keep it level with the rest
    case Waveform::Saw:
      return 2.0 * p - 1.0;
    case Waveform::Noise:
      // Noise ignores p and moves the caller's state on by one step per call, so the seed fixes
      // the whole sequence.
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits divided by 2^23 lie in [0, 2), so the result lies in [-1, 1).
      return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
  return 0.0;
}

// Level of the envelope t seconds into a note of the given length. When the phases do not
// fit in the note they shrink together.
double envelopeAt(const Envelope& e, double t, double length) {
  double a = std::max(0.0f, e.attack), d = std::max(0.0f, e.decay), r = std::max(0.0f, e.release);
  const double sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  if (a + d + r > length && a + d + r > 0) {
    // For example, 0.2, 0.1 and 0.3 s in a 0.3 s note give k = 0.5, so attack, decay and release
    // become 0.1, 0.05 and 0.15 s and fill the note exactly.
    const double k = length / (a + d + r);
    a *= k, d *= k, r *= k;
  }
  double level;
  if (t < a)
    level = t / a;
  else if (t < a + d)
    level = 1.0 - (1.0 - sustain) * (t - a) / d;
  else
    level = sustain;
  const double releaseStart = length - r;
  // The release scales the level instead of replacing it, so there is no jump where it starts.
  // Testing r > 0 avoids a division by zero.
  if (t >= releaseStart) level *= r > 0 ? std::max(0.0, (length - t) / r) : 0.0;
  return level;
}

int16_t toSample(double v) {
  // Clamping comes first so that the value fits 16 bits; scaling by 32767 treats both signs alike.
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// Adds one rendered clip into a float mix, starting at a frame; wrap makes the overhang come
// round to the start (for loops).
void mixInto(std::vector<float>& mix, int channels, const AudioClip& clip, size_t startFrame,
             bool wrap) {
  // The clip must have the same channel count as the mix, since one stride serves both.
  const size_t frames = mix.size() / static_cast<size_t>(channels);
  for (size_t f = 0; f < clip.frameCount(); ++f) {
    size_t target = startFrame + f;
    if (target >= frames) {
      if (!wrap || frames == 0) break;
      // In a mix of 100 frames, a clip frame due at 103 lands on 3.
      target %= frames;
    }
    for (int c = 0; c < channels; ++c) {
      mix[target * static_cast<size_t>(channels) + static_cast<size_t>(c)] +=
          clip.samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32767.0f;
    }
  }
}

AudioClip silentClip(std::string name, AudioFormat format, size_t frames) {
  AudioClip clip{std::move(name), format, {}};
  clip.silentFrames = frames;
  return clip;
}

AudioClip fromMix(const std::vector<float>& mix, AudioFormat format, std::string name) {
  AudioClip clip{std::move(name), format, {}};
  clip.samples.reserve(mix.size());
  for (float v : mix) clip.samples.push_back(toSample(v));
  return clip;
}

}  // namespace

float semitonesUp(float hz, float semitones) { return hz * std::pow(2.0f, semitones / 12.0f); }

AudioClip synthesize(const ToneSpec& tone, AudioFormat format, std::string name) {
  AudioClip clip{std::move(name), format, {}};
  // Written as !(x > 0) so that a NaN duration is refused as well.
  if (format.sampleRate <= 0 || format.channels <= 0 || !(tone.duration > 0)) return clip;
  const double rate = format.sampleRate;
  const size_t frames = static_cast<size_t>(std::lround(tone.duration * rate));
  if (!format.samples) {
    clip.silentFrames = frames;
    return clip;
  }
  clip.samples.resize(frames * static_cast<size_t>(format.channels));
  const size_t notes = std::max<size_t>(1, tone.arpeggio.size());
  const double noteLength = tone.duration / static_cast<double>(notes);
  const double startHz = std::max(0.0f, tone.startHz);
  const double glide = tone.endHz > 0 && startHz > 0 ? tone.endHz / startHz : 1.0;
  // The peak both partials can reach together: a partialGain of 0.25 gives 1.25, and dividing by
  // it keeps the sum within volume.
  const double gain = 1.0 + std::max(0.0f, tone.partialGain) * (tone.partialRatio > 0 ? 1.0 : 0.0);
  const double volume = std::clamp(tone.volume, 0.0f, 1.0f);
  // From 440 to 880 Hz, the factor half way through the tone is exp(ln 2 * 0.5), about 1.414,
  // which gives 622 Hz.
  const double logGlide = std::log(glide);
  std::vector<double> noteHz(notes, startHz);
  for (size_t i = 0; i < tone.arpeggio.size(); ++i)
    noteHz[i] = startHz * std::pow(2.0, tone.arpeggio[i] / 12.0);
  uint32_t noise = tone.noiseSeed;
  double phase = 0.0, partialPhase = 0.0;
  for (size_t f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / rate;
    // Rounding can put the last frame at or past the end of the last note, so the index is capped.
    const size_t note = std::min(notes - 1, static_cast<size_t>(t / noteLength));
    const double noteT = t - static_cast<double>(note) * noteLength;
    double hz = noteHz[note];
    // An exponential glide sounds even across the whole tone.
    if (glide != 1.0) hz *= std::exp(logGlide * t / tone.duration);
    double v = oscillator(tone.waveform, phase, noise);
    if (tone.partialRatio > 0 && tone.partialGain > 0) {
      v += tone.partialGain * std::sin(kTwoPi * partialPhase);
      partialPhase = std::fmod(partialPhase + hz * tone.partialRatio / rate, 1.0);
    }
    // The phase is summed step by step and not computed from t, so a change of pitch makes no jump
    // in the wave, even between arpeggio notes.
    phase = std::fmod(phase + hz / rate, 1.0);
    const int16_t s = toSample(volume * envelopeAt(tone.envelope, noteT, noteLength) * v / gain);
    for (int c = 0; c < format.channels; ++c) {
      clip.samples[f * static_cast<size_t>(format.channels) + static_cast<size_t>(c)] = s;
    }
  }
  return clip;
}

AudioClip synthesizeLayers(std::span<const ToneLayer> layers, AudioFormat format,
                           std::string name) {
  if (format.sampleRate <= 0 || format.channels <= 0) return AudioClip{std::move(name), format, {}};
  double end = 0.0;
  for (const ToneLayer& layer : layers)
    end = std::max(end, std::max(0.0f, layer.at) + static_cast<double>(layer.tone.duration));
  const size_t frames = static_cast<size_t>(std::lround(end * format.sampleRate));
  if (!format.samples) return silentClip(std::move(name), format, frames);
  // Sums may pass 1 here; they are clamped once, in fromMix.
  std::vector<float> mix(frames * static_cast<size_t>(format.channels), 0.0f);
  for (const ToneLayer& layer : layers) {
    const AudioClip part = synthesize(layer.tone, format);
    mixInto(mix, format.channels, part,
            static_cast<size_t>(std::lround(std::max(0.0f, layer.at) * format.sampleRate)), false);
  }
  return fromMix(mix, format, std::move(name));
}

AudioClip synthesizeMusicLoop(AudioFormat format, float bpm, std::string name) {
  if (format.sampleRate <= 0 || format.channels <= 0 || !(bpm > 0))
    return AudioClip{std::move(name), format, {}};
  // C - Am - F - G, one bar each, as semitones above C4 (261.63 Hz).
  const std::vector<std::vector<float>> chords = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  const float beat = 60.0f / bpm;
  const float bar = 4 * beat;
  const double total = bar * static_cast<double>(chords.size());
  if (!format.samples)
    return silentClip(std::move(name), format,
                      static_cast<size_t>(std::lround(total * format.sampleRate)));
  std::vector<float> mix(static_cast<size_t>(std::lround(total * format.sampleRate)) *
                             static_cast<size_t>(format.channels),
                         0.0f);
  constexpr float kC4 = 261.63f;
  auto place = [&](const ToneSpec& tone, float at) {
    mixInto(mix, format.channels, synthesize(tone, format),
            static_cast<size_t>(std::lround(at * format.sampleRate)), true);
  };
  for (size_t i = 0; i < chords.size(); ++i) {
    const float start = bar * static_cast<float>(i);
    // A soft pad that overlaps into the next bar (the last one wraps to the loop's start).
    for (float note : chords[i]) {
      // The pad lasts five beats in a bar of four and its release takes the last 1.2, so it fades
      // while the next chord rises.
      ToneSpec pad{Waveform::Sine,
                   semitonesUp(kC4, note),
                   0,
                   bar + beat,
                   {0.6f * beat, beat, 0.8f, 1.2f * beat},
                   0.09f,
                   2.0f,
                   0.25f};
      place(pad, start);
    }
    ToneSpec bass{Waveform::Triangle,
                  semitonesUp(kC4, chords[i][0] - 24),
                  0,
                  bar,
                  {0.02f, beat, 0.6f, beat},
                  0.16f};
    place(bass, start);
    // A gentle plucked arpeggio on the eighths.
    for (int step = 0; step < 8; ++step) {
      // The steps take chord notes 0 1 2 0 1 2 0 1, the last four an octave up. With the 12 added
      // below, the C bar has offsets 12 16 19 12 28 31 24 28.
      const float note = chords[i][static_cast<size_t>(step) % 3] + (step >= 4 ? 12.0f : 0.0f);
      ToneSpec pluck{Waveform::Triangle, semitonesUp(kC4, note + 12),   0,
                     beat * 0.9f,        {0.005f, 0.15f, 0.25f, 0.25f}, 0.07f};
      place(pluck, start + static_cast<float>(step) * beat / 2);
    }
  }
  // At most six pad notes (0.54), one bass (0.16) and two plucks (0.14) sound together, 0.84 in
  // all, so the clamp has nothing to cut.
  return fromMix(mix, format, std::move(name));
}

}  // namespace engine
