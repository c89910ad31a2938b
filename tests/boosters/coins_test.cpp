// Coins on the cells of coin words: which cells carry one, paying once, the flight to the
// balance, and the restore that drops revealed cells' coins without paying.
#include "boosters_fixture.h"

namespace {

using Coins = BoostersTest;

TEST_F(Coins, LaterWordThroughACellDecidesItsCoin) {
  const struct {
    Level level;
    int x, y;
    bool coin;
    const char* why;
  } cases[] = {
      {kCross, 0, 0, true, "plain SEA, then coin word SAT"},
      {kCross, 0, 1, true, "coin word SAT alone"},
      {kCross, 0, 2, false, "coin word SAT, then plain TEE"},
      {kCross, 1, 0, false, "plain SEA alone"},
      {kSeat, 0, 0, true, "coin word SEAT alone"},
      {kSeat, 1, 0, false, "coin word SEAT, then plain EAT"},
      {kSeat, 3, 0, false, "coin word SEAT, then plain TEA"},
      {kSeat, 2, 0, true, "coin word SEAT alone"},
      {kSeat, 1, 1, false, "not a coin word"},
  };
  for (Level level : {kCross, kSeat}) {
    open(level);
    for (const auto& c : cases) {
      if (c.level != level) continue;
      SCOPED_TRACE(c.why);
      EXPECT_EQ(at(c.x, c.y)->isCoin, c.coin);
      EXPECT_EQ(at(c.x, c.y)->coin->activeSelf(), c.coin);
      // One drawing order above the grid zone.
      EXPECT_EQ(at(c.x, c.y)->coin->sortingOrder().value_or(-1), *board->zone->sortingOrder() + 1);
    }
  }
}

TEST_F(Coins, DailyPuzzleHasNoCoins) {
  open(kSeat, /*daily=*/true);
  for (Cell* c : board->lstCellAnswer) EXPECT_FALSE(c->isCoin);
}

TEST_F(Coins, AnsweredCoinWordPaysEachCoinOnceAndFliesItToTheBalance) {
  open(kSeat);
  prefs().setInt("Coin", 10);
  trace("SEAT");
  // The coins are paid in the answer's own step, before a letter lands; each flies to the
  // balance as its letter lands (within about 0.5 s).
  EXPECT_EQ(coins(), 12);
  Cell* s = at(0, 0);
  EXPECT_FALSE(s->isCoin);
  EXPECT_EQ(s->coin->sortingOrder().value_or(-1), 4);  // still resting on its square
  // In flight, above the board.
  ASSERT_TRUE(h->runUntil([&] { return s->coin->sortingOrder().value_or(-1) == 7; }, 1.0));
  EXPECT_TRUE(s->coin->activeSelf());
  h->runFor(0.6);
  EXPECT_FALSE(s->coin->activeSelf());
  EXPECT_EQ(s->coin->localPosition().x, 0);
  EXPECT_EQ(s->coin->localPosition().y, 0);
  EXPECT_EQ(s->coin->sortingOrder().value_or(-1), 4);
  EXPECT_EQ(game->txtCoin->text(), "12");
  EXPECT_EQ(prefs().getInt("level_add_money", 0), 2);

  // Letters shown again by a booster and the word completing later pay nothing more.
  s->MoveCoin();
  board->CheckWordHint();
  h->runFor(1.2);
  EXPECT_EQ(coins(), 12);
}

TEST_F(Coins, RestoreDropsRevealedCellsCoinsWithoutPaying) {
  open(kSeat);
  prefs().setInt("Coin", 0);
  // S shown by a booster, then the level left and opened again.
  at(0, 0)->SetCellPlaying("S");
  board->SaveCellPlaying();
  reopen(kSeat);
  EXPECT_TRUE(at(0, 0)->isCheck());
  EXPECT_FALSE(at(0, 0)->isCoin);
  EXPECT_FALSE(at(0, 0)->coin->activeSelf());
  EXPECT_TRUE(at(2, 0)->isCoin);  // still hidden: still carries its coin
  h->runFor(1.0);
  EXPECT_EQ(coins(), 0);
}

TEST_F(Coins, ACellReusedForAnotherLevelBringsNoCoinAlong) {
  open(kSeat);
  ASSERT_TRUE(at(0, 0)->isCoin);
  open(kTwelve);  // (0, 0) of the next grid may be the same pooled cell
  for (Cell* c : board->lstCellAll) {
    EXPECT_FALSE(c->isCoin);
    EXPECT_FALSE(c->coin->activeSelf());
  }
}

}  // namespace
