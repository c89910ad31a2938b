#pragma once
// The month's four reward pictures as numbers: how many stars a finished daily puzzle earns,
// where each star lands, what it pays, and the whole result settled in one store step so that
// the result screen only shows what was already kept.
//
// Index: the picture table · stars earned · picture display · the result plan · settling it ·
// the calendar tip.
#include <array>
#include <string_view>
#include <vector>

namespace engine {
class PrefsStore;
}

namespace daily {

// ---- The picture table ------------------------------------------------------------------------

struct RewardPicture {
  int id;    // 0 to 3, the order in which the pictures fill
  int coin;  // paid when the picture becomes full, as 5 coins of coin / 5
  int star;  // stars needed to fill it
};

// Thirty stars fill the month: ten days of three stars, or about fifteen of two.
inline constexpr std::array<RewardPicture, 4> kRewardPictures = {{
    {0, 50, 3},
    {1, 100, 6},
    {2, 150, 9},
    {3, 200, 12},
}};

inline constexpr int kRewardCoinCount = 5;  // coins a full picture pays out
inline constexpr int kOverflowCoins = 10;   // a star past four full pictures
inline constexpr int kMaxResultTips = 3;    // the calendar tip follows the first three results

using PictureStars = std::array<int, 4>;  // stars held by pictures 0 to 3

// ---- Stars earned ----------------------------------------------------------------------------

// From the butterflies collected (c) and the answer count (n): 3 if c >= n - 3; otherwise with
// t = (n - 3) / 3 (truncating), 2 if c >= 2t, 1 if c >= t, else 0. The marks of the bar.
int StarsEarned(int butterflies, int totalWords);

// ---- Picture display --------------------------------------------------------------------------

bool IsFull(const RewardPicture& picture, int held);
// Picture 0 is always open; picture k opens once picture k - 1 is full.
bool IsUnlocked(int index, const PictureStars& held,
                const std::array<RewardPicture, 4>& pictures = kRewardPictures);
// held / star within [0, 1]; a picture that needs no star reads full, never 0 / 0.
float FillAmount(const RewardPicture& picture, int held);
// What one full picture pays: kRewardCoinCount coins of coin / 5 each (the rest is not paid).
int RewardCoinValue(const RewardPicture& picture);

PictureStars ReadPictureStars(const engine::PrefsStore& store);

// ---- The result plan -------------------------------------------------------------------------

// What one earned star does, in the order the stars fly.
struct StarLanding {
  int picture = -1;   // 0 to 3, or -1 when all four were full: it bursts into coins
  int heldAfter = 0;  // the picture's stars once this one has landed
  bool fillsPicture = false;
  int coins = 0;        // what this star pays: the picture's reward or the overflow coins
  float waitAfter = 0;  // the pause before the next star
};

struct DailyResult {
  int stars = 0;       // 0 to 3
  int bonusCoins = 0;  // one per bonus word found
  PictureStars before{}, after{};
  std::vector<StarLanding> landings;  // one per star
  int coins() const;                  // everything the result pays: bonus words, pictures, overflow
};

// Pure: the stars of a finished puzzle poured into the pictures from `held`, each star into the
// first picture that is not full.
DailyResult PlanDailyResult(int butterflies, int totalWords, int bonusWords,
                            const PictureStars& held,
                            const std::array<RewardPicture, 4>& pictures = kRewardPictures);

// ---- Settling it ------------------------------------------------------------------------------

// The end of a daily puzzle as one step: the saved daily board is cleared, its butterflies set
// to 0, "DailyPuzzlePassed" set to 1, the stars stored in "ItemDaily1".."ItemDaily4" and every
// coin of the result added to "Coin". Returns the plan the result screen plays.
DailyResult SettleDailyResult(engine::PrefsStore& store, int butterflies, int totalWords,
                              int bonusWords,
                              const std::array<RewardPicture, 4>& pictures = kRewardPictures);

// ---- The calendar tip -------------------------------------------------------------------------

// True for the first three results ("NumShowTipDailyScreen" at most 2), counting this one.
bool TakeResultTip(engine::PrefsStore& store);

}  // namespace daily
