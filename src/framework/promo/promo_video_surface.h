#pragma once
// The seam to the engine's video player: what a promotion video needs from it to play in a UI
// image. The player draws into a render texture of the given size (16-bit depth, 32-bit
// colour; 0 x 0 means the video's own size) shown by the target image, with its sound routed
// through its own audio source.
#include <filesystem>
#include <functional>

namespace engine {
class Image;
}

namespace framework {

class PromoVideoSurface {
 public:
  virtual ~PromoVideoSurface() = default;

  // Starts preparing `file` for `target`; onEnd runs (main thread) when the video reaches its
  // end.
  virtual void open(engine::Image* target, const std::filesystem::path& file, int width, int height,
                    std::function<void()> onEnd) = 0;
  // Plays as soon as the video is prepared (at once when it already is).
  virtual void play(bool loop) = 0;
  virtual bool isPlaying() const = 0;
  virtual void setVolume(float volume) = 0;
  // Shows a still picture in the target image instead of the video.
  virtual void showImage(engine::Image* target, const std::filesystem::path& file) = 0;
  // Stops picture and sound and lets go of the selected parts.
  virtual void stop(bool freePlayer, bool freeAudio, bool freeRenderTexture) = 0;
};

// Plays a file full screen on black until its end or until the player cancels it (a touch, a
// click or Escape); `done` runs once on the main thread either way.
using FullscreenMoviePlayer =
    std::function<void(const std::filesystem::path& file, std::function<void()> done)>;

}  // namespace framework
