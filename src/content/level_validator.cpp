#include "content/level_validator.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>

#include "content/blocklist.h"
#include "content/word_set.h"

namespace content {
namespace {

constexpr int kMaxGridSide = 16;

std::string at(int x, int y) {
  std::string out = "(";
  out += std::to_string(x);
  out += ',';
  out += std::to_string(y);
  out += ')';
  return out;
}

// The text with every byte outside the printable ASCII range written as \xNN, for one line.
std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text.substr(0, 64)) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (text.size() > 64) out += "...";
  return out;
}

// The first character outside A-Z, quoted and printable; nullopt when there is none.
std::optional<std::string> firstNonLetter(std::string_view text) {
  for (char c : text)
    if (c < 'A' || c > 'Z') return "'" + printable(std::string_view(&c, 1)) + "'";
  return std::nullopt;
}

bool formable(const std::string& word, const std::string& wheel) {
  std::array<int, 256> counts{};
  for (unsigned char c : wheel) ++counts[c];
  for (unsigned char c : word)
    if (--counts[c] < 0) return false;
  return true;
}

struct Run {
  int x, y;
  bool vertical;
  std::string word;
  bool operator<(const Run& o) const {
    return std::tie(x, y, vertical, word) < std::tie(o.x, o.y, o.vertical, o.word);
  }
};

// Checks the grid the answers make: agreement at crossings, runs and connection.
void checkGrid(const Level& level, const std::vector<InfoWord>& answers, bool wholeGrid,
               std::vector<std::string>& faults) {
  const int cols = level.c, rows = level.d;
  std::vector<char> cells(static_cast<size_t>(cols * rows), 0);
  std::set<Run> placed;
  for (const auto& a : answers) {
    const bool v = a.IsVertical();
    if (wholeGrid) placed.insert({a.x, a.y, v, a.word});
    for (size_t i = 0; i < a.word.size(); ++i) {
      int x = a.x + (v ? 0 : static_cast<int>(i)), y = a.y + (v ? static_cast<int>(i) : 0);
      char& cell = cells[static_cast<size_t>(y * cols + x)];
      if (cell && cell != a.word[i]) faults.push_back("crossing letters disagree at " + at(x, y));
      cell = a.word[i];
    }
  }
  if (!wholeGrid) return;
  std::set<Run> runs;
  for (int pass = 0; pass < 2; ++pass) {
    const bool v = pass == 1;
    const int lines = v ? cols : rows, length = v ? rows : cols;
    for (int line = 0; line < lines; ++line) {
      int i = 0;
      while (i < length) {
        auto cellAt = [&](int k) {
          return cells[static_cast<size_t>(v ? k * cols + line : line * cols + k)];
        };
        if (!cellAt(i)) {
          ++i;
          continue;
        }
        int start = i;
        std::string word;
        while (i < length && cellAt(i)) word += cellAt(i++);
        if (word.size() >= 2) runs.insert({v ? line : start, v ? start : line, v, word});
      }
    }
  }
  for (const auto& r : runs)
    if (!placed.count(r))
      faults.push_back("letters " + r.word + " at " + at(r.x, r.y) + (r.vertical ? " V" : " H") +
                       " are not an answer");
  for (const auto& p : placed)
    if (!runs.count(p))
      faults.push_back("answer " + p.word + " at " + at(p.x, p.y) + " runs into other letters");
  // Connected: every filled cell reachable from the first one.
  std::vector<int> todo;
  std::vector<char> seen(cells.size(), 0);
  size_t filled = 0, reached = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i]) continue;
    ++filled;
    if (todo.empty() && !reached) {
      todo.push_back(static_cast<int>(i));
      seen[i] = 1;
    }
    while (!todo.empty()) {
      int c = todo.back();
      todo.pop_back();
      ++reached;
      const int x = c % cols, y = c / cols;
      const std::array<std::pair<int, int>, 4> next = {
          {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}};
      for (auto [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= cols || ny >= rows) continue;
        size_t n = static_cast<size_t>(ny * cols + nx);
        if (cells[n] && !seen[n]) {
          seen[n] = 1;
          todo.push_back(static_cast<int>(n));
        }
      }
    }
  }
  if (reached != filled) faults.push_back("the grid falls apart into separate pieces");
}

