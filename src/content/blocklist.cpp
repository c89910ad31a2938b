/*
 * Reads a word list into four sets and tells whether a word is blocked. Lookups work on lower-case
 * copies: an allowed word passes at once, and other words are compared with the roots as written
 * and then with their suffixes stripped. Hard and soft roots cover inflections, while the odd and
 * allow sets match whole words only. The list must be parsed before the questions are asked, since
 * empty sets block nothing.
 */
#include "content/blocklist.h"

#include <array>
#include <cctype>
#include <filesystem>

#include "engine/resources.h"

namespace content {
namespace {

constexpr std::array<std::string_view, 15> kSuffixes = {
    "s", "es", "ed", "d", "ing", "er", "ers", "est", "st", "y", "ier", "iest", "ies", "ish", "ly"};

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold.
std::string lower(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Words are added to what the sets already hold, so a second call merges lists. After an error,
// the words read before it stay in place.
std::optional<std::string> Blocklist::parse(std::string_view text) {
  std::unordered_set<std::string>* section = nullptr;
  size_t lineNumber = 0, start = 0;
  // With no newline at the end, end becomes the text's size and start moves one past it, so the
  // last line is still read and the loop then stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    size_t pos = 0;
    while (pos < line.size()) {
      while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
      size_t wordEnd = pos;
      while (wordEnd < line.size() && !std::isspace(static_cast<unsigned char>(line[wordEnd])))
        ++wordEnd;
      if (wordEnd == pos) break;
      std::string word = lower(line.substr(pos, wordEnd - pos));
      pos = wordEnd;
      // Headers are ordinary tokens, already lower-cased, so words may follow one on the same
      // line, and a section lasts until the next header.
      if (word == "[hard]")
        section = &hard_;
      else if (word == "[soft]")
        section = &soft_;
      else if (word == "[allow]")
        section = &allow_;
      else if (word == "[odd]")
        section = &odd_;
      else if (word.front() == '[')
        return "line " + std::to_string(lineNumber) + ": unknown section " + word;
      else if (!section)
        return "line " + std::to_string(lineNumber) + ": word before any section";
      else
        section->insert(word);
    }
  }
  return std::nullopt;
}

std::optional<std::string> Blocklist::load(const std::string& path) {
  auto text = engine::readFile(path);
  if (!text) return path + ": cannot read";
  if (auto fault = parse(*text)) return path + ": " + *fault;
  return std::nullopt;
}

bool Blocklist::matches(const std::unordered_set<std::string>& roots, const std::string& word) {
  if (roots.count(word)) return true;
  for (std::string_view suffix : kSuffixes) {
    // A word no longer than the suffix is skipped, so the stem has at least one letter and
    // stem.back() below is valid.
    if (word.size() <= suffix.size() ||
        word.compare(word.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::string stem = word.substr(0, word.size() - suffix.size());
    if (roots.count(stem)) return true;
    // Before a vowel the root may drop its final e (RAPING), double its last consonant
    // (SLUTTY) or turn a final y into i (HORNIER).
    const char first = suffix.front();
    // Suffixes such as "s", "d" and "ly" take the stem as it is; the spelling changes below apply
    // only before e, i or y.
    if (first != 'e' && first != 'i' && first != 'y') continue;
    // For "baking" the stem "bak" gains an e and finds the root "bake".
    if (roots.count(stem + "e")) return true;
    // For "running" the stem "runn" ends in a doubled letter and is cut to "run".
    if (stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
        roots.count(stem.substr(0, stem.size() - 1)))
      return true;
    // For "happier" the suffix "er" leaves "happi", which becomes "happy".
    if (stem.back() == 'i' && roots.count(stem.substr(0, stem.size() - 1) + "y")) return true;
  }
  return false;
}

// The allow set is asked first and overrides a hard root. Soft and odd words do not count as hard.
bool Blocklist::isHard(std::string_view word) const {
  std::string w = lower(word);
  return !allow_.count(w) && matches(hard_, w);
}

bool Blocklist::isBlocked(std::string_view word) const {
  std::string w = lower(word);
  return !allow_.count(w) && (odd_.count(w) || matches(hard_, w) || matches(soft_, w));
}

}  // namespace content
