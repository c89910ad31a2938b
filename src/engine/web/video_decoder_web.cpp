// The web build has no video codec yet: every video fails to open, so the ad layer reports no
// video and shows its pictures instead.
#include "engine/video/video_codec.h"
#include "engine/video/video_decoder.h"

namespace engine::video {

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::filesystem::path&) {
  error_ = "videos do not play in the web build";
  return false;
}

bool VideoDecoder::next(VideoFrame&) { return false; }
int VideoDecoder::width() const { return 0; }
int VideoDecoder::height() const { return 0; }
double VideoDecoder::duration() const { return 0; }

}  // namespace engine::video
