// Loads the codec module with the first video, then hands each call to the decoder it makes.
#include "engine/video/video_decoder.h"

#include "engine/sdl/module_loader.h"
#include "engine/video/video_codec.h"

namespace engine::video {

// Defaulted here, not in the header, because unique_ptr needs the full Codec type to delete it and
// the header only forward-declares it.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::filesystem::path& file) {
  error_.clear();
  // The codec is made once and reused by later opens; when the module does not load, codec_ stays
  // null and the next open tries again.
  if (!codec_) {
    auto make = reinterpret_cast<MakeCodecFn>(
        moduleEntry(kCodecModuleName, kMakeCodecSymbol, "videos will not play"));
    if (!make) {
      error_ = std::string("no video codec module ") + kCodecModuleName;
      return false;
    }
    codec_.reset(make());
  }
  return codec_->open(file, error_);
}

bool VideoDecoder::next(VideoFrame& frame) { return codec_ && codec_->next(frame, error_); }
int VideoDecoder::width() const { return codec_ ? codec_->width() : 0; }
int VideoDecoder::height() const { return codec_ ? codec_->height() : 0; }
double VideoDecoder::duration() const { return codec_ ? codec_->duration() : 0; }

}  // namespace engine::video
