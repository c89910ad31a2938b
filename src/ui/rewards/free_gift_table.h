#pragma once
// What a free gift video pays: a draw from 0 to 99 picks one row of the gift table. Coin gifts
// are paid as five coin flights; the boosters in one step.
#include <string_view>

namespace rewards {

// The picture shown with the gift (the reward ids of the popup).
enum class FreeGiftKind { Coin = 1, Hint = 2, Rocket = 3, Bullseye = 4 };

struct FreeGift {
  std::string_view text;  // shown in the reward view, "+30 Coin"
  std::string_view item;  // sent with the video as its item type
  FreeGiftKind kind;
  int coinPerFlight;  // coins each of the kFreeGiftFlights flights adds (0 for boosters)

  int coins() const;
};

constexpr int kFreeGiftDraws = 100;  // draws run from 0 to kFreeGiftDraws - 1
constexpr int kFreeGiftFlights = 5;

// The row of a draw; a draw outside 0..99 is taken as the nearest end.
const FreeGift& FreeGiftFor(int draw);

}  // namespace rewards
