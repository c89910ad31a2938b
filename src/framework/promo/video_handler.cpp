/*
 * Binds one promotion record to a surface that plays its video or shows its picture. The
 * constructor opens the video, PlayVideo starts it and Close ends it. After Close the record is
 * gone, which PlayVideo, IsPlaying and ShowImage take as closed.
 */
#include "framework/promo/video_handler.h"

#include <system_error>

namespace framework {

VideoHandler::VideoHandler(engine::Image* videoHolder, PromoData promoData,
                           std::function<void()> endCallback,
                           std::unique_ptr<PromoVideoSurface> surface)
    : holder_(videoHolder),
      data_(std::move(promoData)),
      endCallback_(std::move(endCallback)),
      surface_(std::move(surface)),
      alive_(std::make_shared<bool>(true)) {
  // With no video file nothing is opened, but the record stays, so ShowImage can still use its
  // picture.
  if (!surface_ || data_->VideoFileDownloaded.empty()) return;
  surface_->open(holder_, data_->VideoFileDownloaded, data_->widthPixels(), data_->heightPixels(),
                 [this, alive = std::weak_ptr<bool>(alive_)] {
                   // Close drops the only strong pointer, so an end reported afterwards does not
                   // reach a handler that may be gone.
                   if (alive.lock()) onVideoEnd();
                 });
}

VideoHandler::~VideoHandler() { Close(); }

void VideoHandler::PlayVideo(bool loop) {
  if (surface_ && data_) surface_->play(loop);
}

bool VideoHandler::IsPlaying() const { return surface_ && data_ && surface_->isPlaying(); }

void VideoHandler::SetVolume(float volume) {
  if (surface_) surface_->setVolume(volume);
}

bool VideoHandler::HasImage() const {
  std::error_code ec;
  return data_ && !data_->ImageFileDownloaded.empty() &&
         std::filesystem::is_regular_file(data_->ImageFileDownloaded, ec);
}

bool VideoHandler::ShowImage() {
  if (!surface_ || !HasImage()) return false;
  surface_->showImage(holder_, data_->ImageFileDownloaded);
  return true;
}

void VideoHandler::Close(bool freePlayer, bool freeAudio, bool freeRenderTexture) {
  // Tests the record before it is reset below, so the destructor's Close after an explicit one
  // does not stop the surface twice.
  if (surface_ && data_) surface_->stop(freePlayer, freeAudio, freeRenderTexture);
  alive_.reset();
  data_.reset();
  holder_ = nullptr;
  endCallback_ = nullptr;
}

void VideoHandler::onVideoEnd() {
  if (endCallback_) endCallback_();
}

}  // namespace framework
