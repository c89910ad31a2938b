// Without a video decoder the web build cannot read a video's size or length.
#include "engine/video/video_probe.h"

namespace engine::video {

std::optional<VideoInfo> probeVideo(const std::filesystem::path&, std::string* error) {
  if (error) *error = "videos do not play in the web build";
  return std::nullopt;
}

}  // namespace engine::video
