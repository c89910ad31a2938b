/*
 * Builds the views for ads and wires them to the game. BuildAds first makes the GameAds manager
 * and gives it its callbacks, then the network, and last the loading veil, the banner and the
 * full-screen view. The two view builders keep pointers to what they create in the public fields
 * of AdBanner and AdView, so those components can fill in texts and pictures later. The veil and
 * both content views start inactive. Presses travel back from the buttons to the components, and a
 * house action named by the ad view is carried out by HouseAdActions.
 */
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
#include "framework/save/save_game_manager.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "game/game_services.h"
#include "scene/ui_widgets.h"
#include "sdk/ads/ad_network_factory.h"
#include "ui/ad_banner.h"
#include "ui/ad_view.h"
#include "ui/canvas_manager.h"
#include "ui/house_ad_actions.h"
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

// The width is the engine's constant and the height comes from the caller, so a layer built with
// this fits canvases of different heights.
View* fullCanvas(View& parent, const char* name, float canvasHeight) {
  View* v = parent.addChild(name);
  v->setSize(engine::kCanvasWidth, canvasHeight);
  return v;
}

// The offer wall's panel: a title and one row per offer, each with its button.
void buildOfferWall(AdView* ad, View* content) {
  constexpr int kRows = 3;
  constexpr float kRowHeight = 230;
  View* wall = addShape(content, "OfferWall", {0, 0}, {940, 1180}, Color::hex(0x141826, 0.6f),
                        ImageShape::RoundedRect, 60);
  ad->offerWall = wall;
  addLabel(wall, "Title", "OFFERS", 84, {0, 480}, {860, 120});
  addLabel(wall, "Text", "Take an offer to earn credits", 44, {0, 380}, {860, 70}, Color::white(),
           false);
  for (int i = 0; i < kRows; ++i) {
    AdView::OfferRow row;
    // Rows are 260 apart: 230 for the row and a gap of 30. The centres fall at 170, -90 and -350,
    // so the last row ends at -465, inside the panel's lower edge at -590.
    const float y = 170 - i * (kRowHeight + 30);
    row.row = addShape(wall, "Offer", {0, y}, {880, kRowHeight}, Color::white().withAlpha(0.14f),
                       ImageShape::RoundedRect, 40);
    View* icon = row.row->addChild("Icon");
    icon->setLocalPosition(-340, 0);
    icon->setSize(150, 150);
    row.icon = addImage(icon, Color::white());
    row.icon->preserveAspect = true;
    row.title = addLabel(row.row, "Title", "", 56, {-20, 40}, {460, 80});
    row.text = addLabel(row.row, "Text", "", 36, {-20, -40}, {460, 90}, Color::white(), false);
    row.text->wrap = true;
    // The button's label starts empty and comes back through the last argument, so the row keeps a
    // pointer for setting its text later.
    row.button = addPillButton(row.row, "BtnTake", {320, 0}, {200, 110}, kGreen, kGreenDark, "", 52,
                               &row.label);
    // The handler holds the row's index and not its address: `row` is a local copied into
    // offerRows, and the vector may move its elements as it grows. One push per pass keeps the
    // index equal to the row's place there.
    const size_t index = static_cast<size_t>(i);
    row.button->getComponent<engine::Button>()->onClick.add(
        [ad, index] { ad->BtnOfferOnClick(index); });
    ad->offerRows.push_back(row);
  }
  wall->setActive(false);
}

AdView* buildAdView(View& canvas, float canvasHeight) {
  // The component sits on the holder and the visible parts under `content`. Hiding an ad by
  // switching content off therefore leaves the AdView itself enabled.
  View* holder = fullCanvas(canvas, "AdView", canvasHeight);
  holder->setSortingOrder(kAdOrder);
  auto* ad = holder->addComponent<AdView>();

  View* content = fullCanvas(*holder, "Ad", canvasHeight);
  content->setBlocksRaycasts(true);  // the game below takes no pointer while it shows
  ad->content = content;
  ad->background = addImage(content, Color::black());
  auto* click = content->addComponent<engine::Button>();
  // The whole canvas rectangle counts as the ad, so a press beside the card reaches BtnAdOnClick
  // as well.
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

  // Unlike the offer wall, the card, still and video layers stay active themselves here and are
  // hidden through `content` alone.
  View* still = fullCanvas(*content, "Still", canvasHeight);
  ad->still = addImage(still, Color::white());
  ad->still->preserveAspect = true;
  View* video = fullCanvas(*content, "Video", canvasHeight);
  addImage(video, Color::white())->preserveAspect = true;
  ad->video = video->addComponent<engine::video::VideoSurface>();
  buildOfferWall(ad, content);

  // Positions are measured from the canvas centre, so the top edge is half the height. With a
  // height of 1920 it is 960 and the close button's centre lies at 870; offsets from `top` keep
  // that distance on a taller canvas.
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
  // Blocking is set on the strip and not on the canvas-sized holder, so it covers just the
  // banner's own area.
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

// A null `ui` or `sound` leaves the matching callback unset. The game's services must exist by now
// and outlast the manager's use of them, since it is given the address of their tracker.
AdsScene BuildAds(View& parent, View& canvas, float canvasHeight, UIController* ui,
                  SoundController* sound, AdsSceneOptions options) {
  AdsScene out;
  GameAds* ads = parent.addChild("GameAds")->addComponent<GameAds>();
  out.ads = ads;
  ads->Tracker = &GameContext::current().services().adsTracker;  // ad events to analytics
  // Its record goes with the game's in the save store, loaded once the scene is attached.
  if (framework::SaveGameManager* saves = GameContext::current().saveStore())
    ads->RegisterSaveData(*saves);
  // The callback keeps a raw pointer, so the sound controller has to live as long as ads may
  // change the volume. It sets the master volume, which covers the game's other sounds too.
  if (sound) ads->SetAudioVolume = [sound](float v) { sound->backend().setMasterVolume(v); };
  ads->SystemLoadingOverlay = [](bool show) { CanvasManager::ShowSystemLoadingPopup(show); };
  if (ui) ads->ShowPopupNoRewardAds = [ui] { ui->ShowPopupNoRewardAds(); };
  ads->SetAdsEnabled(options.enabled);
  ads->lockstepNetwork = options.lockstep;
  std::filesystem::path cacheDir = options.cacheDir;
  if (cacheDir.empty()) cacheDir = std::filesystem::temp_directory_path() / "crosswheel-ads";
  sdk::ads::AdNetworkChoice network = sdk::ads::makeAdNetwork(options.networkAddress, cacheDir);
  // The manager takes over the network object. Moving that one member out leaves the
  // needsConnection flag of the choice readable in the same call.
  ads->SetNetwork(std::move(network.network), network.needsConnection);

  // The wait before a full-screen ad: the same veil as the system loading overlay.
  View* loading = fullCanvas(canvas, "AdLoading", canvasHeight);
  loading->setSortingOrder(kAdLoadingOrder);
  // The veil catches pointers during the wait, so a press cannot reach the screens beneath it.
  loading->setBlocksRaycasts(true);
  loading->addComponent<SystemLoadingPopup>();
  loading->setActive(false);
  ads->loadingView = loading;

  out.banner = buildBanner(canvas, canvasHeight);
  out.view = buildAdView(canvas, canvasHeight);
  // The actions component lives on the same view as the AdView that calls it, so the raw pointer
  // in the callback shares that view's lifetime.
  auto* actions = out.view->view()->addComponent<HouseAdActions>();
  out.view->onHouseAction = [actions](const std::string& action) { actions->Carry(action); };
  return out;
}

}  // namespace scene
