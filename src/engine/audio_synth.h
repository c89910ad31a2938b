#pragma once
// Clips made from small descriptions: an oscillator gliding between two pitches, shaped by an
// attack/decay/sustain/release envelope, optionally with a second partial or an arpeggio, and
// a gentle looping chord progression for music. Output is 16-bit PCM in the format asked for.
#include <span>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
  float attack = 0.005f;  // seconds to full level
  float decay = 0.05f;    // seconds from full level down to sustain
  float sustain = 0.7f;   // level 0..1 held until the release
  float release = 0.08f;  // seconds to silence, the last part of the tone's duration
};

struct ToneSpec {
  Waveform waveform = Waveform::Sine;
  float startHz = 440.0f;
  float endHz = 0.0f;     // glide target; 0 keeps startHz
  float duration = 0.2f;  // seconds, release included
  Envelope envelope;
  float volume = 0.7f;        // peak amplitude 0..1
  float partialRatio = 0.0f;  // a second partial at startHz * ratio (0: none)
  float partialGain = 0.0f;   // its level relative to the first
  // Semitone offsets played one after another, each for duration / count (empty: one note).
  std::vector<float> arpeggio;
  unsigned noiseSeed = 1;  // noise is the same every time it is made
};

// One voice of a layered clip, starting at `at` seconds.
struct ToneLayer {
  ToneSpec tone;
  float at = 0.0f;
};

AudioClip synthesize(const ToneSpec& tone, AudioFormat format, std::string name = {});
// Mixes the layers (clipped to the 16-bit range); the clip lasts until the last layer ends.
AudioClip synthesizeLayers(std::span<const ToneLayer> layers, AudioFormat format,
                           std::string name = {});
// A few bars of soft chords (I-vi-IV-V style) that loop without a click at the seam.
AudioClip synthesizeMusicLoop(AudioFormat format, float bpm = 84.0f, std::string name = "music");

// Frequency of a note `semitones` above (or below) the given one.
float semitonesUp(float hz, float semitones);

}  // namespace engine
