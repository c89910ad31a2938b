#include <set>

#include "board/map_manager.h"
#include "complete_fixture.h"
#include "engine/image.h"
#include "engine/time.h"

TEST(CompleteRules, GiftBoxTableAndClipChoice) {
  struct Case {
    int shown;
    const char* text;
  } rewards[] = {
      {20, "+2 Bullseye"}, {48, "+1 Rocket"}, {19, "+25 Coin"}, {21, "+25 Coin"}, {1, "+25 Coin"}};
  for (const Case& c : rewards)
    EXPECT_STREQ(UICompleteScreen::RewardText(UICompleteScreen::RewardFor(c.shown)), c.text)
        << c.shown;

  EXPECT_STREQ(UICompleteScreen::ClipFor(true, false), "Result_Normal");
  EXPECT_STREQ(UICompleteScreen::ClipFor(true, true), "Result_Open_GiftBox");
  EXPECT_STREQ(UICompleteScreen::ClipFor(false, true), "Result_Replay");
  EXPECT_STREQ(UICompleteScreen::ClipFor(false, false), "Result_Replay");
}

// A level in the middle of a member on a first-time pass: the texts, the progress from k to
// k + 1, the brilliance counted up one tick at a time, the next level's number, and a clip
// that runs to its end (no bonus words, so it is never paused).
TEST_F(CompleteTest, MiddleLevelFirstPassCountsUpAndFillsTheBar) {
  prefs().setInt("MaxLevel", 3);
  prefs().setInt("Brilliance", 40);
  ui->isClickNext = true;
  show({.group = 0, .member = 1, .level = 1, .shown = 2, .brilliance = 5});

  EXPECT_FALSE(ui->isClickNext);
  EXPECT_EQ(clip().currentState(), "Result_Normal");
  EXPECT_EQ(textOf(screen().txtLevelComplete), "LEVEL 2 COMPLETE");
  EXPECT_EQ(textOf(screen().txtLevelNext), "LEVEL 2");
  EXPECT_EQ(textOf(screen().txtBrilliance), "35");
  EXPECT_EQ(textOf(screen().txtProgress), "Dawn 1/3");
  EXPECT_NEAR(screen().progress->fillAmount, 1.0f / 3, 1e-5);
  EXPECT_FALSE(screen().bonusWords->activeSelf());
  EXPECT_EQ(screen().bg->picture, "bg/dawn");
  EXPECT_EQ(screen().lstObj[UICompleteScreen::kGiftBox]->parent(), screen().groupProgress);
  EXPECT_EQ(screen().btnNext->child(1)->getComponent<engine::Image>()->color.a, 0.0f);

  std::set<std::string> shownBrilliance;
  bool paused = false;
  ASSERT_TRUE(h->runUntil(
      [&] {
        shownBrilliance.insert(textOf(screen().txtBrilliance));
        paused |= clip().speed == 0;
        return !clip().isPlaying();
      },
      6.0));
  EXPECT_FALSE(paused);
  EXPECT_EQ(shownBrilliance, (std::set<std::string>{"35", "36", "37", "38", "39", "40"}));
  EXPECT_EQ(textOf(screen().txtProgress), "Dawn 2/3");
  h->runFor(0.5);
  EXPECT_NEAR(screen().progress->fillAmount, 2.0f / 3, 1e-4);
  EXPECT_EQ(textOf(screen().txtLevelNext), "LEVEL 3");
  EXPECT_TRUE(screen().btnNext->activeInHierarchy());
  EXPECT_FALSE(screen().btnCollect->activeInHierarchy());
  EXPECT_EQ(coins(), 0);
}

// Three bonus words, paid by the board with the level's outcome: the clip waits at BonusWord,
// each arriving coin counts one into the balance label, the widget's counter goes 2, 1, 0, then
// the widget slides out and the clip goes on. The screen pays nothing more.
TEST_F(CompleteTest, BonusWordsCountOneCoinPerArrivalIntoTheLabelWhileTheClipWaits) {
  prefs().setInt("MaxLevel", 3);
  prefs().setInt("Coin", 3);
  show({.level = 1, .shown = 2, .bonus = {"TEN", "NET", "WEN"}});
  EXPECT_TRUE(screen().bonusWords->activeSelf());
  EXPECT_EQ(textOf(screen().txtBonusWords), "3");
  EXPECT_FLOAT_EQ(screen().bonusWords->localPosition().x, screen().posLeftIn->localPosition().x);

  ASSERT_TRUE(h->runUntil([&] { return clip().speed == 0; }, 3.0));
  std::vector<std::string> counts{textOf(screen().txtBonusWords)};
  std::vector<std::string> labels{textOf(ui->txtCoin)};
  ASSERT_TRUE(h->runUntil(
      [&] {
        if (counts.back() != textOf(screen().txtBonusWords))
          counts.push_back(textOf(screen().txtBonusWords));
        if (labels.back() != textOf(ui->txtCoin)) labels.push_back(textOf(ui->txtCoin));
        return clip().speed > 0;
      },
      3.0));
  EXPECT_EQ(counts.front(), "2");  // the first coin leaves at once
  EXPECT_EQ(counts.back(), "0");
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_FLOAT_EQ(screen().bonusWords->localPosition().x, screen().posLeftOut->localPosition().x);
  ASSERT_TRUE(h->runUntil([&] { return !clip().isPlaying(); }, 3.0));
  EXPECT_EQ(coins(), 3);
}

