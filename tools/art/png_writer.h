#pragma once
// A small PNG encoder for the art tool: 8-bit RGB or RGBA, one IDAT stream, "up" row filters
// (our pictures are smooth, so each row predicted from the one above compresses well).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace art {

// Encodes width x height pixels of `channels` bytes (3 or 4), rows top to bottom.
std::string encodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels);
// Writes through a temporary file and a rename, so a reader never sees half a picture.
bool writePng(const std::filesystem::path& file, int width, int height, int channels,
              const std::vector<uint8_t>& pixels);

}  // namespace art
