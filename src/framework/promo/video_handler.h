#pragma once
// A downloaded promotion video playing in a UI image, or the promotion picture shown there
// instead. The playing itself is the video surface's; this keeps the record, the target and
// the end callback together and lets go of them on Close.
#include <functional>
#include <memory>

#include "framework/promo/promo_data.h"
#include "framework/promo/promo_video_surface.h"

namespace engine {
class Image;
}

namespace framework {

class VideoHandler {
 public:
  // Starts preparing the record's downloaded video in `videoHolder`.
  VideoHandler(engine::Image* videoHolder, PromoData promoData, std::function<void()> endCallback,
               std::unique_ptr<PromoVideoSurface> surface);
  ~VideoHandler();
  VideoHandler(const VideoHandler&) = delete;
  VideoHandler& operator=(const VideoHandler&) = delete;

  void PlayVideo(bool loop);
  bool IsPlaying() const;
  void SetVolume(float volume);
  // A downloaded picture file exists for the record.
  bool HasImage() const;
  // Shows the picture in the holder instead of the video; false when there is none.
  bool ShowImage();
  // Stops video and sound, frees the selected parts and forgets record, holder and callback.
  void Close(bool freePlayer = true, bool freeAudio = true, bool freeRenderTexture = true);

 private:
  void onVideoEnd();

  engine::Image* holder_;
  std::optional<PromoData> data_;
  std::function<void()> endCallback_;
  std::unique_ptr<PromoVideoSurface> surface_;
  std::shared_ptr<bool> alive_;  // the surface's end callback checks it
};

}  // namespace framework
