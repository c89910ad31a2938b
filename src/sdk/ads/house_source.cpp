/*
 * Serves built-in cards in rotation, with one turn counter shared by the units, and answers each
 * fetch at once without using the worker poster.
 */
#include "sdk/ads/house_source.h"

namespace sdk::ads {

namespace {
struct HouseCard {
  const char* background;
  const char* icon;
  const char* title;
  const char* text;
};
// The game's own offers: the daily puzzle, the level packs and the free gift.
constexpr std::array<HouseCard, 3> kCards{{
    {"bg/autumn_1", "icon/star", "Daily Puzzle", "A fresh puzzle every day"},
    {"bg/beach_1", "icon/levels", "New Level Packs", "Hundreds of crosswords to solve"},
    {"bg/autumn_2", "icon/gift", "Free Gift", "Watch a video, open a gift"},
}};
}  // namespace

AdCreative HouseSource::card(AdUnit unit, unsigned turn) {
  // Turn 4 of 3 cards gives index 1, the level packs.
  const HouseCard& c = kCards[turn % kCards.size()];
  AdCreative ad;
  ad.kind = AdCreative::Kind::Card;
  ad.background = c.background;
  ad.icon = c.icon;
  ad.title = c.title;
  ad.text = c.text;
  // A banner has no countdown, hence 0.
  ad.seconds = unit == AdUnit::RewardedVideo  ? kRewardedSeconds
               : unit == AdUnit::Interstitial ? kInterstitialSeconds
                                              : 0.0f;
  return ad;
}

// done runs before fetch returns, on the caller's thread.
void HouseSource::fetch(AdUnit unit, ToWorker, Done done) { done(card(unit, turn_++), {}); }

}  // namespace sdk::ads
