#pragma once
// The word list that decides bonus words: one word per line of the "ospd" resource, looked up
// exactly (case-sensitive, nothing trimmed). Carriage returns are dropped, so a list saved with
// CRLF line ends reads the same. The scene's one is GameContext::current().dictionary; a tool
// or a test may make its own from a resource name.
#include <optional>
#include <string>
#include <string_view>

#include "content/word_set.h"

namespace content {
// Splits `text` at line feeds and adds every piece (empty ones too) to `words`.
void addLines(std::string_view text, WordSet& words);
// The game's list is upper-case words of A-Z, one a line, in byte order (a line feed may end
// the last one): what is wrong with `text` as one reason ("line 7 ..."), or nullopt. A list
// damaged in any of these ways would still load and quietly change which words count.
std::optional<std::string> wordListFault(std::string_view text);
}  // namespace content

class GameDictionary {
 public:
  GameDictionary() = default;
  // Loaded from the resource at once (the scene's one waits for OnEnable).
  explicit GameDictionary(std::string_view resourceName);
  GameDictionary(const GameDictionary&) = delete;
  GameDictionary& operator=(const GameDictionary&) = delete;

  // Loads "ospd"; called each time the component is enabled (a reload adds nothing new).
  bool OnEnable() { return InitializeDictionary("ospd"); }
  // Loads the resource and adds its words. A missing or damaged resource (wordListFault)
  // leaves the set empty and returns false with lastError() naming it.
  bool InitializeDictionary(std::string_view resourceName);
  bool CheckWord(std::string_view word, int minLength) const;
  const std::string& lastError() const { return error_; }

  content::WordSet words;
  // The text last loaded (carriage returns dropped), held by the set.
  const std::string& dictText() const { return words.source(); }

 private:
  std::string error_;
};
