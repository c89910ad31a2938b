/*
 * Measures a level catalogue against difficulty bounds and finds long common words that a grid
 * could still take. Loading fills one flat campaign list plus the member sizes that cut it up, and
 * the curve measurement walks both together, so the two must come from the same load. The word
 * index files words under their sorted letters, which lets both the bonus-word share and the
 * left-out-word search ask what a wheel can spell. Words are compared byte for byte, so index and
 * answers must share one case, upper.
 */
#include "content_review.h"

#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "content/blocklist.h"
#include "content/level_json.h"
#include "content/level_validator.h"
#include "content/word_source.h"
#include "engine/resources.h"

namespace review {
namespace {

// The result serves as an anagram key: "TEA" and "EAT" both give "AET". Lookups depend on add and
// formable using the same ordering.
std::string sortedLetters(std::string letters) {
  std::sort(letters.begin(), letters.end());
  return letters;
}

// Takes a copy because it sorts. An even count averages the middle two, so {3, 4} gives 3.5;
// dividing by 2.0 keeps the half. No values give 0.
double median(std::vector<int> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// An entry that does not parse is skipped here, whereas leftOutLongWords gives up on the whole
// level when it meets one.
std::set<std::string> answerWords(const Level& level) {
  std::set<std::string> words;
  for (const auto& entry : level.e)
    if (auto info = InfoWord::Parse(entry)) words.insert(info->word);
  return words;
}

// The values travel as doubles, so patterns must use %f forms such as %.0f even for whole numbers;
// a %d would be undefined behaviour. Values the pattern does not use are ignored, and text beyond
// 159 characters is cut off.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

}  // namespace

// Duplicates are kept: a word added twice comes back twice from formable.
void WordIndex::add(const std::string& word) { byKey_[sortedLetters(word)].push_back(word); }

WordIndex WordIndex::fromLines(std::string_view text) {
  WordIndex index;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline still counts; it runs to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    if (end - start >= 3) index.add(std::string(text.substr(start, end - start)));
    start = end + 1;
  }
  return index;
}

// Adds to whatever `out` already holds. A read fault returns before the first add, so `out` is
// then unchanged.
std::optional<std::string> WordIndex::common(const std::string& scowlDir,
                                             const content::Blocklist& blocklist, WordIndex& out) {
  std::vector<content::TieredWord> source;
  if (auto fault = content::readScowl(scowlDir, {"english-words", "american-words"}, 20, source))
    return fault;
  for (auto& w : source) {
    // The blocklist is asked about the word as it was read, before the upper-casing below.
    if (w.word.size() < 3 || w.word.size() > 7 || blocklist.isBlocked(w.word)) continue;
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& c : w.word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out.add(w.word);
  }
  return std::nullopt;
}

// Tries each subset of the letters as a bit mask and looks it up as a key. The letters are sorted
// first, so a subset picked from left to right is already a sorted key. The work doubles with each
// letter: 7 letters mean 127 masks.
std::vector<std::string> WordIndex::formable(const std::string& letters) const {
  const std::string key = sortedLetters(letters);
  const int n = static_cast<int>(key.size());
  // A set, because repeated letters reach the same subset by several masks: in "EELS" either E
  // with L and S gives "ELS". Without it the words under that key would be returned twice.
  std::set<std::string> keys;
  for (int mask = 1; mask < (1 << n); ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) < 3) continue;
    std::string sub;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) sub += key[static_cast<size_t>(i)];
    keys.insert(sub);
  }
  std::vector<std::string> out;
  for (const auto& sub : keys)
    if (auto it = byKey_.find(sub); it != byKey_.end())
      out.insert(out.end(), it->second.begin(), it->second.end());
  return out;
}

