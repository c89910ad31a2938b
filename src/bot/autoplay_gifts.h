#pragma once
// The bot's gifts: once per run it opens the free gift from the game screen's button when it is
// offered and a video is ready, watches the video and claims the gift; all the run long it opens
// a box of the daily gift whenever that popup appears and claims it, closes the rate prompt and
// dismisses the no-video notice. Every step is a tap through the real input path.
//
//   startRoutine(autoplay::WatchGiftPopups(scene, &giftCounts));             // the whole run
//   co_await autoplay::TakeFreeGift(scene, &giftCounts, [this] { return timedOut(); });
//   line += ", " + autoplay::GiftCountsText(giftCounts);
#include <functional>
#include <string>

#include "bot/autoplay_scene.h"
#include "engine/routine.h"

namespace autoplay {

struct GiftCounts {
  int free = 0;   // free gifts claimed
  int daily = 0;  // daily gifts claimed
  bool freeTried = false;
};

// Answers the popups that come by themselves (daily gift, rate prompt, no-video notice).
engine::Routine WatchGiftPopups(Scene scene, GiftCounts* counts);

// On a level in play: the free gift, unless tried already this run or not on offer (its button
// hidden, no video ready yet). Returns with the popup closed.
engine::Routine TakeFreeGift(Scene scene, GiftCounts* counts, std::function<bool()> timedOut);

// For a picture, from the main screen: opens one of the popups as a player would meet it (the
// free gift over a level, the no-video notice over the watch-video popup) and leaves it open.
enum class GiftPopup { FreeGift, WatchVideo, DailyGift, Rate, NoVideo };
engine::Routine ShowGiftPopup(Scene scene, GiftPopup popup, std::function<bool()> timedOut);

// True while a reward popup covers the screen (the bot's other moves wait for it).
bool GiftPopupOpen(const UIController* ui);

// "gifts free <f> daily <g>"
std::string GiftCountsText(const GiftCounts& counts);

}  // namespace autoplay
