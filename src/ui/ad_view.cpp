/*
 * Runs a full-screen ad by polling: update() asks the network what is presented, begin() sets up
 * the views when a showing starts, refresh() renews the parts that change, and end() clears up
 * once the network presents nothing. The buttons never take the views down themselves: they ask
 * the network to close and set closing_, and the ad stays drawn until an update finds the
 * presentation gone. An offer clicked on a house card waits in houseAction_ until then.
 */
#include "ui/ad_view.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/video/video_surface.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/house_source.h"
#include "ui/open_url.h"

namespace {

void setActive(engine::View* v, bool active) {
  if (v) v->setActive(active);
}
// Takes the parts held as components and switches the view that carries them; a plain View pointer
// picks the overload above. Both accept null, so a scene may leave parts out.
template <typename C>
void setActive(C* component, bool active) {
  if (component) component->view()->setActive(active);
}

}  // namespace

sdk::ads::AdNetwork* AdView::network() const {
  GameAds* ads = GameContext::current().ads;
  return ads ? ads->Network() : nullptr;
}

bool AdView::IsHouseAction(const std::string& url) {
  using sdk::ads::HouseSource;
  return url == HouseSource::kActionDaily || url == HouseSource::kActionLevels ||
         url == HouseSource::kActionFreeGift;
}

bool AdView::IsWebAddress(const std::string& url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  return web && IsOpenableUrl(url);
}

void AdView::update() {
  sdk::ads::AdNetwork* net = network();
  const std::optional<sdk::ads::Presentation> shown =
      net ? net->presented() : std::optional<sdk::ads::Presentation>();
  if (!shown) {
    if (showing_) end();
    return;
  }
  if (!showing_) begin(*shown);
  shownFor_ += engine::current().time.unscaledDeltaTime();
  // A card's countdown runs on real time, like a video, whatever the game clock does.
  if (!closing_ && shown->creative.kind == sdk::ads::AdCreative::Kind::Card)
    net->advance(engine::current().time.unscaledDeltaTime());
  // The presentation was copied before the clock was advanced, so the countdown text trails the
  // network by one update.
  refresh(*shown);
}

void AdView::begin(const sdk::ads::Presentation& shown) {
  using Kind = sdk::ads::AdCreative::Kind;
  showing_ = true;
  closing_ = false;
  shownFor_ = 0;
  houseAction_.clear();
  const sdk::ads::AdCreative& ad = shown.creative;
  isWall_ = ad.kind == Kind::Offers;
  setActive(content, true);
  if (content) content->setAsLastSibling();
  if (background) {
    const bool picture = ad.kind == Kind::Card || isWall_;
    background->picture = picture ? ad.background : std::string();
    background->color = picture ? engine::Color::white() : engine::Color::black();
  }
  // The same views serve every kind of ad, so each part is switched on or off here; otherwise a
  // video could start with the previous card still showing.
  setActive(card, ad.kind == Kind::Card);
  if (icon) icon->picture = ad.icon;
  if (title) title->setText(ad.title);
  if (text) text->setText(ad.text);
  setActive(still, ad.kind == Kind::Image);
  if (ad.kind == Kind::Image) {
    engine::current().pictures.set(kStillPicture, ad.width, ad.height, ad.rgba);
    if (still) still->picture = kStillPicture;
  }
  setActive(video, ad.kind == Kind::Video);
  if (ad.kind == Kind::Video && video) {
    sdk::ads::AdNetwork* net = network();
    // The handlers are in place before play(), so a failure reported at once still reaches the
    // network. They hold its plain pointer until end() drops them.
    video->onStarted = [net] { net->mediaStarted(); };
    video->onFinished = [net] { net->mediaFinished(); };
    video->onFailed = [net](const std::string& error) { net->mediaFailed(error); };
    video->play(ad.mediaFile);
  }
  setActive(offerWall, isWall_);
  for (size_t i = 0; i < offerRows.size(); ++i) {
    const OfferRow& row = offerRows[i];
    // Rows beyond the ad's list are hidden: with five rows and three offers, rows 3 and 4 go.
    // Offers beyond the built rows are not shown.
    setActive(row.row, isWall_ && i < ad.offers.size());
    if (!isWall_ || i >= ad.offers.size()) continue;
    if (row.icon) row.icon->picture = ad.offers[i].icon;
    if (row.title) row.title->setText(ad.offers[i].title);
    if (row.text) row.text->setText(ad.offers[i].text);
  }
  // The refresh() that follows in the same update shows it again if closing is already allowed, as
  // it is for an offer wall.
  setActive(btnClose, false);
}

