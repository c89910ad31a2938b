/*
 * Tests sound from its making to its playing: tones are synthesised and their samples measured,
 * clips go through WAV bytes and back, and two backends play them. The null backend reads its time
 * from a variable in the test, which can therefore step to just before or after the end of a clip.
 * The SDL backend runs in real time, so its test uses clips long enough to be still playing when
 * they are checked. Clips are shared by pointer, and most are made in the format the backend
 * reports.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio_synth.h"
#include "engine/null/audio_null.h"
#include "engine/sdl/audio_sdl.h"

namespace {

using engine::AudioFormat;
using engine::ToneSpec;
using engine::Waveform;

// The largest absolute sample in [from, to), counted in samples and not in frames: a stereo frame
// takes two. The end is cut to the clip's length, and an empty range gives 0.
int peak(const engine::AudioClip& clip, size_t from = 0, size_t to = SIZE_MAX) {
  int p = 0;
  to = std::min(to, clip.samples.size());
  for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(clip.samples[i])));
  return p;
}

TEST(AudioSynth, ToneLengthAndLoudnessFollowTheDescription) {
  for (Waveform w :
       {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw, Waveform::Noise}) {
    for (AudioFormat f : {AudioFormat{44100, 2}, AudioFormat{22050, 1}}) {
      ToneSpec tone{w, 523.25f, 1046.5f, 0.25f, {0.01f, 0.05f, 0.6f, 0.1f}, 0.5f, 2.0f, 0.3f};
      const auto clip = engine::synthesize(tone, f, "t");
      EXPECT_EQ(clip.format, f);
      // At 44100 per second this is 11025 frames; at 22050 it is 5512.5, which lround takes up to
      // 5513.
      EXPECT_EQ(clip.frameCount(), static_cast<size_t>(std::lround(0.25 * f.sampleRate)));
      EXPECT_NEAR(clip.duration(), 0.25, 1e-3);
      const int p = peak(clip);
      // The volume of 0.5 caps the peak at 16383, with one step allowed for rounding. The lower
      // bound, about 4915, catches a waveform that comes out nearly silent.
      EXPECT_LE(p, static_cast<int>(0.5 * 32767) + 1) << static_cast<int>(w);
      EXPECT_GT(p, 0.15 * 32767) << static_cast<int>(w);
      // The envelope opens and closes at silence, so the clip starts and ends without a click.
      const size_t ch = static_cast<size_t>(f.channels);
      EXPECT_LT(std::abs(clip.samples[0]), 200);
      // The last four frames, whatever the number of channels.
      EXPECT_LT(peak(clip, clip.samples.size() - 4 * ch), 400);
      if (f.channels == 2) {
        // Samples are interleaved, so 100 and 101 are the left and right of frame 50, and a tone
        // is the same on both sides.
        EXPECT_EQ(clip.samples[100], clip.samples[101]);
      }
    }
  }
  // No duration, or a sample rate of 0, gives an empty clip.
  EXPECT_TRUE(engine::synthesize(ToneSpec{.duration = 0}, AudioFormat{}).samples.empty());
  EXPECT_TRUE(engine::synthesize(ToneSpec{}, AudioFormat{0, 2}).samples.empty());
}

TEST(AudioSynth, ArpeggioLayersAndMusicLoop) {
  const AudioFormat f{8000, 1};
  ToneSpec arp{Waveform::Sine, 440, 0, 0.3f, {0.005f, 0.01f, 1.0f, 0.01f}, 0.8f};
  // Three notes share the 0.3 s, which is 2400 frames at 8000 per second. Each gets 800, so the
  // joins lie at frames 800 and 1600, where the narrow windows below look.
  arp.arpeggio = {0, 4, 7};
  const auto clip = engine::synthesize(arp, f);
  // Each note dips to silence at its end: three envelopes in one clip.
  EXPECT_LT(peak(clip, 798, 802), 1000);
  EXPECT_LT(peak(clip, 1598, 1602), 1000);
  // The middle of the first note, where the envelope is fully open: a volume of 0.8 allows about
  // 26200.
  EXPECT_GT(peak(clip, 300, 500), 20000);

  // The layers overlap from 0.05 to 0.1 s. Two volumes of 0.9 could add up to 1.8 times full scale
  // there, so the mix has to be held within the sample range.
  const std::vector<engine::ToneLayer> layers = {
      {ToneSpec{.duration = 0.1f, .volume = 0.9f}, 0.0f},
      {ToneSpec{.duration = 0.2f, .volume = 0.9f}, 0.05f}};
  const auto mixed = engine::synthesizeLayers(layers, f);
  EXPECT_EQ(mixed.frameCount(), 2000u);  // until the second layer ends at 0.25 s
  EXPECT_LE(peak(mixed), 32767);

  const auto music = engine::synthesizeMusicLoop(AudioFormat{8000, 1}, 120.0f);
  EXPECT_EQ(music.frameCount(), 8u * 8000u);  // four bars of four beats at 120 per minute
  EXPECT_GT(peak(music), 3000);
  EXPECT_LT(peak(music), 32767);  // soft: never clipped
  // The seam: the last frame and the first are close, so the loop does not click.
  EXPECT_LT(std::abs(music.samples.front() - music.samples.back()), 1500);
  // Twelve semitones are an octave, which doubles the frequency.
  EXPECT_NEAR(engine::semitonesUp(440.0f, 12.0f), 880.0f, 1e-3);
}

// For a backend that plays nothing, clips keep their names and lengths but no samples are made.
TEST(AudioSynth, SilentClipsHaveLengthsWithoutSamples) {
  // The third field is the format's samples flag; false asks for the length alone.
  const AudioFormat loud{8000, 1}, silent{8000, 1, false};
  const std::vector<engine::ToneLayer> layers = {{ToneSpec{.duration = 0.1f}, 0.0f},
                                                 {ToneSpec{.duration = 0.2f}, 0.05f}};
  // Each row makes the same sound twice, with samples and without. The frame count of the second
  // cannot come from its samples, so the clip has to carry it separately.
  const engine::AudioClip pairs[][2] = {
      {engine::synthesize(ToneSpec{.duration = 0.3f}, loud),
       engine::synthesize(ToneSpec{.duration = 0.3f}, silent)},
      {engine::synthesizeLayers(layers, loud), engine::synthesizeLayers(layers, silent)},
      {engine::synthesizeMusicLoop(loud, 120.0f), engine::synthesizeMusicLoop(silent, 120.0f)}};
  for (const auto& [made, lengthOnly] : pairs) {
    EXPECT_TRUE(lengthOnly.samples.empty());
    EXPECT_EQ(lengthOnly.frameCount(), made.frameCount());
    EXPECT_DOUBLE_EQ(lengthOnly.duration(), made.duration());
  }
  // The null backend reports such a format, so the clips made for it in the tests below have
  // lengths but no samples.
  EXPECT_FALSE(engine::NullAudioBackend().format().samples);
}

TEST(AudioWav, ClipsRoundTripAndDamagedFilesAreRefused) {
  const auto clip = engine::synthesize(ToneSpec{.duration = 0.05f}, AudioFormat{22050, 2}, "tick");
  const std::string wav = engine::encodeWav(clip);
  // A header of 44 bytes, then two bytes for each sample.
  ASSERT_EQ(wav.size(), 44 + clip.samples.size() * 2);
  const auto back = engine::decodeWav(wav, "tick");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->format, clip.format);
  EXPECT_EQ(back->samples, clip.samples);
  // The name is not stored in the bytes; it is the one given to decodeWav.
  EXPECT_EQ(back->name, "tick");

  // Keeps the header and 16 bytes of sound, less than the header announces.
  std::string cutShort = wav.substr(0, 60);
  std::string eightBit = wav;
  // Byte 34 is the low byte of the bits per sample.
  eightBit[34] = 8;
  std::string manyChannels = wav;
  // Byte 22 is the low byte of the channel count.
  manyChannels[22] = 6;
  for (const std::string& bad : {std::string(), std::string("RIFF"), cutShort, eightBit,
                                 manyChannels, std::string(200, '\xff')}) {
    EXPECT_FALSE(engine::decodeWav(bad).has_value()) << bad.size();
  }
}

TEST(NullAudio, PlayersStayBusyForTheirClipOnTheGivenClock) {
  double now = 0.0;
  // The backend calls the lambda for the time, so assigning to now is what moves its clock.
  engine::NullAudioBackend audio([&] { return now; }, 2);
  auto clip = std::make_shared<engine::AudioClip>(
      engine::synthesize(ToneSpec{.duration = 0.5f}, audio.format(), "pop"));
  ASSERT_EQ(audio.effectPlayerCount(), 2);
  EXPECT_EQ(audio.firstFreeEffectPlayer(), &audio.effectPlayer(0));
  // A muted player is still busy for the length of its clip, and its history record keeps the
  // volume of 0.
  audio.effectPlayer(0).setVolume(0.0f);
  audio.effectPlayer(0).play(clip);
  EXPECT_TRUE(audio.effectPlayer(0).isPlaying());
  EXPECT_EQ(audio.firstFreeEffectPlayer(), &audio.effectPlayer(1));
  now = 0.2;
  // Started at 0.2, this one runs until 0.7, while the first ends at 0.5.
  audio.effectPlayer(1).play(clip);
  EXPECT_EQ(audio.firstFreeEffectPlayer(), nullptr);
  engine::EffectPlayer& third = audio.addEffectPlayer();
  EXPECT_EQ(audio.firstFreeEffectPlayer(), &third);
  now = 0.55;  // the first has ended, the second has not
  EXPECT_EQ(audio.firstFreeEffectPlayer(), &audio.effectPlayer(0));
  EXPECT_TRUE(audio.effectPlayer(1).isPlaying());
  audio.effectPlayer(1).stop();
  EXPECT_FALSE(audio.effectPlayer(1).isPlaying());
  // One record for each play; stopping a player adds none and removes none.
  ASSERT_EQ(audio.history().size(), 2u);
  EXPECT_EQ(audio.history()[0].clip, "pop");
  EXPECT_EQ(audio.history()[0].volume, 0.0f);
  EXPECT_EQ(audio.history()[1].player, 1);
  EXPECT_EQ(audio.history()[1].at, 0.2);

  // A long run keeps only the latest records, the newest last.
  const size_t limit = engine::NullAudioBackend::kHistoryLimit;
  for (size_t i = 0; i < 2 * limit; ++i) {
    now = static_cast<double>(i);
    audio.effectPlayer(0).play(clip);
  }
  // After twice the limit in plays the history may have been trimmed, but never to less than half
  // the limit, and the latest play, at 2 * limit - 1, is still there.
  EXPECT_LE(audio.history().size(), limit);
  EXPECT_GE(audio.history().size(), limit / 2);
  EXPECT_EQ(audio.history().back().at, static_cast<double>(2 * limit - 1));
}

TEST(NullAudio, MusicPausesResumesAndEndsUnlessLooping) {
  double now = 0.0;
  engine::NullAudioBackend audio([&] { return now; });
  auto track = std::make_shared<engine::AudioClip>(
      engine::synthesize(ToneSpec{.duration = 1.0f}, audio.format()));
  auto& music = audio.music();
  music.setVolume(0.5f);
  music.play(track, false);
  // The track lasts 1 s, so 0.4 s are left at the pause. Resumed at 5.0 it ends at 5.4: still
  // playing at 5.3, over at 5.5.
  now = 0.6;
  music.pause();
  EXPECT_TRUE(music.isPaused());
  EXPECT_FALSE(music.isPlaying());
  now = 5.0;  // paused time does not count
  music.resume();
  EXPECT_TRUE(music.isPlaying());
  now = 5.3;
  EXPECT_TRUE(music.isPlaying());
  now = 5.5;
  EXPECT_FALSE(music.isPlaying());
  music.play(track, true);
  // Many times the track's length, so only looping can keep it playing.
  now = 50.0;
  EXPECT_TRUE(music.isPlaying());
  // The volume set before the first play outlasts pausing, resuming and a new track.
  EXPECT_EQ(music.volume(), 0.5f);
  music.stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST(SdlAudio, OpensOnTheDummyDriverAndPlays) {
  // Has to come before the device is opened. The last argument, 0, keeps a driver that the
  // environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = engine::openSdlSound(3);
  ASSERT_NE(audio, nullptr) << SDL_GetError();
  EXPECT_EQ(audio->effectPlayerCount(), 3);
  // The clip below is made in the format the device really has, so it needs no conversion, unlike
  // the 11025 mono one after it.
  const AudioFormat device = audio->format();
  auto clip = std::make_shared<engine::AudioClip>(
      engine::synthesize(ToneSpec{.duration = 2.0f}, device, "long"));
  // A clip in another format is converted on first use.
  auto other = std::make_shared<engine::AudioClip>(
      engine::synthesize(ToneSpec{.duration = 2.0f}, AudioFormat{11025, 1}, "other"));
  audio->effectPlayer(0).play(clip);
  audio->effectPlayer(1).play(other);
  EXPECT_TRUE(audio->effectPlayer(0).isPlaying());
  EXPECT_TRUE(audio->effectPlayer(1).isPlaying());
  EXPECT_EQ(audio->firstFreeEffectPlayer(), &audio->effectPlayer(2));
  audio->effectPlayer(0).stop();
  EXPECT_FALSE(audio->effectPlayer(0).isPlaying());
  engine::EffectPlayer& extra = audio->addEffectPlayer();
  extra.setVolume(0.25f);
  extra.play(clip);
  EXPECT_TRUE(extra.isPlaying());
  EXPECT_EQ(extra.volume(), 0.25f);

  auto& music = audio->music();
  // The same clip is playing on an effect player at this moment; music and effects can share one.
  music.play(clip, true);
  EXPECT_TRUE(music.isPlaying());
  music.pause();
  EXPECT_TRUE(music.isPaused());
  EXPECT_FALSE(music.isPlaying());
  music.resume();
  EXPECT_TRUE(music.isPlaying());
  audio->setMasterVolume(0.0f);
  EXPECT_EQ(audio->masterVolume(), 0.0f);
}

}  // namespace
