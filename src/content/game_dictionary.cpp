#include "content/game_dictionary.h"

#include <algorithm>
#include <vector>

#include "engine/engine_context.h"
#include "engine/resources.h"

namespace content {

void addLines(std::string_view text, WordSet& words) { words.insertLines(text); }

namespace {

bool loadWords(std::string_view name, WordSet& words, std::string& error) {
  error.clear();
  auto text = engine::current().resources.readText(name);
  if (!text) {
    error = std::string(name) + ": missing resource";
    return false;
  }
  // Most lists have no carriage return at all, and finding that out is a fast scan.
  if (text->find('\r') != std::string::npos) std::erase(*text, '\r');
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
