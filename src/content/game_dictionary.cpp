#include "content/game_dictionary.h"

#include <algorithm>
#include <vector>

#include "engine/engine_context.h"
#include "engine/resources.h"

namespace content {

void addLines(std::string_view text, WordSet& words) { words.insertLines(text); }

namespace {

// Byte order of two lines, inline: neighbours in a sorted list share short prefixes, and a
// library call per pair of 115,000 lines costs more than this loop.
bool lineBefore(const char* a, size_t aSize, const char* b, size_t bSize) {
  const size_t n = std::min(aSize, bSize);
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i < n ? static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i])
               : aSize < bSize;
}

}  // namespace

std::optional<std::string> wordListFault(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.empty()) return "holds no words";
  // One pass with no allocation: a fault's line number and text are made only once one is found.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  auto where = [begin](const char* line) {
    return "line " + std::to_string(std::count(begin, line, '\n') + 1);
  };
  const char* previous = nullptr;
  size_t previousSize = 0;
  for (const char* line = begin;;) {
    const char* p = line;
    while (p != end && static_cast<unsigned char>(*p - 'A') < 26) ++p;
    if (p != end && *p != '\n')
      return where(line) + " holds the byte " + std::to_string(static_cast<unsigned char>(*p)) +
             ", not a letter A-Z";
    const size_t size = static_cast<size_t>(p - line);
    if (size == 0) return where(line) + " is empty";
    if (previous && lineBefore(line, size, previous, previousSize))
      return where(line) + " (" + std::string(line, size) + ") is out of order";
    if (p == end) return std::nullopt;
    previous = line;
    previousSize = size;
    line = p + 1;
  }
}

namespace {

// Whether `text` is plainly free of the byte and empty-line faults of wordListFault: one pass
// without a branch per byte, which the compiler vectorises (the list's order is not its
// concern). Nothing is said about where a fault is; wordListFault finds that.
bool onlyLettersAndLineFeeds(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.empty() || text.front() == '\n' || text.back() == '\n') return false;
  unsigned bad = static_cast<unsigned char>(text.front() - 'A') >= 26;
  for (size_t i = 1; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool lineFeed = c == '\n';
    bad |= (static_cast<unsigned char>(c - 'A') >= 26) & !lineFeed;
    bad |= lineFeed & (text[i - 1] == '\n');
  }
  return !bad;
}

// The list is refused when damaged (wordListFault): it would quietly change which words count.
bool loadWords(std::string_view name, WordSet& words, std::string& error) {
  error.clear();
  auto text = engine::current().resources.readText(name);
  if (!text) {
    error = std::string(name) + ": missing resource";
    return false;
  }
  // Most lists have no carriage return at all, and finding that out is a fast scan.
  if (text->find('\r') != std::string::npos) std::erase(*text, '\r');
  auto refuse = [&](const std::string& fault) {
    error = std::string(name) + ": " + fault;
    return false;
  };
  // A first load of sound bytes leaves the order to the set: it keeps lines in place only
  // when they never fall, which is the order wordListFault asks for, so the lines are walked
  // once. Any other text is checked in full first.
  const bool orderLeftToSet = words.empty() && onlyLettersAndLineFeeds(*text);
  if (!orderLeftToSet)
    if (auto fault = wordListFault(*text)) return refuse(*fault);
  // The set keeps the text itself: a sorted list is then searched where it was read.
  words.adoptLines(std::move(*text));
  if (orderLeftToSet && !words.keptInByteOrder())
    if (auto fault = wordListFault(words.source())) {
      words.clear();
      return refuse(*fault);
    }
  return true;
}

bool check(const WordSet& words, std::string_view word, int minLength) {
  if (static_cast<long>(word.size()) < minLength) return false;
  return words.contains(word);
}

}  // namespace
}  // namespace content

GameDictionary::GameDictionary(std::string_view resourceName) {
  InitializeDictionary(resourceName);
}

bool GameDictionary::InitializeDictionary(std::string_view resourceName) {
  return content::loadWords(resourceName, words, error_);
}

bool GameDictionary::CheckWord(std::string_view word, int minLength) const {
  return content::check(words, word, minLength);
}
