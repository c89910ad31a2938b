/*
 * Keeps the banner strip in step with the network by comparing, at each update, the banner it
 * holds with the one on screen. The ads notification only sets a flag; the views change in
 * update(), so a switch on or off shows at the next one. A key built from the creative marks what
 * is drawn: while it matches, no view is touched, and while it is empty, clicks do nothing.
 */
#include "ui/ad_banner.h"

#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "sdk/ads/ad_network.h"
#include "ui/ad_view.h"
#include "ui/open_url.h"

namespace {

sdk::ads::AdNetwork* network() {
  GameAds* ads = GameContext::current().ads;
  return ads ? ads->Network() : nullptr;
}

}  // namespace

void AdBanner::start() {
  ads_ = GameContext::current().ads;
  if (!ads_) return;
  token_ = ads_->EventOnBannerAdsChanged.add([this](bool on) { wanted_ = on; });
  // Reads the present state as well, so a banner turned on before this subscription is not missed.
  wanted_ = ads_->AdsEnabled() && ads_->Adapter() && ads_->Adapter()->BannerWanted();
}

void AdBanner::onDestroy() {
  // The ads may have gone first: their slot is cleared then.
  if (ads_ && GameContext::current().ads == ads_) ads_->EventOnBannerAdsChanged.remove(token_);
  engine::current().pictures.remove(kBannerPicture);
}

void AdBanner::update() {
  sdk::ads::AdNetwork* net = network();
  std::optional<sdk::ads::AdCreative> banner =
      wanted_ && net ? net->banner() : std::optional<sdk::ads::AdCreative>();
  if (!banner) {
    if (shownKey_ && content) content->setActive(false);
    shownKey_.reset();
    return;
  }
  const std::string key = banner->title + "|" + banner->background + "|" + banner->clickThrough +
                          "|" + std::to_string(banner->rgba.size());
  if (shownKey_ == key) return;
  shownKey_ = key;
  using Kind = sdk::ads::AdCreative::Kind;
  const bool image = banner->kind == Kind::Image;
  if (image)
    engine::current().pictures.set(kBannerPicture, banner->width, banner->height, banner->rgba);
  if (background) background->picture = image ? std::string() : banner->background;
  if (icon) {
    icon->picture = banner->icon;
    icon->view()->setActive(!image);
  }
  if (title) {
    title->setText(banner->title);
    title->view()->setActive(!image);
  }
  if (still) {
    still->picture = kBannerPicture;
    still->view()->setActive(image);
  }
  if (content) {
    // With this view 1920 units high the offset is 960 - 75 = 885, which sets the strip flush with
    // the edge; the top slot takes it as positive, the bottom one as negative.
    const float edge = view()->size().y / 2 - kHeight / 2;
    content->setLocalPosition(0, net->bannerSlot() == sdk::ads::BannerSlot::Top ? edge : -edge);
    content->setActive(true);
  }
}

void AdBanner::BtnBannerOnClick() {
  sdk::ads::AdNetwork* net = network();
  if (!net || !shownKey_) return;
  const std::string page = net->clickBanner();
  // The network has had the click by now, whether or not the address may be opened.
  if (AdView::IsWebAddress(page)) OpenUrl(page);
}
