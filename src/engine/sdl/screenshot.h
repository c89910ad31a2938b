#pragma once
// Drawing without a display: a software renderer over a 32-bit surface of a given size, and the
// surface written out as a PNG. Needs no video driver, so it runs under SDL_VIDEODRIVER=dummy,
// on a build machine with no X, and inside tests.
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class OffscreenTarget {
 public:
  // Empty (valid() false, error() says why) when the surface or renderer cannot be created.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool valid() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const;
  int height() const;

  // Writes what has been drawn so far. The parent folder must exist; false and error() on failure.
  bool savePng(const std::filesystem::path& file);

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace engine