// Gathers all measurements first and then compares them with the bounds, adding one fault per
// miss.
Curve measureCurve(const std::vector<Level>& campaign, const std::vector<int>& memberSizes,
                   const WordIndex& bonusWords, const CurveBounds& bounds) {
  Curve curve;
  // Lighter: a smaller wheel, or as large a wheel with fewer answers.
  size_t start = 0;
  for (int size : memberSizes) {
    // Stops at the first size that is not positive or runs past the campaign; later members are
    // then not counted at all.
    if (size <= 0 || start + static_cast<size_t>(size) > campaign.size()) break;
    const Level& open = campaign[start];
    const Level& close = campaign[start + static_cast<size_t>(size) - 1];
    ++curve.members;
    // Pairs compare wheel size first: 5 letters with 9 answers is lighter than 6 letters with 4.
    // The comparison is strict, so a one-level member, compared with itself, does not count as
    // lighter.
    curve.lighterOpenings += std::make_pair(open.b.size(), open.e.size()) <
                             std::make_pair(close.b.size(), close.e.size());
    start += static_cast<size_t>(size);
  }
  // try_emplace leaves an existing entry alone, so the earliest level of each size stays.
  for (size_t i = 0; i < campaign.size(); ++i)
    curve.firstOfSize.try_emplace(static_cast<int>(campaign[i].b.size()), static_cast<int>(i + 1));
  for (const auto& band : bounds.bands) {
    // The open end is resolved here so that reports show a real level number: with 600 levels, a
    // band from 501 with last 0 becomes 501-600.
    const int last = band.last ? band.last : static_cast<int>(campaign.size());
    std::vector<int> counts;
    for (int level = band.first; level <= last && level <= static_cast<int>(campaign.size());
         ++level)
      counts.push_back(static_cast<int>(campaign[size_t(level - 1)].e.size()));
    // A band that starts beyond the campaign has no counts and gets median 0, which misses any
    // positive minimum.
    curve.medians.push_back({{band.first, last, band.minMedian}, median(counts)});
  }
  int withBonus = 0, counted = 0;
  // Level numbers start at 1 and indexes at 0, so bonusFrom 9 begins at index 8.
  for (size_t i = static_cast<size_t>(bounds.bonusFrom - 1); i < campaign.size(); ++i) {
    const auto answers = answerWords(campaign[i]);
    const auto words = bonusWords.formable(campaign[i].b);
    ++counted;
    // One formable word that is not an answer is enough; a level adds at most 1 however many it
    // has.
    withBonus += std::any_of(words.begin(), words.end(),
                             [&](const std::string& w) { return !answers.count(w); });
  }
  curve.bonusFrom = bounds.bonusFrom;
  curve.bonusShare = counted ? static_cast<double>(withBonus) / counted : 0;

  for (const auto& [size, by] : bounds.firstBy) {
    auto it = curve.firstOfSize.find(size);
    // Reaching a size exactly at its bound passes. With a bound of 45, a first wheel at level 50
    // is reported as 5 levels late.
    if (it == curve.firstOfSize.end())
      curve.faults.push_back(
          format("no %.0f-letter wheel at all (wanted by level %.0f)", size, by));
    else if (it->second > by)
      curve.faults.push_back(format("first %.0f-letter wheel at level %.0f, %.0f levels late", size,
                                    it->second, it->second - by));
  }
  for (const auto& m : curve.medians)
    if (m.median < m.band.minMedian)
      curve.faults.push_back(format("median answers %.1f in levels %.0f-", m.median, m.band.first) +
                             format("%.0f, %.1f short", m.band.last, m.band.minMedian - m.median));
  if (curve.lighterOpenings < curve.members)
    curve.faults.push_back(format("%.0f of %.0f members do not open lighter than they close",
                                  curve.members - curve.lighterOpenings, curve.members));
  if (curve.bonusShare < bounds.minBonusShare)
    curve.faults.push_back(
        format("a bonus word possible in %.1f%% of levels from %.0f on, wanted "
               "%.0f%%",
               100 * curve.bonusShare, bounds.bonusFrom, 100 * bounds.minBonusShare));
  return curve;
}

std::vector<std::string> Curve::lines() const {
  std::vector<std::string> out;
  std::string first = "curve: first wheel of";
  for (const auto& [size, level] : firstOfSize)
    first += format(" %.0f letters at level %.0f,", size, level);
  first.pop_back();
  out.push_back(first);
  std::string medians = "curve: median answers";
  // The local string hides the member of the same name, hence this->.
  for (const auto& m : this->medians)
    medians +=
        format(" %.1f in levels %.0f-", m.median, m.band.first) + format("%.0f,", m.band.last);
  medians.pop_back();
  out.push_back(medians);
  out.push_back(
      format("curve: a bonus word of 3+ letters possible in %.1f%% of levels from %.0f on",
             100 * bonusShare, bonusFrom));
  out.push_back(
      format("curve: %.0f of %.0f members open lighter than they close", lighterOpenings, members));
  return out;
}