// One answer entry in the only form the shipped levels use: one or two digits, a comma, one or
// two digits, a comma, H or V with an optional B, a comma and the word (its letters are checked
// by the caller). Anything else is refused here and left to the thorough check.
struct QuickAnswer {
  int x = 0, y = 0;
  bool down = false;
  std::string_view word;
};

bool readQuickAnswer(std::string_view entry, QuickAnswer& out) {
  const char* p = entry.data();
  const char* const end = p + entry.size();
  auto digit = [&] { return p < end && *p >= '0' && *p <= '9'; };
  auto number = [&](int& value) {
    if (!digit()) return false;
    value = *p++ - '0';
    if (digit()) value = value * 10 + (*p++ - '0');
    return p < end && *p++ == ',';
  };
  if (!number(out.x) || !number(out.y)) return false;
  if (p == end || (*p != 'H' && *p != 'V')) return false;
  out.down = *p++ == 'V';
  if (p < end && *p == 'B') ++p;
  if (p == end || *p++ != ',') return false;
  out.word = std::string_view(p, static_cast<size_t>(end - p));
  return true;
}

// The game's check of one level, with no allocation: the rules of checkLevel without the word
// list, the blocklist and the grid's shape. Only a level that fails it is checked again by
// checkLevel, for the reason, so it may also refuse what is merely unusual (letters outside
// A-Z, an entry in a form the levels never use, a crowd of answers) and leave that to the
// thorough check.
bool playable(const Level& level) {
  constexpr size_t kMaxQuickAnswers = 64;
  if (level.b.empty() || level.e.empty() || level.e.size() > kMaxQuickAnswers) return false;
  if (level.c <= 0 || level.d <= 0 || level.c > kMaxGridSide || level.d > kMaxGridSide)
    return false;
  // For each letter, the wheel places that hold it: an answer takes, letter by letter, the
  // lowest place not yet taken, all in registers (counting letters in memory stalled on every
  // repeated letter).
  std::array<uint32_t, 26> places{};
  static_assert(kMaxWheelLetters <= 32, "one bit per wheel place");
  if (level.b.size() < kMinWheelLetters || level.b.size() > kMaxWheelLetters) return false;
  for (size_t k = 0; k < level.b.size(); ++k) {
    const char c = level.b[k];
    if (c < 'A' || c > 'Z') return false;
    places[static_cast<size_t>(c - 'A')] |= uint32_t{1} << k;
  }
  // Only the level's own cells are cleared, and the answers seen so far are kept as raw
  // pieces: zeroing the largest grid and a row of string views per level showed in profiles.
  std::array<char, kMaxGridSide * kMaxGridSide> cells;
  std::memset(cells.data(), 0, static_cast<size_t>(level.c * level.d));
  struct Seen {
    const char* data;
    size_t size;
  };
  std::array<Seen, kMaxQuickAnswers> words;
  // One bit per (length, first letter, last letter) sign seen so far: the answers are compared
  // only when a new one shares a sign, which almost never happens in a sound level.
  uint64_t signs = 0;
  for (size_t i = 0; i < level.e.size(); ++i) {
    QuickAnswer answer;
    if (!readQuickAnswer(level.e[i], answer) || answer.word.size() < 2) return false;
    const std::string_view word = answer.word;
    // The answer must fit the grid before its letters are laid (one longer than the wheel is
    // refused first, which also keeps the sums below small); then one loop both takes wheel
    // places and fills cells, since each loop's end, at a length that varies from answer to
    // answer, costs a mispredicted branch.
    if (word.size() > level.b.size()) return false;
    const int len = static_cast<int>(word.size());
    if (answer.x + (answer.down ? 1 : len) > level.c ||
        answer.y + (answer.down ? len : 1) > level.d)
      return false;
    const int step = answer.down ? level.c : 1;
    char* cell = &cells[static_cast<size_t>(answer.y * level.c + answer.x)];
    uint32_t taken = 0;
    for (char c : word) {
      if (c < 'A' || c > 'Z') return false;
      const uint32_t free = places[static_cast<size_t>(c - 'A')] & ~taken;
      if (!free || (*cell && *cell != c)) return false;
      taken |= free & (~free + 1);
      *cell = c;
      cell += step;
    }
    const uint64_t sign = uint64_t{1} << ((word.size() * 7 + static_cast<size_t>(word.front()) * 3 +
                                           static_cast<size_t>(word.back())) %
                                          64);
    if (signs & sign)
      for (size_t j = 0; j < i; ++j)
        if (std::string_view(words[j].data, words[j].size) == word) return false;
    signs |= sign;
    words[i] = {word.data(), word.size()};
  }
  return true;
}

}  // namespace

