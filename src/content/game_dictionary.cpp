#include "content/game_dictionary.h"

#include <algorithm>
#include <vector>

#include "engine/resources.h"

namespace content {

void addLines(std::string_view text, WordSet& words) { words.insertLines(text); }

std::optional<std::string> wordListFault(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.empty()) return "holds no words";
  std::string_view previous;
  size_t number = 0;
  while (true) {
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const std::string where = "line " + std::to_string(number);
    if (line.empty()) return where + " is empty";
    for (char c : line)
      if (c < 'A' || c > 'Z') {
        const auto byte = static_cast<unsigned char>(c);
        return where + " holds the byte " + std::to_string(byte) + ", not a letter A-Z";
      }
    if (line < previous) return where + " (" + std::string(line) + ") is out of order";
    previous = line;
    if (end == std::string_view::npos) return std::nullopt;
    text.remove_prefix(end + 1);
  }
}

namespace {

// `checked`: the game's own list, refused when damaged (wordListFault).
bool loadWords(std::string_view name, bool dropCarriageReturns, bool checked, WordSet& words,
               std::string& error) {
  error.clear();
  auto text = engine::Resources::instance().readText(name);
  if (!text) {
    error = std::string(name) + ": missing resource";
    return false;
  }
  // Most lists have no carriage return at all, and finding that out is a fast scan.
  if (dropCarriageReturns && text->find('\r') != std::string::npos) std::erase(*text, '\r');
  if (checked) {
    if (auto fault = wordListFault(*text)) {
      error = std::string(name) + ": " + *fault;
      return false;
    }
  }
  // The set keeps the text itself: a sorted list is then searched where it was read.
  words.adoptLines(std::move(*text));
  return true;
}

bool check(const WordSet& words, std::string_view word, int minLength) {
  if (static_cast<long>(word.size()) < minLength) return false;
  return words.contains(word);
}

}  // namespace
}  // namespace content

GameDictionary* GameDictionary::Ins = nullptr;

GameDictionary::GameDictionary() { Ins = this; }

GameDictionary::~GameDictionary() {
  if (Ins == this) Ins = nullptr;
}

bool GameDictionary::InitializeDictionary(std::string_view resourceName) {
  return content::loadWords(resourceName, true, true, words, error_);
}

bool GameDictionary::CheckWord(std::string_view word, int minLength) const {
  return content::check(words, word, minLength);
}

WordGameDict::WordGameDict() { InitializeDictionary("ospd"); }

WordGameDict::WordGameDict(std::string_view resourceName) { InitializeDictionary(resourceName); }

bool WordGameDict::InitializeDictionary(std::string_view resourceName) {
  return content::loadWords(resourceName, false, false, words, error_);
}

bool WordGameDict::CheckWord(std::string_view word, int minLength) const {
  return content::check(words, word, minLength);
}
