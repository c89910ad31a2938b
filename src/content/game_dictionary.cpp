#include "content/game_dictionary.h"

#include <algorithm>
#include <vector>

#include "engine/engine_context.h"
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
  if (auto fault = wordListFault(*text)) {
    error = std::string(name) + ": " + *fault;
    return false;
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

GameDictionary::GameDictionary(std::string_view resourceName) {
  InitializeDictionary(resourceName);
}

bool GameDictionary::InitializeDictionary(std::string_view resourceName) {
  return content::loadWords(resourceName, words, error_);
}

bool GameDictionary::CheckWord(std::string_view word, int minLength) const {
  return content::check(words, word, minLength);
}
