/*
 * Plays a promotion video, or shows a decoded picture, in a UI image. open finds or adds the
 * player on the image's view and play hooks up its callbacks and starts it, so open has to come
 * first. When the video ends the caller is told, and a looping video is queued to start again.
 */
#include "game/engine_promo_surface.h"

#include <algorithm>
#include <atomic>

#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/platform.h"
#include "engine/video/video_surface.h"
#include "engine/view.h"

namespace {

// PNG or JPEG into the frame pictures under `name`; false for anything else.
bool decodePicture(const std::filesystem::path& file, const std::string& name) {
  std::optional<engine::RgbaPicture> picture = engine::decodePictureFile(file);
  if (!picture) return false;
  engine::current().pictures.set(name, picture->width, picture->height, std::move(picture->pixels));
  return true;
}

// The counter is shared by all surfaces, so two of them never use the same picture name: the first
// gets promo/picture-0, the next promo/picture-1.
std::string freshPictureName() {
  static std::atomic<unsigned> next{0};
  return "promo/picture-" + std::to_string(next++);
}

}  // namespace

EnginePromoSurface::EnginePromoSurface() = default;

EnginePromoSurface::~EnginePromoSurface() { stop(true, true, true); }

void EnginePromoSurface::open(engine::Image* target, const std::filesystem::path& file, int, int,
                              std::function<void()> onEnd) {
  target_ = target;
  file_ = file;
  onEnd_ = std::move(onEnd);
  engine::View* holder = target ? target->view() : nullptr;
  if (!holder) return;
  video_ = holder->getComponent<engine::video::VideoSurface>();
  if (!video_) video_ = holder->addComponent<engine::video::VideoSurface>();
}

void EnginePromoSurface::play(bool loop) {
  loop_ = loop;
  if (!video_ || file_.empty()) return;
  video_->onFinished = [this] { finished(); };
  video_->onFailed = [](const std::string& error) {
    engine::log::warning("promo: the video does not play: " + error);
  };
  video_->play(file_);
}

void EnginePromoSurface::finished() {
  if (onEnd_) onEnd_();
  if (!loop_) return;
  // Not from inside the player's own update: the restart waits for the dispatcher.
  engine::current().dispatcher.enqueue([this, alive = std::weak_ptr<bool>(alive_)] {
    // alive_ goes with the surface, so a restart still queued by then touches no member. loop_ is
    // read again because stop may have been called in the meantime.
    if (alive.lock() && loop_ && video_) video_->play(file_);
  });
}

bool EnginePromoSurface::isPlaying() const {
  return video_ && video_->state() == engine::video::VideoPlayer::State::Playing;
}

void EnginePromoSurface::showImage(engine::Image* target, const std::filesystem::path& file) {
  if (!target) return;
  if (pictureName_.empty()) pictureName_ = freshPictureName();
  if (!decodePicture(file, pictureName_)) {
    engine::log::warning("promo: the promotion picture cannot be read");
    return;
  }
  // Stopped only once the picture is decoded, so an unreadable file leaves the video running.
  if (video_) video_->stop();
  target->picture = pictureName_;
}

void EnginePromoSurface::stop(bool, bool, bool freeRenderTexture) {
  loop_ = false;
  if (video_) {
    // The player belongs to the view and can outlive this surface; the callback that captures this
    // must be gone before then.
    video_->onFinished = nullptr;
    video_->onFailed = nullptr;
    video_->stop();
  }
  if (freeRenderTexture && !pictureName_.empty()) {
    engine::current().pictures.remove(pictureName_);
    if (target_ && target_->picture == pictureName_) target_->picture.clear();
    pictureName_.clear();
  }
}
