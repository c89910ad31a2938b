/*
 * Decodes one frame as well as opening the file, since a file can open and still give no picture;
 * the frame itself is dropped.
 */
#include "engine/video/video_probe.h"

#include "engine/video/video_decoder.h"

namespace engine::video {

std::optional<VideoInfo> probeVideo(const std::filesystem::path& file, std::string* error) {
  VideoDecoder decoder;
  VideoFrame first;
  if (!decoder.open(file) || !decoder.next(first)) {
    if (error) *error = decoder.error().empty() ? "no frame" : decoder.error();
    return std::nullopt;
  }
  return VideoInfo{decoder.width(), decoder.height(), decoder.duration()};
}

}  // namespace engine::video
