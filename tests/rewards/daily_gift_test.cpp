// The daily gift through the real screens: when it opens, what an opened box pays at once.
#include <string>

#include "engine/text.h"
#include "gifts_fixture.h"

namespace {

TEST_F(GiftsTest, AFirstStartOpensTheGiftAtOnceAndTheOpenedBoxPaysAndDatesIt) {
  prefs().setInt("FreeGift", 4);
  start(true);
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(h->runUntil([this] { return dailyGiftOpen(); }, 1.0));
  EXPECT_EQ(prefs().getInt("FreeGift", -1), 0);  // every opening restarts the free gift videos
  const int coins = prefs().getInt("Coin", 0), hints = prefs().getInt("HintRnd", 0),
            bullseyes = prefs().getInt("HintChs", 0);

  h->runFor(1.0);  // the boxes pop in
  h->tap(dailyGift()->lstBox[1]);
  ASSERT_TRUE(h->runUntil([this] { return dailyGift()->isClaimable(); }, 5));
  const int kind = dailyGift()->idDailyRwd;
  const int amount = dailyGift()->numDailyRwd;
  // Paid the moment the box opens, with the claim's date: quitting now loses nothing and would
  // not move the next gift.
  EXPECT_EQ(prefs().getInt("Coin", 0), coins + (kind == 0 ? amount : 0));
  EXPECT_EQ(prefs().getInt("HintRnd", 0), hints + (kind == 1 ? amount : 0));
  EXPECT_EQ(prefs().getInt("HintChs", 0), bullseyes + (kind == 2 ? amount : 0));
  EXPECT_EQ(prefs().getString("_timer"), "18:00:00");
  EXPECT_EQ(prefs().getInt("_date", 0), 12172026);
  ASSERT_TRUE(h->runUntil([this] { return dailyGift()->btnClaimDaily->activeInHierarchy(); }, 5));
  EXPECT_EQ(dailyGift()->lstTxtBox[1]->text(), (rewards::DailyReward{kind, amount}.label()));

  const char* key = kind == 0 ? "Coin" : kind == 1 ? "HintRnd" : "HintChs";
  const int paid = prefs().getInt(key, 0);
  h->runFor(0.3);
  h->tap(dailyGift()->btnClaimDaily);
  h->tap(dailyGift()->btnClaimDaily);  // the claim only closes: nothing more is paid
  EXPECT_EQ(prefs().getInt(key, 0), paid);
  h->runFor(0.5);
  EXPECT_FALSE(dailyGift()->view()->activeSelf());
  EXPECT_FALSE(game.ui->groupPopup->activeSelf());
}

TEST_F(GiftsTest, TheSameDayTheGiftWaitsForTheTimeCheckAfterTheCountdown) {
  prefs().setString("_timer", "17:59:30");  // claimed half a minute ago
  prefs().setInt("_date", 12172026);
  start(true);
  game.ui->dailyGiftManager->hours = 0;
  game.ui->dailyGiftManager->seconds = 60;
  ASSERT_TRUE(loaded());
  h->runFor(1.0);
  EXPECT_FALSE(dailyGiftOpen());
  EXPECT_NEAR(game.ui->dailyGiftManager->_value, 0.5f, 0.05f);

  // The countdown runs out on the frame clock, but the device's time has not moved: no gift.
  h->runFor(40);
  EXPECT_FALSE(dailyGiftOpen());
  // Once the time check finds the wait over, it opens.
  clock->advance(std::chrono::seconds(45));
  EXPECT_TRUE(h->runUntil([this] { return dailyGiftOpen(); }, 40));
}

struct DayCase {
  const char* name;
  const char* timer;
  int date;
  std::chrono::sys_seconds now;
  bool opens;
};

TEST_F(GiftsTest, ANewCalendarDayOpensTheGiftAndAClockSetBackGivesNothing) {
  using namespace std::chrono;
  const sys_days dec18 = year{2026} / 12 / 18, jan1 = year{2027} / 1 / 1;
  const DayCase cases[] = {
      {"next morning", "23:30:00", 12172026, dec18 + hours{1}, true},
      {"new year", "23:50:00", 12312026, jan1 + minutes{5}, true},
      {"clock moved back", "09:00:00", 12252026, kNow, false},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.name);
    h.reset();
    h = std::make_unique<test::Harness>();
    prefs().setString("_timer", c.timer);
    prefs().setInt("_date", c.date);
    prefs().setInt("FreeGift", 5);
    start(true, std::nullopt, c.now);
    ASSERT_TRUE(loaded());
    h->runFor(1.5);
    EXPECT_EQ(dailyGiftOpen(), c.opens);
    EXPECT_EQ(prefs().getInt("FreeGift", -1), c.opens ? 0 : 5);
    if (c.opens) {
      // Closed without a claim: nothing paid, the keys stay, so it comes again next start.
      dailyGift()->BtnCloseDailyGift();
      h->runFor(0.5);
      EXPECT_EQ(prefs().getString("_timer"), c.timer);
      EXPECT_EQ(prefs().getInt("_date", 0), c.date);
      EXPECT_FALSE(game.ui->groupPopup->activeSelf());
    }
  }
}

}  // namespace