// Replaying a member's last level: the replay clip, no widget, no gift box opening, no pay.
TEST_F(CompleteTest, ReplayOfAMemberEndOpensNothingAndPaysNothing) {
  prefs().setInt("MaxLevel", 6);
  show({.level = 2, .shown = 3, .replay = true, .bonus = {"TEN"}});
  EXPECT_EQ(clip().currentState(), "Result_Replay");
  EXPECT_FALSE(screen().bonusWords->activeSelf());
  ASSERT_TRUE(h->runUntil([&] { return !clip().isPlaying(); }, 6.0));
  EXPECT_EQ(screen().lstObj[UICompleteScreen::kGiftBox]->parent(), screen().groupProgress);
  EXPECT_FALSE(screen().btnCollect->activeInHierarchy());
  EXPECT_TRUE(screen().btnNext->activeInHierarchy());
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(screen().anim->currentState(), "GiftBoxNormal");
}

// A level that was not a replay at opening, but the level after it was already reached
// ("MaxLevel" is not n + 1): counted as a replay too.
TEST_F(CompleteTest, FirstPassNeedsMaxLevelJustAfterTheLevel) {
  prefs().setInt("MaxLevel", 40);
  show({.level = 1, .shown = 2, .bonus = {"TEN"}});
  EXPECT_EQ(clip().currentState(), "Result_Replay");
}

TEST_F(CompleteTest, OffCompleteHidesTheRootAfterAThirdOfASecond) {
  prefs().setInt("MaxLevel", 3);
  show({.level = 1, .shown = 2});
  screen().OffComplete();
  h->runFor(0.25);
  EXPECT_TRUE(complete.root->activeSelf());
  h->runFor(0.1);
  EXPECT_FALSE(complete.root->activeSelf());
}

// Leaving the screen while bonus coins are still in the air stops their flights; the label shows
// the whole balance at once, and nothing is paid twice.
TEST_F(CompleteTest, HidingDuringBonusCoinsShowsTheWholeBalance) {
  prefs().setInt("MaxLevel", 3);
  prefs().setInt("Coin", 3);
  show({.level = 1, .shown = 2, .bonus = {"TEN", "NET", "WEN"}});
  ASSERT_TRUE(h->runUntil([&] { return clip().speed == 0; }, 3.0));
  h->runFrames(3);
  EXPECT_NE(textOf(ui->txtCoin), "3");
  complete.root->setActive(false);
  h->runFrames(1);
  EXPECT_EQ(textOf(ui->txtCoin), "3");
  h->runFor(1.0);
  EXPECT_EQ(coins(), 3);
}

// The settings button slides in near the clip's end, unless the player has already left with
// Next: then the next level would open with the button parked over its back button.
TEST_F(CompleteTest, SettingsButtonStaysOutWhenNextCameBeforeTheClipShowsIt) {
  const float outX = ui->posOutLeft->localPosition().x;
  prefs().setInt("MaxLevel", 3);
  show({.group = 0, .member = 1, .level = 1, .shown = 2});
  ASSERT_TRUE(h->runUntil([&] { return !clip().isPlaying(); }, 6.0));
  h->runFor(0.6);
  EXPECT_NEAR(ui->btnSetting->localPosition().x, outX + 138, 0.5f);  // slid in

  ui->btnSetting->setLocalPosition(outX, ui->btnSetting->localPosition().y);
  complete.root->setActive(false);
  h->runFrames(1);
  show({.group = 0, .member = 1, .level = 1, .shown = 2});
  ASSERT_TRUE(clip().isPlaying());
  ASSERT_TRUE(h->runUntil(
      [&] { return screen().btnNext->activeInHierarchy() && screen().btnNext->scale().x > 0.9f; },
      6.0));
  ui->isClickNext = true;  // Next pressed as soon as it popped in
  ASSERT_TRUE(h->runUntil([&] { return !clip().isPlaying(); }, 6.0));
  h->runFor(0.6);
  EXPECT_NEAR(ui->btnSetting->localPosition().x, outX, 0.5f);
}
