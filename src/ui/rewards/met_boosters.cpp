/*
 * Swaps gifts of boosters the player has not met for ones already known. The tutorial flags are
 * read once into MetBoosters and passed by value, so the two swapping functions never touch the
 * store. One works on the daily reward itself, the other on the free gift's draw number.
 */
#include "ui/rewards/met_boosters.h"

#include "engine/prefs_store.h"
#include "ui/rewards/free_gift_table.h"

namespace rewards {
namespace {

constexpr int kHintKind = 1;
constexpr int kBullseyeKind = 2;

// The first draw whose row is of this kind (and, for coins, of this many coins).
int firstDrawOf(FreeGiftKind kind, int coins) {
  for (int draw = 0; draw < kFreeGiftDraws; ++draw) {
    const FreeGift& gift = FreeGiftFor(draw);
    if (gift.kind == kind && (kind != FreeGiftKind::Coin || gift.coins() == coins)) return draw;
  }
  return 0;
}

constexpr int kHintPriceInCoins = 100;

}  // namespace

MetBoosters MetBoostersOf(const engine::PrefsStore& store) {
  return {store.getInt("Tut2", 0) != 0, store.getInt("TutBullEyes", 0) != 0,
          store.getInt("TutRocket", 0) != 0};
}

DailyReward ForMetBoosters(DailyReward reward, MetBoosters met) {
  // Must come before the hint check: with neither met, 2 bull's-eyes become 2 hints and then 75
  // coins.
  if (reward.kind == kBullseyeKind && !met.bullseye) reward.kind = kHintKind;
  if (reward.kind == kHintKind && !met.hint) {
    reward.kind = 0;
    // Expects an amount of 1 to 3, which maps to 50, 75 or 100.
    reward.amount = 50 + 25 * (reward.amount - 1);
  }
  return reward;
}

int FreeGiftDrawForMetBoosters(int draw, MetBoosters met) {
  const FreeGiftKind kind = FreeGiftFor(draw).kind;
  const bool unmet = (kind == FreeGiftKind::Rocket && !met.rocket) ||
                     (kind == FreeGiftKind::Bullseye && !met.bullseye) ||
                     (kind == FreeGiftKind::Hint && !met.hint);
  // A known kind keeps its exact draw, so the table's odds stay as they are.
  if (!unmet) return draw;
  return met.hint ? firstDrawOf(FreeGiftKind::Hint, 0)
                  : firstDrawOf(FreeGiftKind::Coin, kHintPriceInCoins);
}

}  // namespace rewards
