// The level in play on the model alone: each traced word decided, then applied as the one store
// step that records it, and what the play holds after it. No views, no frames.
//
// The grid (4 x 3, squares numbered row by row): SEAT across the top, EAT down from its E, TEA
// down from its T and TEA across the foot of EAT:
//   S E A T      0  1  2  3
//   . A . E      4  5  6  7
//   . T E A      8  9 10 11
#include "board/model/play.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using model::Verdict;

InfoWord entry(int x, int y, char direct, const char* word) {
  InfoWord w;
  w.x = x;
  w.y = y;
  w.direct.assign(1, direct);
  w.word = word;
  return w;
}

std::vector<InfoWord> seatAnswers() {
  return {entry(0, 0, 'H', "SEAT"), entry(1, 0, 'V', "EAT"), entry(3, 0, 'V', "TEA"),
          entry(1, 2, 'H', "TEA")};
}

bool knownWord(std::string_view word) {
  static const std::set<std::string, std::less<>> words = {"SEAT", "EAT", "TEA", "ATE",
                                                           "SAT",  "AT",  "TEAS"};
  return words.count(word) > 0;
}

// A step as one line: "+Brilliance 1", "MapPlaying << SEAT," in order.
std::string describe(const model::StoreStep& step) {
  std::string out;
  for (const model::StoreWrite& w : step.writes) {
    if (!out.empty()) out += "; ";
    if (w.kind == model::StoreWrite::Kind::Append)
      out += w.key + " << " + w.text;
    else
      out += "+" + w.key + " " + std::to_string(w.amount);
  }
  return out;
}

TEST(Play, EachTracedWordIsDecidedThenAppliedAsTheOneStepThatRecordsIt) {
  model::Play play;
  play.Open({0, 1, 0, 12, false});
  play.Lay(4, 3);
  play.Start(seatAnswers(), false);
  play.SetShown(10, true);  // a booster showed the E and A of TEA at the foot
  play.SetShown(11, true);
  struct Case {
    const char* word;
    Verdict verdict;
    const char* step;
    int unfound;
    size_t bonusWords;
  };
  const Case cases[] = {
      {"SEAT", Verdict::NewAnswer, "MapPlaying << SEAT,; +Brilliance 1", 3, 0},
      {"SEAT", Verdict::FoundBefore, "", 3, 0},
      {"SAT", Verdict::NewBonus, "", 3, 1},
      {"SAT", Verdict::BonusAgain, "", 3, 1},
      {"AT", Verdict::TooShort, "", 3, 1},
      {"TSAE", Verdict::NotAWord, "", 3, 1},
      // EAT's T is the foot's first letter: the foot's TEA shows whole and is found with it.
      {"EAT", Verdict::NewAnswer, "MapPlaying << EAT,TEA,; +Brilliance 1", 1, 1},
      {"TEA", Verdict::NewAnswer, "MapPlaying << TEA,; +Brilliance 1", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const model::Outcome outcome = play.Judge(c.word, knownWord);
    EXPECT_EQ(outcome.verdict, c.verdict);
    const model::Applied applied = play.Apply(outcome, "MapPlaying");
    EXPECT_EQ(describe(applied.step), c.step);
    EXPECT_EQ(applied.unfound, c.unfound);
    EXPECT_EQ(play.Unfound(), c.unfound);
    EXPECT_EQ(play.bonusWords().size(), c.bonusWords);
  }
  EXPECT_EQ(play.answersFound(), 3);  // EAT's companion came free
  EXPECT_EQ(play.brilliance(), 3);
}

TEST(Play, FromTheFourthAnswerOnEachPaysThreeAndTheDailyPaysNone) {
  std::vector<InfoWord> five = seatAnswers();
  five.push_back(entry(0, 0, 'V', "SAT"));
  for (const bool daily : {false, true}) {
    SCOPED_TRACE(daily ? "daily" : "level");
    model::Play play;
    play.Open({0, 1, 0, 12, daily});
    play.Start(five, daily);
    std::vector<int> paid;
    for (const char* word : {"SEAT", "EAT", "TEA", "SAT"}) {
      const model::Outcome outcome = play.Judge(word, knownWord);
      paid.push_back(outcome.brilliance);
      play.Apply(outcome, daily ? "MapDailyPlaying" : "MapPlaying");
    }
    EXPECT_EQ(paid, daily ? std::vector<int>({0, 0, 0, 0}) : std::vector<int>({1, 1, 1, 3}));
    EXPECT_EQ(play.brilliance(), daily ? 0 : 6);
  }
}

TEST(Play, ABonusWordCountsFromLevelNineAndInTheDailyAndBelowItLandsNowhere) {
  struct Case {
    int levelShow;
    bool daily;
    Verdict verdict;
    size_t bonusWords;  // after the word was applied
  };
  const Case cases[] = {
      {1, false, Verdict::NotAWord, 0},
      {8, false, Verdict::NotAWord, 0},
      {9, false, Verdict::NewBonus, 1},
      {1, true, Verdict::NewBonus, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelShow) + (c.daily ? " daily" : ""));
    model::Play play;
    play.Open({0, 1, 0, c.levelShow, c.daily});
    play.Start(seatAnswers(), c.daily);
    const model::Outcome outcome = play.Judge("SAT", knownWord);
    EXPECT_EQ(outcome.verdict, c.verdict);
    const model::Applied applied = play.Apply(outcome, "MapPlaying");
    EXPECT_TRUE(applied.step.writes.empty());
    EXPECT_EQ(play.bonusWords().size(), c.bonusWords);
    EXPECT_EQ(play.Unfound(), 4);
  }
}

