// The bot takes the gifts on its way: the free gift once, the daily gift when it appears.
#include "gifts_fixture.h"

namespace {

TEST_F(GiftsTest, TheBotClaimsTheDailyGiftAndOneFreeGiftAndSaysSo) {
  pointAt(0, 1, 1, 2);
  Autoplay::Options bot;
  bot.levels = 3;
  bot.quitWhenDone = false;
  start(true, bot);
  ASSERT_TRUE(h->runUntil([this] { return game.autoplay->finished(); }, 300));
  EXPECT_EQ(game.autoplay->exitCode(), 0) << game.autoplay->resultLine();
  EXPECT_TRUE(game.autoplay->resultLine().ends_with(", gifts free 1 daily 1"))
      << game.autoplay->resultLine();
  EXPECT_EQ(prefs().getInt("FreeGift", 0), 1);
  EXPECT_EQ(prefs().getInt("_date", 0), 12172026);
}

}  // namespace
