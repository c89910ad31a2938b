#include "content/levelgen/level_builder.h"

#include <algorithm>
#include <tuple>

#include "content/levelgen/layout.h"
#include "content/levelgen/rng.h"

namespace levelgen {
namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c - 'a' + 'A');
  return s;
}

GeneratedLevel buildLevel(const Layout& layout, const std::vector<int>& ids, const WordPool& pool,
                          const std::string& key, int globalNumber, Rng& rng) {
  struct Answer {
    std::string word;
    int id, x, y;
    bool v, coin = false;
  };
  std::vector<Answer> answers;
  size_t longest = 0;
  GeneratedLevel level;
  for (const auto& p : layout.answers) {
    const AnswerWord& w = pool.at(ids[size_t(p.word)]);
    answers.push_back({upper(w.word), ids[size_t(p.word)], p.x, p.y, p.vertical});
    longest = std::max(longest, w.word.size());
    level.tier = std::max(level.tier, w.tier);
  }
  // Coin words: about a quarter of the answers, never the longest word (when every answer is
  // as long, never the first one placed). Shown level 10 teaches coins, so it always has one.
  int coins = globalNumber == 0 || globalNumber >= 10 ? static_cast<int>(answers.size()) / 4 : 0;
  if (globalNumber == 10) coins = std::max(coins, 1);
  std::vector<size_t> eligible;
  for (size_t i = 0; i < answers.size(); ++i)
    if (answers[i].word.size() < longest) eligible.push_back(i);
  if (eligible.empty())
    for (size_t i = 1; i < answers.size(); ++i) eligible.push_back(i);
  rng.shuffle(eligible);
  for (int c = 0; c < coins && c < static_cast<int>(eligible.size()); ++c)
    answers[eligible[size_t(c)]].coin = true;
  // Coin words first, then reading order: the first answer of a level with coins is a coin word.
  std::sort(answers.begin(), answers.end(), [](const Answer& a, const Answer& b) {
    return std::make_tuple(!a.coin, a.y, a.x, a.v) < std::make_tuple(!b.coin, b.y, b.x, b.v);
  });
  for (const auto& a : answers) {
    level.entries.push_back(std::to_string(a.x) + "," + std::to_string(a.y) + "," +
                            (a.v ? "V" : "H") + (a.coin ? "B" : "") + "," + a.word);
    level.answers.push_back(a.id);
  }
  level.cols = layout.cols;
  level.rows = layout.rows;
  // The wheel is a shuffle of its letters that does not spell out an answer.
  std::vector<char> letters(key.begin(), key.end());
  for (int tries = 0; tries < 50; ++tries) {
    rng.shuffle(letters);
    level.wheel = upper(std::string(letters.begin(), letters.end()));
    bool spellsAnswer = std::any_of(answers.begin(), answers.end(),
                                    [&](const Answer& a) { return a.word == level.wheel; });
    if (!spellsAnswer) break;
  }
  return level;
}

}  // namespace

GeneratedLevel makeLevel(const WordPool& pool, const LevelTask& task,
                         const std::vector<double>& penalty) {
  Rng rng(task.seed);
  const Shape& shape = task.plan.shape;
  const int n = shape.letters;
  LayoutRequest req;
  std::vector<int> ids;
  int preferred = 0;
  for (int w : pool.subWords(task.plan.key, shape.tierCap)) {
    if (std::binary_search(task.banned.begin(), task.banned.end(), w)) continue;
    const AnswerWord& a = pool.at(w);
    const int len = static_cast<int>(a.word.size());
    // The longest words the wheel makes belong in its grid: the common ones are sought by the
    // search, rarer ones (in levels that take them) are added wherever they still fit, so no
    // long word is left over for a bonus.
    const bool isLong = len >= std::max(3, n - 1);
    const bool longCommon = isLong && a.tier <= kCommonTier;
    preferred += longCommon;
    ids.push_back(w);
    req.words.push_back(a.word);
    req.preferred.push_back(longCommon);
    req.fill.push_back(isLong);
    req.weight.push_back((35 - a.tier) / 10.0 * 1.5 + 1.5 * len + 1.5 * rng.unit() +
                         (longCommon ? 6.0 : 0.0) - penalty[size_t(w)]);
  }
  req.lo = std::min<int>(shape.lo, static_cast<int>(req.words.size()));
  req.target = std::max(shape.target, preferred);
  req.maxCols = shape.maxCols;
  req.maxRows = shape.maxRows;
  std::optional<Layout> best;
  // A wheel with room for its target nearly always lays out; a few more tries for the rest, and
  // the best of them is kept.
  for (int attempt = 0; attempt < 4; ++attempt) {
    auto layout = findLayout(req, rng);
    if (layout && (!best || layout->answers.size() > best->answers.size())) best = layout;
    if (best && static_cast<int>(best->answers.size()) >= shape.target) break;
  }
  if (!best) {
    // Only the wheel's own word: always lays out.
    req.lo = 1;
    req.target = 1;
    best = findLayout(req, rng);
  }
  return buildLevel(*best, ids, pool, task.plan.key, task.globalNumber, rng);
}

}  // namespace levelgen
