/*
 * Sorts a traced word by two separate decisions, GateTracedWord before judging and JudgeWord for
 * the verdict. In both, the first test that matches wins, so their order is part of the rules.
 */
#include "board/model/word_judge.h"

#include <algorithm>

namespace model {

Gate GateTracedWord(std::string_view word, const GateRules& rules) {
  if (word.size() < 2) return Gate::Ignore;
  // The daily branch returns in every case, so tutorialStep has no say in the daily puzzle.
  if (rules.daily) {
    if (rules.dailyTutorialDone) return Gate::Judge;
    return !rules.firstAnswer.empty() && word == rules.firstAnswer ? Gate::Tutorial : Gate::Refuse;
  }
  if (rules.tutorialStep != 0 && rules.tutorialStep != 1) return Gate::Judge;
  const std::string_view expected = rules.tutorialStep == 0 ? "NEW" : "WE";
  return word == expected ? Gate::Tutorial : Gate::Refuse;
}

bool BonusWordsCount(int levelShow, bool daily) { return levelShow > 8 || daily; }

Judgement JudgeWord(std::string_view word, const std::vector<InfoWord>& answers,
                    const std::vector<std::string>& bonusWords, const WordRules& rules,
                    const std::function<bool(std::string_view)>& isWord) {
  if (answers.empty()) return {Verdict::NoAnswers};
  for (size_t i = 0; i < answers.size(); ++i) {
    if (answers[i].word != word) continue;
    return {answers[i].isCheck ? Verdict::FoundBefore : Verdict::NewAnswer, static_cast<int>(i)};
  }
  if (std::find(bonusWords.begin(), bonusWords.end(), word) != bonusWords.end())
    return {Verdict::BonusAgain};
  // An empty `isWord` makes no word real instead of being called. With minLetters 3, a real
  // two-letter word is TooShort on any level; a real four-letter one is NotAWord at shown level 8
  // and NewBonus at 9.
  const bool real = isWord && isWord(word);
  if (real && static_cast<int>(word.size()) < rules.minLetters) return {Verdict::TooShort};
  if (real && BonusWordsCount(rules.levelShow, rules.daily)) return {Verdict::NewBonus};
  return {Verdict::NotAWord};
}

}  // namespace model