TEST(Play, ABonusWordFoundOnceTheLevelsOutcomePaidTheOthersPaysItsCoinInItsOwnStep) {
  model::Play play;
  play.Open({0, 1, 0, 12, false});
  play.Start(seatAnswers(), false);
  EXPECT_EQ(play.Judge("SAT", knownWord).bonusCoins, 0);  // the outcome pays it with the others
  play.SettleOutcome(true);
  const model::Outcome outcome = play.Judge("SAT", knownWord);
  EXPECT_EQ(outcome.bonusCoins, 1);
  EXPECT_EQ(describe(play.Apply(outcome, "MapPlaying").step), "+Coin 1");
  EXPECT_EQ(play.bonusWords(), std::vector<std::string>({"SAT"}));
}

TEST(Play, ALevelWithoutAnswersHasNothingToFindAndStoresNothing) {
  model::Play play;
  play.Start({}, false);
  const model::Outcome outcome = play.Judge("SEAT", knownWord);
  EXPECT_EQ(outcome.verdict, Verdict::NoAnswers);
  EXPECT_TRUE(play.Apply(outcome, "MapPlaying").step.writes.empty());
  EXPECT_EQ(play.minLetters(), 0);
  EXPECT_EQ(play.FirstOpen(), -1);
}

TEST(Play, StoredFoundWordsComeBackOnTheirFirstAnswerAndUnknownOnesAreSkipped) {
  model::Play play;
  play.Start(seatAnswers(), false);
  EXPECT_EQ(play.RestoreFound("TEA"), 2);  // the text of two answers: the first of them
  EXPECT_EQ(play.RestoreFound("TEA"), 2);  // and again the first: it does not move on
  EXPECT_EQ(play.RestoreFound("SEAS"), -1);
  EXPECT_EQ(play.Unfound(), 3);
  EXPECT_EQ(play.answersFound(), 0);  // restored answers were not traced on this visit
  EXPECT_EQ(play.minLetters(), 3);
}

TEST(Play, TheDailyButterflyMovesOnToTheNextOpenAnswerOnceItsAnswerIsFound) {
  model::Play play;
  play.Lay(4, 3);
  play.Start(seatAnswers(), true);
  EXPECT_EQ(model::ButterflySquare(play.grid()), 0);  // SEAT's S
  play.Apply(play.Judge("SEAT", knownWord), "MapDailyPlaying");
  for (int s : play.grid().squaresOf(play.answers()[0])) play.SetShown(s, true);
  EXPECT_EQ(model::ButterflySquare(play.grid()), 5);  // EAT's first hidden letter, below the E
  EXPECT_EQ(play.FirstOpen(), 1);
}

TEST(Play, ASolvedLevelsFirstPassPaysItsBonusWordsAndAtAMembersEndItsGiftBox) {
  struct Case {
    int levelShow;
    bool firstPass, memberEnded;
    const char* step;
  };
  const Case cases[] = {
      {12, true, false, "+Coin 2"},           {12, false, true, ""},  // a replay pays nothing
      {12, true, true, "+Coin 2; +Coin 25"},  {20, true, true, "+Coin 2; +HintChs 2"},
      {48, true, true, "+Coin 2; +Rocket 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelShow));
    model::Play play;
    play.Open({0, 1, 0, c.levelShow, false});
    play.Start(seatAnswers(), false);
    play.RestoreBonusWords({"SAT", "ATE"});
    EXPECT_EQ(describe(play.LevelEndPay(c.firstPass, c.memberEnded)), c.step);
  }
}

}  // namespace
