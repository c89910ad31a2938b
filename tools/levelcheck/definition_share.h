#pragma once
// How many of the answers a player can meet have a definition: the catalogue's answers and the
// endless generator's word pool, each looked up as the definition card looks it up.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content_review.h"

namespace definitions {
class WordDefinitions;
}

namespace review {

struct DefinitionShare {
  size_t answers = 0;
  std::vector<std::string> missing;  // lower case, alphabetical
  double share() const;              // 0 to 1 (1 with no answers)
};

// The lower-case answers of the campaign and the daily files, and the endless pool's words
// (`answerWords`: "word tier" lines, the pool's tiers and lengths); nullopt for a word list
// that cannot be read, with the reason in `fault`.
std::optional<std::set<std::string>> answersToDefine(const Catalogue& catalogue,
                                                     const std::filesystem::path& answerWords,
                                                     std::string& fault);
DefinitionShare measureDefinitions(const std::set<std::string>& answers,
                                   definitions::WordDefinitions& dictionary);

// Prints the share ("levelcheck: definitions: N of M answers (P %)") and a line for each answer
// without one; returns the number of those, or 1 when the pool's list cannot be read.
size_t printDefinitionShare(const Catalogue& catalogue, const std::filesystem::path& answerWords,
                            definitions::WordDefinitions& dictionary);

}  // namespace review
