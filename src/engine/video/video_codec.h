#pragma once
// What the video codec module (crosswheel-video.so, libav_codec.cpp) hands the game: one
// decoder per call of crosswheel_make_video_codec. The game links none of libav; VideoDecoder
// loads the module when the first video opens (video_decoder.cpp).
#include <filesystem>
#include <string>

#include "engine/video/video_decoder.h"

namespace engine::video {

class Codec {
 public:
  virtual ~Codec() = default;
  // false, with error saying why, as VideoDecoder::open and next.
  virtual bool open(const std::filesystem::path& file, std::string& error) = 0;
  virtual bool next(VideoFrame& frame, std::string& error) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual double duration() const = 0;
};

using MakeCodecFn = Codec* (*)();
inline constexpr const char* kMakeCodecSymbol = "crosswheel_make_video_codec";
inline constexpr const char* kCodecModuleName = "crosswheel-video.so";

}  // namespace engine::video

extern "C" engine::video::Codec* crosswheel_make_video_codec();
