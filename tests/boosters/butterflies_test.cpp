// The daily puzzle's butterfly on the board: where it lands, collection and loss, the count
// of answered words without it and its tip, and the progress bar's star marks.
#include "boosters_fixture.h"
#include "engine/image.h"
#include "engine/particles.h"

namespace {

using Butterflies = BoostersTest;

TEST(StarThresholds, FollowTheNumberOfAnswerWords) {
  const struct {
    int words, t1, t2, t3;
  } cases[] = {{12, 3, 6, 9}, {4, 0, 0, 1}, {10, 2, 4, 7}, {3, 0, 0, 0}, {2, 0, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const MapManager::StarThresholds t = MapManager::StarThresholdsFor(c.words);
    EXPECT_EQ(t.t1, c.t1);
    EXPECT_EQ(t.t2, c.t2);
    EXPECT_EQ(t.t3, c.t3);
  }
}

std::string markerLabel(const engine::View* marker) {
  return marker->getComponentInChildren<engine::Text>(true)->text();
}

TEST_F(Butterflies, TwelveWordsMarkThreeSixNineAndCollectingLightsTheStars) {
  prefs().setInt("DailyButerCollect", 2);
  open(kTwelve, /*daily=*/true);
  board->SetProgressStart();
  ASSERT_EQ(board->lstStar.size(), 3u);
  EXPECT_EQ(markerLabel(board->lstStar[0]), "3");
  EXPECT_EQ(markerLabel(board->lstStar[1]), "6");
  EXPECT_EQ(markerLabel(board->lstStar[2]), "9");
  const float unit = board->distance / 12;
  EXPECT_FLOAT_EQ(board->lstStar[2]->localPosition().x, board->startPoint + 9 * unit);
  EXPECT_FLOAT_EQ(board->objPosMoveButter->localPosition().x, board->startPoint + 2 * unit);
  EXPECT_EQ(board->txtCount->text(), "2");
  for (engine::View* lit : board->lstStarCollect) EXPECT_FALSE(lit->activeSelf());

  board->SetRandomButterfly();
  h->runFor(0.6);
  ASSERT_TRUE(at(0, 0)->isButterfly);  // the first hidden cell of the first open word
  traceAndSettle("AB");
  h->runFor(1.0);  // the butterfly's flight to the bar and the fill
  EXPECT_EQ(board->butterflyCollect, 3);
  EXPECT_EQ(prefs().getInt("DailyButerCollect", 0), 3);
  EXPECT_EQ(board->txtCount->text(), "3");
  EXPECT_TRUE(board->lstStarCollect[0]->activeSelf());
  EXPECT_FALSE(board->lstStarCollect[1]->activeSelf());
  EXPECT_TRUE(board->starEff->isAlive());  // the burst for the new star
  EXPECT_NEAR(board->progress->fillAmount, 3.0f / 12, 1e-4);
  EXPECT_TRUE(at(0, 1)->isButterfly);  // the next one landed on the next open word

  board->RestorePlay().RestoreButterflies(8);
  traceAndSettle("AC");
  h->runFor(1.0);
  EXPECT_EQ(board->butterflyCollect, 9);
  for (engine::View* lit : board->lstStarCollect) EXPECT_TRUE(lit->activeSelf());
}

TEST_F(Butterflies, FourWordsLightTwoStarsAtOnceAndTheThirdWithTheFirstButterfly) {
  prefs().setInt("DailyButerCollect", 0);
  open(kCross, /*daily=*/true);
  board->SetProgressStart();
  EXPECT_EQ(markerLabel(board->lstStar[0]), "0");
  EXPECT_EQ(markerLabel(board->lstStar[2]), "1");
  EXPECT_TRUE(board->lstStarCollect[0]->activeSelf());
  EXPECT_TRUE(board->lstStarCollect[1]->activeSelf());
  EXPECT_FALSE(board->lstStarCollect[2]->activeSelf());
  board->SetRandomButterfly();
  h->runFor(0.6);
  traceAndSettle("SEA");
  h->runFor(1.0);
  EXPECT_EQ(board->butterflyCollect, 1);
  EXPECT_TRUE(board->lstStarCollect[2]->activeSelf());
}

TEST_F(Butterflies, ThreeWordsInARowWithoutTheButterflyShowTheTipAndAFourthAgain) {
  open(kTwelve, /*daily=*/true);
  board->SetRandomButterfly();
  h->runFor(0.6);
  for (const char* w : {"AC", "AD"}) traceAndSettle(w);
  EXPECT_EQ(tutorial.tips, 0);
  traceAndSettle("AE");
  EXPECT_EQ(tutorial.tips, 1);
  traceAndSettle("BA");
  EXPECT_EQ(tutorial.tips, 2);
  EXPECT_EQ(board->demWordNoButter, 4);
  traceAndSettle("AB");  // the word holding the butterfly
  EXPECT_EQ(board->demWordNoButter, 0);
  EXPECT_EQ(tutorial.tips, 2);
}

TEST_F(Butterflies, HintOnTheButterflyLosesItUnlessItCompletesTheWord) {
  open(kTwelve, /*daily=*/true);
  board->SetRandomButterfly();
  h->runFor(0.6);
  ASSERT_TRUE(at(0, 0)->isButterfly);
  prefs().setInt("HintRnd", 2);
  ui->BtnHintRandomOnClick();  // the daily hint takes the butterfly's cell
  EXPECT_TRUE(at(0, 0)->isCheck());
  h->runFor(0.45);
  EXPECT_FALSE(at(0, 0)->isButterfly);
  EXPECT_FALSE(at(0, 0)->butterflyIn->activeSelf());
  EXPECT_EQ(board->butterflyCollect, 0);
  h->runFor(0.55);
  EXPECT_TRUE(at(1, 0)->isButterfly);  // next hidden cell of the same word

  h->runFor(0.2);  // the completion check released the lock
  ui->BtnHintRandomOnClick();
  h->runFor(0.45);
  EXPECT_TRUE(word("AB").isCheck);
  EXPECT_EQ(board->butterflyCollect, 1);
  EXPECT_EQ(prefs().getInt("DailyButerCollect", 0), 1);
  EXPECT_EQ(prefs().getInt("daily_booster_hint", 0), 2);
  EXPECT_EQ(prefs().getInt("level_booster_hint", 0), 0);
}

TEST_F(Butterflies, FocusShadesTheGridButTheFirstOpenWord) {
  open(kSeat);
  board->SetFocusWord();
  h->runFor(0.35);
  EXPECT_FALSE(at(0, 0)->imgShadow->view()->activeSelf());  // SEAT is the first open word
  EXPECT_NEAR(at(1, 1)->imgShadow->color.a, 0.5f, 1e-4);
  board->SetUnFocusWord();
  h->runFor(0.35);
  EXPECT_FALSE(at(1, 1)->imgShadow->view()->activeSelf());

  open(kCross);  // SEA, a plain word, comes first: the coin focus keeps it shaded
  board->SetFocusWordCoin();
  h->runFor(0.35);
  EXPECT_TRUE(at(1, 0)->imgShadow->view()->activeSelf());
}

}  // namespace
