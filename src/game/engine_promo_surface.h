#pragma once
// The promotion video's surface on the engine's video player: the video plays into the target
// image through a VideoSurface on the image's view (added when the view has none), and the
// promotion picture is decoded into a frame picture the image shows. The engine's player has
// no sound, so the volume is only kept. The target's view must outlive the surface.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/promo/promo_video_surface.h"

namespace engine::video {
class VideoSurface;
}

class EnginePromoSurface : public framework::PromoVideoSurface {
 public:
  EnginePromoSurface();
  ~EnginePromoSurface() override;

  void open(engine::Image* target, const std::filesystem::path& file, int width, int height,
            std::function<void()> onEnd) override;
  void play(bool loop) override;
  bool isPlaying() const override;
  void setVolume(float volume) override { volume_ = volume; }
  void showImage(engine::Image* target, const std::filesystem::path& file) override;
  void stop(bool freePlayer, bool freeAudio, bool freeRenderTexture) override;

 private:
  void finished();

  engine::Image* target_ = nullptr;
  engine::video::VideoSurface* video_ = nullptr;
  std::filesystem::path file_;
  std::function<void()> onEnd_;
  bool loop_ = false;
  float volume_ = 1;
  std::string pictureName_;  // the decoded promotion picture, while shown
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for a restart in flight
};
