/*
 * Ties a VideoPlayer to the view it sits on: play() points the view's Image at the player's
 * picture, and the frame loop's update() steps the player. Each surface draws its own picture name
 * from a shared counter, so two surfaces do not overwrite each other's frames.
 */
#include "engine/video/video_surface.h"

#include <atomic>

#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/time.h"
#include "engine/view.h"

namespace engine::video {

namespace {
std::string freshPictureName() {
  static std::atomic<unsigned> next{0};
  return "video/surface-" + std::to_string(next++);
}
}  // namespace

VideoSurface::VideoSurface() : player_(std::make_unique<VideoPlayer>(freshPictureName())) {}

// A copy plays nothing yet and draws into a picture of its own.
VideoSurface::VideoSurface(const VideoSurface& other)
    : Behaviour(other), player_(std::make_unique<VideoPlayer>(freshPictureName())) {}

VideoSurface::~VideoSurface() = default;

void VideoSurface::play(const std::filesystem::path& file) {
  // The handlers are looked up when the event fires, so one assigned after play() is still called.
  player_->onStarted = [this] {
    if (onStarted) onStarted();
  };
  player_->onFinished = [this] {
    if (onFinished) onFinished();
  };
  player_->onFailed = [this](const std::string& error) {
    if (onFailed) onFailed(error);
  };
  // Without a view or an Image the file still plays, but no image is pointed at it.
  if (Image* image = view() ? view()->getComponent<Image>() : nullptr)
    image->picture = player_->pictureName();
  player_->play(file);
}

void VideoSurface::stop() { player_->stop(); }

void VideoSurface::update() { player_->update(engine::current().time.unscaledDeltaTime()); }

void VideoSurface::onDisable() { player_->stop(); }

}  // namespace engine::video
