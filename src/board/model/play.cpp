/*
 * Keeps the state of the level in play and handles a traced word in two steps: Judge reads the
 * state and builds an Outcome, then Apply updates the found flags and counts and returns the store
 * writes. An outcome holds only for the state it was judged on, so apply it before judging the
 * next word. Start clears the visit's state but not the shown squares, which belong to Lay and
 * SetShown.
 */
#include "board/model/play.h"

#include <algorithm>

#include "board/model/economy.h"

namespace model {

void Play::Start(std::vector<InfoWord> answers, bool daily) {
  grid_.answers = std::move(answers);
  // Found flags that come in with the answers are dropped, so earlier finds have to be restored
  // after Start.
  for (InfoWord& w : grid_.answers) w.isCheck = false;
  bonusWords_.clear();
  pointer_.daily = daily;
  answersFound_ = brilliance_ = 0;
  outcomeStored_ = paysBonusWords_ = false;
}

void Play::SettleOutcome(bool paysBonusWords) {
  outcomeStored_ = true;
  paysBonusWords_ = paysBonusWords;
}

int Play::minLetters() const {
  // Seeded with the first word's length, since a start at 0 would keep the minimum at 0.
  int shortest = grid_.answers.empty() ? 0 : static_cast<int>(grid_.answers.front().word.size());
  for (const InfoWord& w : grid_.answers)
    shortest = std::min(shortest, static_cast<int>(w.word.size()));
  return shortest;
}

// `lastUnfound` is left untouched when every answer is found, so the caller's initial value, -1 in
// Applied, survives.
int Play::Unfound(int* lastUnfound) const {
  int n = 0;
  for (size_t i = 0; i < grid_.answers.size(); ++i) {
    if (grid_.answers[i].isCheck) continue;
    ++n;
    if (lastUnfound) *lastUnfound = static_cast<int>(i);
  }
  return n;
}

int Play::FirstOpen() const {
  for (size_t i = 0; i < grid_.answers.size(); ++i)
    if (!grid_.answers[i].isCheck) return static_cast<int>(i);
  return -1;
}

Outcome Play::Judge(std::string_view word,
                    const std::function<bool(std::string_view)>& isWord) const {
  const Judgement judged =
      JudgeWord(word, grid_.answers, bonusWords_,
                WordRules{minLetters(), pointer_.levelShow, pointer_.daily}, isWord);
  Outcome out;
  out.verdict = judged.verdict;
  out.word = std::string(word);
  out.answer = judged.answer;
  if (judged.verdict == Verdict::NewAnswer) {
    out.completes = CompletedBy(grid_, judged.answer);
    // Apply has not counted this answer yet, hence the + 1: with 3 found before, this is the
    // fourth and earns 3.
    out.brilliance = AnswerBrilliance(answersFound_ + 1, pointer_.daily);
  }
  // Until the outcome has paid the bonus words, a new one earns nothing here, because LevelEndPay
  // counts it in bonusWords_; paying in both places would pay it twice.
  if (judged.verdict == Verdict::NewBonus && outcomeStored_ && paysBonusWords_) out.bonusCoins = 1;
  return out;
}

Applied Play::Apply(const Outcome& outcome, std::string_view foundKey) {
  Applied out;
  if (outcome.verdict == Verdict::NewAnswer && outcome.answer >= 0 &&
      static_cast<size_t>(outcome.answer) < grid_.answers.size()) {
    // Counts the traced answer alone; those it completes are marked found below but do not bring
    // the higher brilliance nearer.
    ++answersFound_;
    brilliance_ += outcome.brilliance;
    std::string found;
    auto find = [&](int i) {
      grid_.answers[static_cast<size_t>(i)].isCheck = true;
      // Each word ends in a comma, so appends can follow one another: "CAT" completing "TEA" adds
      // "CAT,TEA,".
      found += grid_.answers[static_cast<size_t>(i)].word + ",";
    };
    find(outcome.answer);
    for (int i : outcome.completes) find(i);
    out.step.writes.push_back({StoreWrite::Kind::Append, std::string(foundKey), found, 0});
    if (outcome.brilliance > 0)
      out.step.writes.push_back({StoreWrite::Kind::Add, "Brilliance", {}, outcome.brilliance});
  } else if (outcome.verdict == Verdict::NewBonus) {
    bonusWords_.push_back(outcome.word);
    if (outcome.bonusCoins > 0)
      out.step.writes.push_back({StoreWrite::Kind::Add, "Coin", {}, outcome.bonusCoins});
  }
  out.unfound = Unfound(&out.lastUnfound);
  return out;
}

// Only builds the writes, so each call yields the full pay again. With 4 bonus words at the end of
// a member on shown level 20, the step adds 4 to "Coin" and 2 to "HintChs".
StoreStep Play::LevelEndPay(bool firstPass, bool memberEnded) const {
  StoreStep step;
  if (!firstPass) return step;
  step.writes.push_back(
      {StoreWrite::Kind::Add, "Coin", {}, static_cast<int32_t>(bonusWords_.size())});
  if (memberEnded) {
    const MemberGift gift = MemberEndGift(pointer_.levelShow);
    step.writes.push_back({StoreWrite::Kind::Add, std::string(gift.key), {}, gift.amount});
  }
  return step;
}

void Play::Lay(int columns, int rows) {
  grid_.columns = std::max(columns, 0);
  grid_.rows = std::max(rows, 0);
  grid_.shown.assign(static_cast<size_t>(grid_.columns * grid_.rows), false);
}

void Play::SetShown(int square, bool shown) {
  if (square >= 0 && static_cast<size_t>(square) < grid_.shown.size())
    grid_.shown[static_cast<size_t>(square)] = shown;
}

void Play::MoveTo(int group, int member, int level) {
  pointer_.group = group;
  pointer_.member = member;
  pointer_.level = level;
}

void Play::ReadDailyProgress(int storedButterflies) {
  daily_.butterflies = storedButterflies;
  daily_.words = static_cast<int>(grid_.answers.size());
}

void Play::SettleDailyProgress(int storedButterflies) {
  daily_.words = static_cast<int>(grid_.answers.size());
  // With 4 caught here and 3 stored, the bar stays at 4.
  daily_.butterflies = std::max(daily_.butterflies, storedButterflies);
}

// Leaves answersFound_ alone, so the next traced answer earns as if this one had not been found.
void Play::MarkShown(int answer) {
  if (answer >= 0 && static_cast<size_t>(answer) < grid_.answers.size())
    grid_.answers[static_cast<size_t>(answer)].isCheck = true;
}

int Play::RestoreFound(std::string_view word) {
  for (size_t i = 0; i < grid_.answers.size(); ++i) {
    if (grid_.answers[i].word != word) continue;
    grid_.answers[i].isCheck = true;
    return static_cast<int>(i);
  }
  return -1;
}

// Call after Start, which zeroes both. The restored count also sets the next answer's pay: 2
// leaves one more at 1 brilliance, 3 none.
void Play::RestoreCounts(int answersFound, int brilliance) {
  answersFound_ = answersFound;
  brilliance_ = brilliance;
}

}  // namespace model