// Tries each candidate at each position and direction until one fits. A level whose size is
// outside 1 to 16, or with an entry that does not parse or leaves the grid, yields no words.
std::vector<std::string> leftOutLongWords(const Level& level, const WordIndex& common) {
  std::vector<std::string> out;
  const auto answers = answerWords(level);
  const size_t n = level.b.size();
  const int cols = level.c, rows = level.d;
  if (cols <= 0 || rows <= 0 || cols > 16 || rows > 16) return out;
  // 0 marks an empty cell; the crossing test below relies on that.
  std::vector<char> cells(static_cast<size_t>(cols * rows), 0);
  for (const auto& entry : level.e) {
    auto info = InfoWord::Parse(entry);
    if (!info) return out;
    for (size_t i = 0; i < info->word.size(); ++i) {
      const int x = info->x + (info->IsVertical() ? 0 : static_cast<int>(i));
      const int y = info->y + (info->IsVertical() ? static_cast<int>(i) : 0);
      if (x < 0 || y < 0 || x >= cols || y >= rows) return out;
      cells[static_cast<size_t>(y * cols + x)] = info->word[i];
    }
  }
  for (const auto& word : common.formable(level.b)) {
    // For a 6-letter wheel this keeps words of 5 and 6 letters.
    if (word.size() + 1 < n || answers.count(word)) continue;
    const int len = static_cast<int>(word.size());
    bool fits = false;
    // v is 0 for across and 1 for down. All three loops also test `fits`, so the search ends at
    // the first valid placement.
    for (int v = 0; v < 2 && !fits; ++v)
      for (int y = 0; y < rows && !fits; ++y)
        for (int x = 0; x < cols && !fits; ++x) {
          if ((v ? y : x) + len > (v ? rows : cols)) continue;
          // Cheap first: the word must cross the grid and agree with every letter it meets.
          int crossings = 0;
          bool agree = true;
          for (int i = 0; i < len && agree; ++i) {
            const char c = cells[static_cast<size_t>((y + (v ? i : 0)) * cols + x + (v ? 0 : i))];
            // The comma makes both parts belong to the if: each filled cell is compared and
            // counted.
            if (c) agree = c == word[static_cast<size_t>(i)], ++crossings;
          }
          // No crossing would leave the word detached from the grid, and a crossing in each cell
          // would add no new letter.
          if (!agree || crossings == 0 || crossings == len) continue;
          // Then the validator's own verdict on the grid with the word added.
          Level trial = level;
          trial.e.push_back(std::to_string(x) + "," + std::to_string(y) + "," + (v ? "V" : "H") +
                            "," + word);
          fits = content::checkLevel(trial, {}).empty();
        }
    if (fits) out.push_back(word);
  }
  // Sorting gives a stable order, since formable promises none.
  std::sort(out.begin(), out.end());
  return out;
}

// `out` is cleared once the level map has been read. A fault in a later file returns with `out`
// partly filled, so use it only when no fault comes back.
std::optional<std::string> loadCatalogue(const std::filesystem::path& root, Catalogue& out) {
  engine::Resources resources;
  resources.setRoots({root});
  simdjson::dom::parser parser;
  std::vector<GroupLevel> groups;
  if (auto fault = content::readCatalogue(resources, "level_map", parser, groups)) return fault;
  out = {};
  for (size_t g = 0; g < groups.size(); ++g)
    for (size_t k = 0; k < groups[g].lstMember.size(); ++k) {
      std::vector<Level> levels;
      // Groups are numbered from 0 in resource names, but members from 1.
      const auto name = content::levelResourceName(static_cast<int>(g), static_cast<int>(k + 1));
      if (auto fault = content::readLevelFile(resources, name, parser, levels)) return fault;
      // Recorded for each file together with its levels, so the sizes add up to the campaign
      // length, as measureCurve expects.
      out.memberSizes.push_back(static_cast<int>(levels.size()));
      out.campaign.insert(out.campaign.end(), levels.begin(), levels.end());
    }
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= content::daysInMonth(month); ++day) {
      std::vector<Level> levels;
      const auto name = content::dailyResourceName(month, day);
      if (auto fault = content::readLevelFile(resources, name, parser, levels)) return fault;
      // A daily file with several levels gives several entries under the same name.
      for (auto& level : levels) out.daily.emplace_back(name, std::move(level));
    }
  return std::nullopt;
}

}  // namespace review
