/*
 * Stores run-time pictures by name and numbers each change from one shared counter, so a name
 * removed and set again gets a fresh version.
 */
#include "engine/frame_pictures.h"

namespace engine {

void FramePictures::set(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
  // A 2 by 2 picture needs 16 bytes; a mismatch keeps the old pixels.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return;
  FramePicture& p = pictures_[name];
  p.width = width;
  p.height = height;
  p.rgba = std::move(rgba);
  p.version = nextVersion_++;
}

void FramePictures::remove(const std::string& name) {
  if (pictures_.erase(name)) ++nextVersion_;
}

const FramePicture* FramePictures::find(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace engine
