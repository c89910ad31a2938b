#include "scene/ads_scene.h"

#include <string>
#include <utility>

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/video/video_surface.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "game/game_services.h"
#include "scene/ui_widgets.h"
#include "sdk/ads/ad_network_factory.h"
#include "ui/ad_banner.h"
#include "ui/ad_view.h"
#include "ui/canvas_manager.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::View;
using namespace scene::ui;

constexpr int kBannerOrder = 27;      // above the screens and top bar, under the popups' dim
constexpr int kAdOrder = 900;         // above every popup
constexpr int kAdLoadingOrder = 899;  // the wait before the ad, just under it

View* fullCanvas(View& parent, const char* name, float canvasHeight) {
  View* v = parent.addChild(name);
  v->setSize(engine::kCanvasWidth, canvasHeight);
  return v;
}

AdView* buildAdView(View& canvas, float canvasHeight) {
  View* holder = fullCanvas(canvas, "AdView", canvasHeight);
  holder->setSortingOrder(kAdOrder);
  auto* ad = holder->addComponent<AdView>();

  View* content = fullCanvas(*holder, "Ad", canvasHeight);
  content->setBlocksRaycasts(true);  // the game below takes no pointer while it shows
  ad->content = content;
  ad->background = addImage(content, Color::black());
  auto* click = content->addComponent<engine::Button>();
  click->hitShape = engine::Button::HitShape::Rect;
  click->onClick.add(ad, &AdView::BtnAdOnClick);

  View* card = addShape(content, "Card", {0, 0}, {900, 900}, Color::hex(0x141826, 0.55f),
                        ImageShape::RoundedRect, 60);
  ad->card = card;
  View* icon = card->addChild("Icon");
  icon->setLocalPosition(0, 170);
  icon->setSize(380, 380);
  ad->icon = addImage(icon, Color::white());
  ad->icon->preserveAspect = true;
  ad->title = addLabel(card, "Title", "", 84, {0, -130}, {860, 120});
  ad->text = addLabel(card, "Text", "", 48, {0, -250}, {860, 140}, Color::white(), false);
  ad->text->wrap = true;

  View* still = fullCanvas(*content, "Still", canvasHeight);
  ad->still = addImage(still, Color::white());
  ad->still->preserveAspect = true;
  View* video = fullCanvas(*content, "Video", canvasHeight);
  addImage(video, Color::white())->preserveAspect = true;
  ad->video = video->addComponent<engine::video::VideoSurface>();

  const float top = canvasHeight / 2;
  addLabel(content, "Tag", "Ad", 40, {-470, top - 70}, {100, 60}, Color::white().withAlpha(0.8f));
  ad->countdown = addLabel(content, "Countdown", "", 52, {0, top - 170}, {900, 80});
  View* close = addRoundButton(content, "BtnClose", {440, top - 90}, 110, kRose, "icon/close");
  close->getComponent<engine::Button>()->onClick.add(ad, &AdView::BtnCloseOnClick);
  ad->btnClose = close;
  content->setActive(false);
  return ad;
}

AdBanner* buildBanner(View& canvas, float canvasHeight) {
  View* holder = fullCanvas(canvas, "AdBanner", canvasHeight);
  holder->setSortingOrder(kBannerOrder);
  auto* banner = holder->addComponent<AdBanner>();
  View* strip = holder->addChild("Banner");
  strip->setSize(engine::kCanvasWidth, AdBanner::kHeight);
  strip->setBlocksRaycasts(true);
  banner->content = strip;
  banner->background = addImage(strip, Color::white());
  auto* click = strip->addComponent<engine::Button>();
  click->hitShape = engine::Button::HitShape::Rect;
  click->onClick.add(banner, &AdBanner::BtnBannerOnClick);
  View* icon = strip->addChild("Icon");
  icon->setLocalPosition(-440, 0);
  icon->setSize(120, 120);
  banner->icon = addImage(icon, Color::white());
  banner->icon->preserveAspect = true;
  View* plate = addShape(strip, "Plate", {70, 0}, {820, 100}, Color::hex(0x141826, 0.5f),
                         ImageShape::RoundedRect, 50);
  banner->title = addLabel(plate, "Title", "", 56, {0, 0}, {800, 90});
  View* still = strip->addChild("Still");
  still->setSize(engine::kCanvasWidth, AdBanner::kHeight);
  banner->still = addImage(still, Color::white());
  banner->still->preserveAspect = true;
  strip->setActive(false);
  return banner;
}

}  // namespace

AdsScene BuildAds(View& parent, View& canvas, float canvasHeight, UIController* ui,
                  SoundController* sound, AdsSceneOptions options) {
  AdsScene out;
  GameAds* ads = parent.addChild("GameAds")->addComponent<GameAds>();
  out.ads = ads;
  ads->SupportAdsType[static_cast<size_t>(AdsType::OfferWall)] = false;  // ours has none
  ads->Tracker = &GameContext::current().services().adsTracker;          // ad events to analytics
  if (sound) ads->SetAudioVolume = [sound](float v) { sound->backend().setMasterVolume(v); };
  ads->SystemLoadingOverlay = [](bool show) { CanvasManager::ShowSystemLoadingPopup(show); };
  if (ui) ads->ShowPopupNoRewardAds = [ui] { ui->ShowPopupNoRewardAds(); };
  ads->SetAdsEnabled(options.enabled);
  ads->lockstepNetwork = options.lockstep;
  std::filesystem::path cacheDir = options.cacheDir;
  if (cacheDir.empty()) cacheDir = std::filesystem::temp_directory_path() / "crosswheel-ads";
  sdk::ads::AdNetworkChoice network = sdk::ads::makeAdNetwork(options.networkAddress, cacheDir);
  ads->SetNetwork(std::move(network.network), network.needsConnection);

  // The wait before a full-screen ad: the same veil as the system loading overlay.
  View* loading = fullCanvas(canvas, "AdLoading", canvasHeight);
  loading->setSortingOrder(kAdLoadingOrder);
  loading->setBlocksRaycasts(true);
  loading->addComponent<SystemLoadingPopup>();
  loading->setActive(false);
  ads->loadingView = loading;

  out.banner = buildBanner(canvas, canvasHeight);
  out.view = buildAdView(canvas, canvasHeight);
  return out;
}

}  // namespace scene
