/*
 * Picks an idle effect player and turns clips into WAV bytes and back. Both directions go through
 * putLe() and getLe(), which handle one byte at a time, so the result does not depend on the
 * machine's byte order.
 */
#include "engine/audio.h"

namespace engine {

EffectPlayer* AudioBackend::firstFreeEffectPlayer() {
  for (int i = 0; i < effectPlayerCount(); ++i) {
    if (!effectPlayer(i).isPlaying()) return &effectPlayer(i);
  }
  return nullptr;
}

namespace {

// Lowest byte first: 44100 in 4 bytes becomes 44 ac 00 00 in hex.
void putLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The caller checks the range. The cast to uint8_t keeps a byte above 0x7f from being
// sign-extended into the higher bits.
uint32_t getLe(std::string_view in, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + static_cast<size_t>(i)]))
             << (8 * i);
  return value;
}

}  // namespace

std::string encodeWav(const AudioClip& clip) {
  const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  const auto channels = static_cast<uint32_t>(clip.format.channels);
  const auto rate = static_cast<uint32_t>(clip.format.sampleRate);
  std::string out = "RIFF";
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header, then
  // the samples.
  putLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, channels, 2);
  putLe(out, rate, 4);
  // Bytes per second: 44100 Hz stereo gives 176400.
  putLe(out, rate * channels * 2, 4);
  putLe(out, channels * 2, 2);
  putLe(out, 16, 2);
  out += "data";
  putLe(out, dataBytes, 4);
  for (int16_t sample : clip.samples) putLe(out, static_cast<uint16_t>(sample), 2);
  return out;
}

std::optional<AudioClip> decodeWav(std::string_view bytes, std::string name) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return std::nullopt;
  AudioClip clip{std::move(name), {0, 0}, {}};
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const size_t size = getLe(bytes, at + 4, 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the input, so the subtraction cannot wrap.
    if (size > bytes.size() - body) return std::nullopt;  // a chunk running past the end
    if (id == "fmt ") {
      if (size < 16 || getLe(bytes, body, 2) != 1 || getLe(bytes, body + 14, 2) != 16)
        return std::nullopt;
      clip.format.channels = static_cast<int>(getLe(bytes, body + 2, 2));
      clip.format.sampleRate = static_cast<int>(getLe(bytes, body + 4, 4));
      if (clip.format.channels < 1 || clip.format.channels > 2 || clip.format.sampleRate < 1000 ||
          clip.format.sampleRate > 192000) {
        return std::nullopt;
      }
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      const size_t frameBytes = 2 * static_cast<size_t>(clip.format.channels);
      // Whole frames only: 10 bytes of stereo make 2 frames, or 4 samples, and the last 2 bytes
      // are dropped.
      clip.samples.resize(size / frameBytes * static_cast<size_t>(clip.format.channels));
      for (size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] =
            static_cast<int16_t>(static_cast<uint16_t>(getLe(bytes, body + 2 * i, 2)));
      }
      return clip;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  // No data chunk came after a format chunk.
  return std::nullopt;
}

}  // namespace engine
