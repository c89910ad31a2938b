#pragma once
// A gift is never a booster the player has not met yet: its button shows once its tutorial has
// run. Such a gift becomes one of the same amount the player knows (hints, else coins).
#include "ui/rewards/daily_gift_rules.h"

namespace engine {
class PrefsStore;
}

namespace rewards {

struct MetBoosters {
  bool hint = false;      // "Tut2": the hint and shuffle buttons were explained (level 3)
  bool bullseye = false;  // "TutBullEyes" (level 21)
  bool rocket = false;    // "TutRocket" (level 49)
};
MetBoosters MetBoostersOf(const engine::PrefsStore& store);

// The daily box's reward with an unmet booster swapped: bull's-eyes for as many hints, hints
// for the coins of the same third (50, 75 or 100).
DailyReward ForMetBoosters(DailyReward reward, MetBoosters met);
// The free gift draw with an unmet booster's row swapped for the hint's row, or for the coins a
// hint costs while the hint is unmet too.
int FreeGiftDrawForMetBoosters(int draw, MetBoosters met);

}  // namespace rewards
