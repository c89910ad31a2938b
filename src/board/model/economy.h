#pragma once
// What the game pays, as plain rules: brilliance per answer and the gift box at a member's end.
// No views, no store.
#include <string_view>

namespace model {

// Brilliance for an answer, `found` counting it among the level's answers found this visit: 1
// for each of the first three, 3 after; the daily puzzle pays none.
int AnswerBrilliance(int found, bool daily);

// The gift box of a member's last level, paid on a first pass when that level ends.
struct MemberGift {
  enum class Kind { Coins, Bullseye, Rocket };
  Kind kind = Kind::Coins;
  int amount = 25;
  std::string_view key = "Coin";  // the stored balance or stock it adds to
};
MemberGift MemberEndGift(int levelShow);  // shown 20: 2 bull's-eyes, 48: a rocket, else 25 coins

}  // namespace model
