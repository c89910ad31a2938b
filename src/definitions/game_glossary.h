#pragma once
// The game's own short definitions for answers the WordNet files lack: function words ("for",
// "the", "whose"), informal words ("gonna") and inflected forms of words WordNet knows only as
// another part of speech ("gigged"). Looked up before WordNet, so a word listed here always
// reads as written here.
#include <optional>
#include <string_view>

namespace definitions {

struct GlossaryEntry {
  std::string_view word;  // lower case
  std::string_view kind;  // "preposition", "pronoun", ... or one of the four parts' labels
  std::string_view text;
};

// The entry of a lower-case word, or nullopt.
std::optional<GlossaryEntry> GameGlossary(std::string_view word);

}  // namespace definitions
