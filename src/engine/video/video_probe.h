#pragma once
// Whether a file will play: opened and its first frame decoded.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::video {

struct VideoInfo {
  int width = 0, height = 0;
  double seconds = 0;  // 0 when the file does not say
};

std::optional<VideoInfo> probeVideo(const std::filesystem::path& file,
                                    std::string* error = nullptr);

}  // namespace engine::video
