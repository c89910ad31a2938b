// Finds and loads the codec module once, then hands each call to the decoder it makes.
#include "engine/video/video_decoder.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/video/video_codec.h"

namespace engine::video {
namespace {

// Beside the program (a build tree), where an installed program keeps it, then the build tree
// this program was built in (its test programs live in subfolders).
std::vector<std::filesystem::path> moduleCandidates() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::vector<std::filesystem::path> out;
  if (!ec) {
    out.push_back(self.parent_path() / kCodecModuleName);
    out.push_back(
        (self.parent_path() / CW_VIDEO_MODULE_FROM_BINARY / kCodecModuleName).lexically_normal());
  }
  out.push_back(std::filesystem::path(CW_VIDEO_MODULE_BUILD_DIR) / kCodecModuleName);
  return out;
}

struct Module {
  MakeCodecFn make = nullptr;
  std::string error;
};

const Module& codecModule() {
  static Module module;
  static std::once_flag loaded;
  std::call_once(loaded, [] {
    std::string tried;
    for (const std::filesystem::path& file : moduleCandidates()) {
      void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        tried += (tried.empty() ? "" : "; ") + std::string(dlerror());
        continue;
      }
      module.make = reinterpret_cast<MakeCodecFn>(dlsym(handle, kMakeCodecSymbol));
      if (module.make) {
        log::plain("video: codec module " + file.string());
        return;
      }
      tried += (tried.empty() ? "" : "; ") + file.string() + " has no " + kMakeCodecSymbol;
      dlclose(handle);
    }
    module.error = "no video codec module (" + tried + ")";
    log::error("video: " + module.error + "; videos will not play");
  });
  return module;
}

}  // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::filesystem::path& file) {
  error_.clear();
  if (!codec_) {
    const Module& module = codecModule();
    if (!module.make) {
      error_ = module.error;
      return false;
    }
    codec_.reset(module.make());
  }
  return codec_->open(file, error_);
}

bool VideoDecoder::next(VideoFrame& frame) { return codec_ && codec_->next(frame, error_); }
int VideoDecoder::width() const { return codec_ ? codec_->width() : 0; }
int VideoDecoder::height() const { return codec_ ? codec_->height() : 0; }
double VideoDecoder::duration() const { return codec_ ? codec_->duration() : 0; }

}  // namespace engine::video