void AdView::refreshOffers(const sdk::ads::Presentation& shown) {
  for (size_t i = 0; i < offerRows.size() && i < shown.creative.offers.size(); ++i) {
    // offersTaken may be shorter than the list of offers; an offer without an entry counts as not
    // taken.
    const bool taken = i < shown.offersTaken.size() && shown.offersTaken[i];
    char credits[16];
    std::snprintf(credits, sizeof credits, "+%d", shown.creative.offers[i].credits);
    if (offerRows[i].label) offerRows[i].label->setText(taken ? "Done" : credits);
  }
}

void AdView::refresh(const sdk::ads::Presentation& shown) {
  setActive(btnClose, CloseAvailable());
  if (isWall_) refreshOffers(shown);
  if (!countdown) return;
  std::string line;
  if (shown.unit == sdk::ads::AdUnit::RewardedVideo) {
    const float left =
        shown.creative.kind == sdk::ads::AdCreative::Kind::Card ? shown.secondsLeft() : 0.0f;
    if (shown.completed) {
      line = "Reward earned!";
    } else if (left > 0) {
      // Rounded up, so 4.2 seconds left reads "5 s" and the line never says "0 s".
      line = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    }
  }
  countdown->setText(line);
}

void AdView::end() {
  showing_ = false;
  closing_ = false;
  if (video) {
    // Cleared before stop(), so that stopping the video cannot report a finish or failure for an
    // ad that is already over.
    video->onStarted = nullptr;
    video->onFinished = nullptr;
    video->onFailed = nullptr;
    video->stop();
  }
  engine::current().pictures.remove(kStillPicture);
  setActive(content, false);
  isWall_ = false;
  // The offer of a clicked house card, now that the game has had the ad's end.
  std::string action = std::move(houseAction_);
  // The offer is out of the member before the callback runs, so an ad started from there does not
  // inherit it.
  houseAction_.clear();
  if (!action.empty() && onHouseAction) onHouseAction(action);
}

void AdView::BtnCloseOnClick() {
  // Escape comes here too, even while the button is hidden, so the delay has to be checked again.
  if (!CloseAvailable()) return;
  // Set before the network is told, so a second press or a call back into this view finds closing
  // no longer available.
  closing_ = true;
  if (sdk::ads::AdNetwork* net = network()) net->close();
  setActive(btnClose, false);
}

void AdView::BtnAdOnClick() {
  if (!showing_ || closing_) return;
  sdk::ads::AdNetwork* net = network();
  if (!net) return;
  if (isWall_) return;  // the wall's offers have buttons of their own
  // Read before click(), so the unit and the reward are judged as they stood when the tap came.
  const std::optional<sdk::ads::Presentation> shown = net->presented();
  const std::string page = net->click();
  if (IsWebAddress(page)) OpenUrl(page);
  if (!IsHouseAction(page) || !shown) return;
  // An interstitial, or a rewarded card that has paid, gives way once it could be closed (a
  // tap meant for the screen below does nothing before); an unpaid rewarded one runs on and
  // its offer follows when it is closed.
  const bool paid = shown->unit == sdk::ads::AdUnit::Interstitial || shown->completed;
  // A tap 1.5 seconds into an interstitial ends here: the network has had the click, but no offer
  // is kept and the ad stays up.
  if (paid && !CloseAvailable()) return;
  houseAction_ = page;
  if (paid) {
    closing_ = true;
    net->close();
    setActive(btnClose, false);
  }
}

void AdView::BtnOfferOnClick(size_t index) {
  if (!showing_ || closing_ || !isWall_) return;
  if (sdk::ads::AdNetwork* net = network()) net->completeOffer(index);
}

void AdView::onKeyDown(engine::Key key) {
  if (key == engine::Key::Escape) BtnCloseOnClick();
}
