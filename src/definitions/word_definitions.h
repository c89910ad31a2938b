#pragma once
// Short definitions of words from the WordNet database (Debian's wordnet-base puts its files in
// /usr/share/wordnet). Nothing is read until the first lookup; then the files stay open and
// each lookup is a binary search in the sorted index files and one read in a data file, with
// the last few answers kept. A word is looked up as it is in noun, verb, adjective and adverb
// order, then through its base forms (the exception lists, then the ending rules), and the
// gloss of its first sense spelt in lower case comes back, cut to one short line. A word of the
// game's own glossary (definitions/game_glossary.h) comes from there, files or not.
//
// Missing files mean no definitions, with one plain log line; a damaged entry means no
// definition for that word, with one warning for the first. Not thread-safe: one owner on the main
// thread.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "definitions/part_of_speech.h"
#include "definitions/sorted_line_file.h"

namespace definitions {

struct Definition {
  std::string lemma;  // the dictionary form that was found: "run" for "RAN"
  PartOfSpeech partOfSpeech = PartOfSpeech::Noun;
  std::string text;  // "a member of the genus Canis ... that has been domesticated by man ..."
  std::string kind;  // the game's own label beyond the four parts ("preposition"), else empty
  bool operator==(const Definition&) const = default;
};

// The label shown beside a definition: its kind, else its part of speech's label.
std::string_view labelOf(const Definition& definition);

class WordDefinitions {
 public:
  static constexpr const char* kDefaultFolder = "/usr/share/wordnet";
  static constexpr size_t kCacheSize = 32;
  static constexpr size_t kLongestWord = 64;
  // Senses read at most per lookup while looking for one spelt in lower case.
  static constexpr size_t kSensesRead = 8;

  explicit WordDefinitions(std::filesystem::path folder = kDefaultFolder);

  // The definition of `word` (letters only, any case) or of its base form; nullopt when the
  // dictionary has none, the word is not a plain word, or the files cannot be read.
  std::optional<Definition> lookup(std::string_view word);
  // Whether the database opened; opens it on the first call.
  bool available();

 private:
  struct PartFiles {
    SortedLineFile index, data, exceptions;
  };
  enum class State { Closed, Open, Missing };

  bool ensureOpen();
  std::optional<Definition> search(const std::string& word);
  std::optional<Definition> definitionOf(const std::string& lemma, PartOfSpeech pos);
  void reportDamage(const std::string& lemma, PartOfSpeech pos);

  std::filesystem::path folder_;
  State state_ = State::Closed;
  std::array<PartFiles, kLookupOrder.size()> parts_;
  std::vector<std::pair<std::string, std::optional<Definition>>> cache_;  // newest first
  bool damageReported_ = false;
};

}  // namespace definitions
