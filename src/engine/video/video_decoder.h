#pragma once
// One video file decoded frame by frame into RGBA pixels (libavformat and libavcodec, scaled
// with libswscale, in the codec module loaded when the first decoder opens: video_codec.h).
// Not thread-bound, but one decoder is used by one thread at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::video {

class Codec;

struct VideoFrame {
  int width = 0, height = 0;
  double time = 0;            // seconds from the start of the video
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False, with error() saying why, when the file has no video stream libav can decode.
  bool open(const std::filesystem::path& file);
  // The next frame; false at the end of the video or on a decoding fault (error() then says so).
  bool next(VideoFrame& frame);

  int width() const;
  int height() const;
  double duration() const;  // seconds; 0 when the file does not say
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<Codec> codec_;
  std::string error_;
};

}  // namespace engine::video