int daysInMonth(int month) {
  static constexpr std::array<int, 12> days = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 ? days[static_cast<size_t>(month - 1)] : 0;
}

std::vector<std::string> checkLevel(const Level& level, const LevelRules& rules) {
  std::vector<std::string> faults;
  if (level.b.empty()) {
    faults.push_back("no wheel letters");
  } else if (level.b.size() < kMinWheelLetters || level.b.size() > kMaxWheelLetters) {
    faults.push_back("the wheel has " + std::to_string(level.b.size()) + " letters, not " +
                     std::to_string(kMinWheelLetters) + ".." + std::to_string(kMaxWheelLetters));
  }
  if (auto bad = firstNonLetter(level.b))
    faults.push_back("the wheel holds " + *bad + ", not a letter A-Z");
  if (level.c <= 0 || level.d <= 0 || level.c > kMaxGridSide || level.d > kMaxGridSide) {
    faults.push_back("grid size " + std::to_string(level.c) + "x" + std::to_string(level.d) +
                     " is not 1..16 by 1..16");
    return faults;
  }
  if (level.e.empty()) faults.push_back("no answers");
  std::vector<InfoWord> answers;
  std::unordered_set<std::string> seen;
  bool inside = true;
  for (const auto& entry : level.e) {
    auto info = InfoWord::Parse(entry);
    if (!info) {
      faults.push_back("answer entry \"" + printable(entry) + "\" is not x,y,H|V|HB|VB,WORD");
      inside = false;
      continue;
    }
    const std::string& w = info->word;
    if (auto bad = firstNonLetter(w)) {
      faults.push_back("answer entry \"" + printable(entry) + "\" holds " + *bad +
                       ", not a letter A-Z");
      inside = false;  // its letters cannot be laid on the grid
      continue;
    }
    if (w.size() < 2) faults.push_back("answer " + w + " is shorter than 2 letters");
    if (!formable(w, level.b))
      faults.push_back("answer " + w + " cannot be made from " + printable(level.b));
    if (rules.words && !rules.words->contains(w))
      faults.push_back("answer " + w + " is not in the word list");
    if (rules.blocklist && rules.blocklist->isBlocked(w))
      faults.push_back("answer " + w + " is on the blocklist");
    if (!seen.insert(w).second) faults.push_back("answer " + w + " appears twice");
    // In 64 bits: a coordinate near the 32-bit limit plus a length must not wrap around.
    const int64_t len = static_cast<int64_t>(w.size());
    const int64_t endX = int64_t{info->x} + (info->IsVertical() ? 1 : len);
    const int64_t endY = int64_t{info->y} + (info->IsVertical() ? len : 1);
    if (info->x < 0 || info->y < 0 || endX > level.c || endY > level.d) {
      faults.push_back("answer " + w + " at " + at(info->x, info->y) + " leaves the " +
                       std::to_string(level.c) + "x" + std::to_string(level.d) + " grid");
      inside = false;
    }
    answers.push_back(std::move(*info));
  }
  if (inside && !answers.empty()) checkGrid(level, answers, rules.wholeGrid, faults);
  return faults;
}

std::optional<std::string> firstLevelFault(const std::vector<Level>& levels) {
  if (levels.empty()) return "the file holds no levels";
  LevelRules rules;
  rules.wholeGrid = false;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (playable(levels[i])) continue;
    auto faults = checkLevel(levels[i], rules);
    if (!faults.empty()) return "level " + std::to_string(i + 1) + ": " + faults.front();
  }
  return std::nullopt;
}

std::optional<std::string> firstTutorialFault(const Level& firstLevel) {
  bool hasNew = false, hasWe = false;
  for (const auto& entry : firstLevel.e) {
    auto info = InfoWord::Parse(entry);
    if (!info) continue;
    hasNew |= info->word == "NEW";
    hasWe |= info->word == "WE";
  }
  if (hasNew && hasWe) return std::nullopt;
  return "the first level lacks the answers NEW and WE, which the first tutorial teaches";
}

}  // namespace content
