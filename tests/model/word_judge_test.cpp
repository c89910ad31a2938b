// Judging a traced word on the model alone: the tutorials' gate and every outcome, from plain
// answers, bonus words and a small word list; no views, no frames.
#include "board/model/word_judge.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using model::Gate;
using model::Verdict;

InfoWord answer(std::string word, bool found = false) {
  InfoWord w;
  w.direct.assign(1, 'H');  // not from a literal: GCC 12 warns falsely on that copy at -O2
  w.word = std::move(word);
  w.isCheck = found;
  return w;
}

bool inWordList(std::string_view word) {
  static const std::set<std::string, std::less<>> words = {"SEA", "SEAT", "EAT", "TEA",
                                                           "ATE", "TEAS", "AT",  "EATS"};
  return words.count(word) > 0;
}

TEST(WordJudge, EachTracedWordComesOutAsItsOutcome) {
  const std::vector<InfoWord> answers = {answer("SEAT"), answer("EAT", true), answer("TEAS")};
  const std::vector<std::string> bonus = {"ATE"};
  struct Case {
    const char* word;
    int levelShow;
    bool daily;
    Verdict verdict;
    int index;
  };
  const Case cases[] = {
      {"SEAT", 12, false, Verdict::NewAnswer, 0},
      {"TEAS", 3, false, Verdict::NewAnswer, 2},
      {"EAT", 12, false, Verdict::FoundBefore, 1},
      {"ATE", 12, false, Verdict::BonusAgain, -1},
      {"TEA", 12, false, Verdict::NewBonus, -1},
      {"TEA", 9, false, Verdict::NewBonus, -1},  // the first level with bonus words
      {"TEA", 8, false, Verdict::NotAWord, -1},  // a real word is no bonus word below level 9
      {"TEA", 1, true, Verdict::NewBonus, -1},   // the daily puzzle always counts them
      {"AT", 12, false, Verdict::TooShort, -1},  // real, shorter than every answer
      {"AT", 3, false, Verdict::TooShort, -1},
      {"TSAE", 12, false, Verdict::NotAWord, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " on level " + std::to_string(c.levelShow));
    const model::WordRules rules{3, c.levelShow, c.daily};
    const model::Judgement j = model::JudgeWord(c.word, answers, bonus, rules, inWordList);
    EXPECT_EQ(j.verdict, c.verdict);
    EXPECT_EQ(j.answer, c.index);
  }
}

TEST(WordJudge, ALevelWithoutAnswersHasNothingToFindAndNoWordListMeansNoRealWords) {
  EXPECT_EQ(model::JudgeWord("SEA", {}, {}, {3, 12, false}, inWordList).verdict,
            Verdict::NoAnswers);
  EXPECT_EQ(model::JudgeWord("TEA", {answer("SEA")}, {}, {3, 12, false}, {}).verdict,
            Verdict::NotAWord);
}

TEST(WordJudge, TheTutorialsGateTakesOnlyTheWordTheirStepAsksFor) {
  struct Case {
    const char* name;
    const char* word;
    model::GateRules rules;
    Gate gate;
  };
  const Case cases[] = {
      {"a single letter", "N", {0}, Gate::Ignore},
      {"a single letter later on", "N", {2}, Gate::Ignore},
      {"the first step's word", "NEW", {0}, Gate::Tutorial},
      {"the second step's word at the first", "WE", {0}, Gate::Refuse},
      {"the second step's word", "WE", {1}, Gate::Tutorial},
      {"another word at the second step", "NEW", {1}, Gate::Refuse},
      {"any word after the tutorial", "NEW", {2}, Gate::Judge},
      {"the daily's first answer in its tutorial",
       "SEAT",
       {2, true, false, "SEAT"},
       Gate::Tutorial},
      {"another word in the daily's tutorial", "EAT", {2, true, false, "SEAT"}, Gate::Refuse},
      {"the daily after its tutorial", "EAT", {0, true, true, "SEAT"}, Gate::Judge},
      {"a single letter in the daily", "S", {2, true, false, "SEAT"}, Gate::Ignore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(model::GateTracedWord(c.word, c.rules), c.gate);
  }
}

}  // namespace
