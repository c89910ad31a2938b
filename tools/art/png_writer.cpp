/*
 * Encodes raw 8-bit pixels as a PNG held in a string, and puts it on disk. encodePng filters the
 * rows, deflates them with zlib and wraps the result in chunks; its only sign of failure is an
 * empty string, which writePng turns into false.
 */
#include "png_writer.h"

#include <zlib.h>

#include <fstream>
#include <system_error>

namespace art {
namespace {

// Most significant byte first, as PNG requires: 258 becomes 00 00 01 02.
void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string& out, const char type[4], const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // The length counts the data alone, while the CRC covers type and data but not the length, so
  // start is taken after put32.
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start),
              static_cast<uInt>(out.size() - start));
  put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::string encodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      pixels.size() != stride * static_cast<size_t>(height))
    return {};
  std::string raw((stride + 1) * static_cast<size_t>(height), '\0');
  char* o = raw.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels.data() + stride * static_cast<size_t>(y);
    *o++ = static_cast<char>(y == 0 ? 0 : 2);  // none, then up
    if (y == 0) {
      for (size_t i = 0; i < stride; ++i) *o++ = static_cast<char>(row[i]);
    } else {
      // The difference wraps modulo 256, as the decoder's addition does: 5 under a 10 is stored as
      // 251, and 251 + 10 gives 5 again.
      for (size_t i = 0; i < stride; ++i)
        *o++ = static_cast<char>(static_cast<uint8_t>(row[i] - row[i - stride]));
    }
  }
  // compress2 reads packedSize as the room available and leaves the real length in it, hence the
  // resize afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                3) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header += '\x08';                                    // bit depth
  header += static_cast<char>(channels == 4 ? 6 : 2);  // RGBA or RGB
  header.append(3, '\0');                              // deflate, adaptive filters, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const std::filesystem::path& file, int width, int height, int channels,
              const std::vector<uint8_t>& pixels) {
  const std::string bytes = encodePng(width, height, channels, pixels);
  if (bytes.empty()) return false;
  std::error_code ec;
  // The error is not checked here: a bare file name has no parent, and a folder that could not be
  // made shows when the write fails.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".part";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

}  // namespace art
