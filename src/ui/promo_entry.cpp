#include "ui/promo_entry.h"

#include "engine/image.h"
#include "engine/view.h"
#include "framework/promo/promo_manager.h"
#include "framework/promo/video_handler.h"

namespace {
// How long a press waits for a quiet moment before the promotion gives up.
constexpr float kSafeStateWaitTime = 1.0f;
}  // namespace

PromoEntry::PromoEntry() = default;
PromoEntry::~PromoEntry() = default;

void PromoEntry::update() {
  const bool ready = promo && promo->IsDataReady();
  if (tile && tile->activeSelf() != ready) tile->setActive(ready);
  if (!ready) {
    if (handler_) handler_->Close();
    handler_.reset();
    return;
  }
  // The picture of the record on show; a new record brings a new handler.
  if (!handler_ && picture) {
    handler_ = promo->PlayVideo(picture, {});
    if (handler_) handler_->ShowImage();
  }
}

// The handler lets go of the picture before the tile's view can go.
void PromoEntry::onDisable() {
  if (handler_) handler_->Close();
  handler_.reset();
}

void PromoEntry::BtnPromoOnClick() {
  // While the video shows it covers the tile, so a press cannot start it twice.
  if (promo && promo->IsDataReady()) promo->PlayVideoFullscreen({}, kSafeStateWaitTime);
}
