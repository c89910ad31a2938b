/*
 * Works out what a finished daily puzzle pays and writes it to the store. The plan pours the
 * earned stars into the pictures one at a time and records each landing with its coins and pause.
 * Settling reads the stars held, makes that plan, stores its outcome in one step and returns the
 * same plan for display. Each settling call adds its stars and coins anew, so it must run once per
 * finished puzzle.
 */
#include "daily/monthly_rewards.h"

#include <algorithm>
#include <cstdint>

#include "daily/daily_keys.h"
#include "daily/store_step.h"
#include "engine/prefs_store.h"

namespace daily {
namespace {

// Pauses of the star sequence, seconds.
constexpr float kWaitFilled = 3.0f;
constexpr float kWaitStar = 1.0f;
constexpr float kWaitLastPicture = 1.5f;
constexpr float kWaitOverflow = 1.5f;

}  // namespace

int StarsEarned(int butterflies, int totalWords) {
  const int t3 = totalWords - 3;
  // With 15 words the marks are 12, 8 and 4 butterflies for three, two and one stars. With three
  // words or fewer this mark is 0 or below, so even no butterflies earn three stars.
  if (butterflies >= t3) return 3;
  const int t = t3 / 3;
  if (butterflies >= 2 * t) return 2;
  if (butterflies >= t) return 1;
  return 0;
}

bool IsFull(const RewardPicture& picture, int held) { return held >= picture.star; }

bool IsUnlocked(int index, const PictureStars& held, const std::array<RewardPicture, 4>& pictures) {
  // Returning here also keeps index - 1 below from going negative.
  if (index <= 0) return true;
  if (index > 3) return false;
  return IsFull(pictures[static_cast<size_t>(index - 1)], held[static_cast<size_t>(index - 1)]);
}

float FillAmount(const RewardPicture& picture, int held) {
  if (picture.star <= 0) return 1.0f;
  // The ints are converted before dividing, as 1 / 3 would be 0; the clamp holds a count above the
  // need at 1.
  return std::clamp(static_cast<float>(held) / static_cast<float>(picture.star), 0.0f, 1.0f);
}

int RewardCoinValue(const RewardPicture& picture) {
  // A negative reward counts as 0, so a full picture never takes coins away.
  return std::max(picture.coin, 0) / kRewardCoinCount;
}

PictureStars ReadPictureStars(const engine::PrefsStore& store) {
  PictureStars held{};
  for (size_t k = 0; k < held.size(); ++k) held[k] = store.getInt(keys::kItemDaily[k], 0);
  return held;
}

int DailyResult::coins() const {
  int total = bonusCoins;
  for (const StarLanding& landing : landings) total += landing.coins;
  return total;
}

DailyResult PlanDailyResult(int butterflies, int totalWords, int bonusWords,
                            const PictureStars& held,
                            const std::array<RewardPicture, 4>& pictures) {
  DailyResult result;
  result.stars = StarsEarned(butterflies, totalWords);
  result.bonusCoins = std::max(bonusWords, 0);
  result.before = held;
  result.after = held;
  // `after` is raised star by star, so each star sees where the earlier ones landed. With 2 of 3
  // stars in picture 0 and three earned, the first fills it and pays 50, and the other two go to
  // picture 1 and pay nothing yet.
  for (int i = 0; i < result.stars; ++i) {
    StarLanding landing;
    for (size_t k = 0; k < pictures.size(); ++k) {
      if (IsFull(pictures[k], result.after[k])) continue;
      landing.picture = static_cast<int>(k);
      landing.heldAfter = ++result.after[k];
      landing.fillsPicture = IsFull(pictures[k], landing.heldAfter);
      // Built from the value of a single coin, so the total drops the same remainder: a reward of
      // 52 pays 50.
      landing.coins = landing.fillsPicture ? kRewardCoinCount * RewardCoinValue(pictures[k]) : 0;
      landing.waitAfter = landing.fillsPicture ? kWaitFilled : k < 3 ? kWaitStar : kWaitLastPicture;
      break;
    }
    // Still -1 when the loop found every picture full.
    if (landing.picture < 0) {
      landing.coins = kOverflowCoins;
      landing.waitAfter = kWaitOverflow;
    }
    result.landings.push_back(landing);
  }
  return result;
}

DailyResult SettleDailyResult(engine::PrefsStore& store, int butterflies, int totalWords,
                              int bonusWords, const std::array<RewardPicture, 4>& pictures) {
  // Planned from the stored stars before anything is written, so `before` holds the old counts the
  // loop below compares with.
  const DailyResult result =
      PlanDailyResult(butterflies, totalWords, bonusWords, ReadPictureStars(store), pictures);
  InOneStep(store, [&] {
    store.setString(keys::kMapDailyPlaying, "");
    store.setString(keys::kCellDailyPlaying, "");
    store.setInt(keys::kDailyButerCollect, 0);
    // GetDailyOffer reads this 1 as today's puzzle being done.
    store.setInt(keys::kDailyPuzzlePassed, 1);
    for (size_t k = 0; k < result.after.size(); ++k) {
      if (result.after[k] != result.before[k]) store.setInt(keys::kItemDaily[k], result.after[k]);
    }
    // Wraps like every other balance change: signed, not clamped.
    const auto balance =
        static_cast<uint32_t>(store.getInt(keys::kCoin, 0)) + static_cast<uint32_t>(result.coins());
    // Adding in uint32_t avoids signed overflow, which is undefined: 2147483647 plus 1 becomes
    // -2147483648.
    store.setInt(keys::kCoin, static_cast<int32_t>(balance));
  });
  return result;
}

bool TakeResultTip(engine::PrefsStore& store) {
  const int shown = store.getInt(keys::kNumShowTipDailyScreen, 0);
  // Counts 0, 1 and 2 pass and are raised by one; from 3 on nothing is written.
  if (shown > kMaxResultTips - 1) return false;
  store.setInt(keys::kNumShowTipDailyScreen, shown + 1);
  return true;
}

}  // namespace daily
