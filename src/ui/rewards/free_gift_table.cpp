/*
 * Turns a draw into a gift by walking rows sorted by their last draw, so the distance from the
 * previous row is a gift's chance in a hundred.
 */
#include "ui/rewards/free_gift_table.h"

#include <algorithm>
#include <array>

namespace rewards {
namespace {

struct Row {
  int lastDraw;  // the row covers the draws after the previous row's up to this one
  FreeGift gift;
};

// `lastDraw` must rise from row to row and end at kFreeGiftDraws - 1. The first row takes the 21
// draws from 0 to 20; the hint row takes 96 and 97.
constexpr std::array<Row, 12> kRows{{
    {20, {"+15 Coin", "coin", FreeGiftKind::Coin, 3}},
    {45, {"+20 Coin", "coin", FreeGiftKind::Coin, 4}},
    {70, {"+30 Coin", "coin", FreeGiftKind::Coin, 6}},
    {86, {"+40 Coin", "coin", FreeGiftKind::Coin, 8}},
    {89, {"+50 Coin", "coin", FreeGiftKind::Coin, 10}},
    {92, {"+75 Coin", "coin", FreeGiftKind::Coin, 15}},
    {93, {"+100 Coin", "coin", FreeGiftKind::Coin, 20}},
    {94, {"+200 Coin", "coin", FreeGiftKind::Coin, 40}},
    {95, {"+300 Coin", "coin", FreeGiftKind::Coin, 60}},
    {97, {"+1 Hint", "hint", FreeGiftKind::Hint, 0}},
    {98, {"+1 Rocket", "rocket", FreeGiftKind::Rocket, 0}},
    {99, {"+1 Bullseye", "bullseye", FreeGiftKind::Bullseye, 0}},
}};

}  // namespace

// 3 per flight pays 15, the number in that row's text, so the two must change together.
int FreeGift::coins() const { return coinPerFlight * kFreeGiftFlights; }

const FreeGift& FreeGiftFor(int draw) {
  draw = std::clamp(draw, 0, kFreeGiftDraws - 1);
  for (const Row& row : kRows)
    if (draw <= row.lastDraw) return row.gift;
  return kRows.back().gift;
}

}  // namespace rewards
