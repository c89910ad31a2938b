// Whether a file will play, as far as the web build can tell without the browser: an MP4 (an
// "ftyp" box first) or a WebM (the EBML magic) file. The browser decides the rest when the
// video plays; a file it cannot play then fails the playing as the desktop's would.
#include <array>
#include <fstream>

#include "engine/video/video_probe.h"

namespace engine::video {

std::optional<VideoInfo> probeVideo(const std::filesystem::path& file, std::string* error) {
  std::array<char, 12> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in || !in.read(head.data(), head.size())) {
    if (error) *error = in ? "too short for a video" : "cannot read the file";
    return std::nullopt;
  }
  const bool mp4 = head[4] == 'f' && head[5] == 't' && head[6] == 'y' && head[7] == 'p';
  const bool webm =
      static_cast<unsigned char>(head[0]) == 0x1a && static_cast<unsigned char>(head[1]) == 0x45 &&
      static_cast<unsigned char>(head[2]) == 0xdf && static_cast<unsigned char>(head[3]) == 0xa3;
  if (!mp4 && !webm) {
    if (error) *error = "not an MP4 or WebM file";
    return std::nullopt;
  }
  return VideoInfo{};  // size and length come from the browser once it plays
}

}  // namespace engine::video
