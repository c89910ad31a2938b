/*
 * Serves house ads from fixed tables, so a fetch waits for nothing and calls done before it
 * returns. An offer-wall request gets the whole offer list in one creative; any other unit gets a
 * single card, picked by one turn counter that those units share. The functions that build the
 * card and the wall are static and touch no object, which leaves the counter as the only state.
 */
#include "sdk/ads/house_source.h"

namespace sdk::ads {

namespace {
struct HouseCard {
  const char* background;
  const char* icon;
  const char* title;
  const char* text;
  const char* action;
};
// The game's own offers: the daily puzzle, the level packs and the free gift.
constexpr std::array<HouseCard, 3> kCards{{
    {"bg/autumn_1", "icon/star", "Daily Puzzle", "A fresh puzzle every day",
     HouseSource::kActionDaily},
    {"bg/beach_1", "icon/levels", "New Level Packs", "Hundreds of crosswords to solve",
     HouseSource::kActionLevels},
    {"bg/autumn_2", "icon/gift", "Free Gift", "Watch a video, open a gift",
     HouseSource::kActionFreeGift},
}};
// The offer wall's offers: the game's own, each paying its credits once a showing.
struct HouseOffer {
  const char* icon;
  const char* title;
  const char* text;
  int credits;
};
constexpr std::array<HouseOffer, 3> kOffers{{
    {"icon/star", "Daily Puzzle", "A fresh puzzle every day", 20},
    {"icon/levels", "Level Packs", "Hundreds of crosswords to solve", 10},
    {"icon/gift", "Free Gift", "Watch a video, open a gift", 5},
}};
}  // namespace

// The remainder wraps the turn round the table: with three cards, turn 4 gives index 1, the level
// packs. A banner gets 0 seconds, so it has no countdown.
AdCreative HouseSource::card(AdUnit unit, unsigned turn) {
  const HouseCard& c = kCards[turn % kCards.size()];
  AdCreative ad;
  ad.kind = AdCreative::Kind::Card;
  ad.background = c.background;
  ad.icon = c.icon;
  ad.title = c.title;
  ad.text = c.text;
  ad.clickThrough = c.action;
  ad.seconds = unit == AdUnit::RewardedVideo  ? kRewardedSeconds
               : unit == AdUnit::Interstitial ? kInterstitialSeconds
                                              : 0.0f;
  return ad;
}

AdCreative HouseSource::offerWall() {
  AdCreative wall;
  wall.kind = AdCreative::Kind::Offers;
  wall.background = "bg/beach_1";
  wall.title = "Offers";
  wall.text = "Take an offer to earn credits";
  for (const HouseOffer& o : kOffers) wall.offers.push_back({o.icon, o.title, o.text, o.credits});
  return wall;
}

// The units share the counter, so a banner fetched between two interstitials moves the second one
// on by two cards. The offer wall uses up no turn.
void HouseSource::fetch(AdUnit unit, ToWorker, Done done) {
  if (unit == AdUnit::OfferWall) return done(offerWall(), {});
  done(card(unit, turn_++), {});
}

}  // namespace sdk::ads
