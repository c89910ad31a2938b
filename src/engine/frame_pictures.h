#pragma once
// Pictures whose pixels arrive at run time (video frames, downloaded ad images), drawn by name
// like any packaged picture: an Image whose `picture` is a name registered here shows the latest
// pixels set under it. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct FramePicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
  uint64_t version = 0;       // grows with every set, so renderers know to upload again
};

class FramePictures {
 public:
  // Ignored when the pixel count does not match the size.
  void set(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
  void remove(const std::string& name);
  const FramePicture* find(const std::string& name) const;
  // Grows with every set and removal, so a window can tell that a picture on screen changed.
  uint64_t changes() const { return nextVersion_; }

 private:
  std::unordered_map<std::string, FramePicture> pictures_;
  uint64_t nextVersion_ = 1;
};

}  // namespace engine
