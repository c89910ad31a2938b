#pragma once
// A video over the whole canvas on black, above everything (the loading overlay included),
// until it ends or the player cancels it with a touch, a click or Escape. The view is built
// hidden by the scene with a black Image and a Button over the canvas and a child `screen`
// (an Image carrying the VideoSurface) that shows the picture.
#include <filesystem>
#include <functional>

#include "engine/behaviour.h"

namespace engine {
class Image;
}
namespace engine::video {
class VideoSurface;
}

class FullscreenMovie : public engine::Behaviour {
 public:
  static constexpr int kSortingOrder = 1100;  // above the system loading overlay

  engine::video::VideoSurface* screen = nullptr;  // wired by the scene builder
  engine::Image* picture = nullptr;               // the screen's image, drawn once frames come

  // Shows the view and plays `file`; `done` runs once when it ends, fails or is cancelled. A
  // movie still playing is ended (its `done` runs) first.
  void Play(const std::filesystem::path& file, std::function<void()> done);
  void Cancel();
  bool isShowing() const { return static_cast<bool>(done_); }

  void onKeyDown(engine::Key key) override;
  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }

 private:
  void finish();

  std::function<void()> done_;
};
