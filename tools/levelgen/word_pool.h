#pragma once
// The answer vocabulary: common words of 3-7 letters with their commonness tier, indexed by
// their sorted letters so the words a wheel can make are found by looking up its sub-multisets.
#include <string>
#include <unordered_map>
#include <vector>

#include "content/word_source.h"

namespace content {
class Blocklist;
}

namespace levelgen {

struct AnswerWord {
  std::string word;  // lower case
  int tier = 0;      // 10, 20 or 35
};

class WordPool {
 public:
  // Keeps words of 3..7 letters with tier <= maxTier that the blocklist does not block.
  WordPool(const std::vector<content::TieredWord>& source, const content::Blocklist& blocklist,
           int maxTier);

  const AnswerWord& at(int index) const { return words_[static_cast<size_t>(index)]; }
  size_t size() const { return words_.size(); }

  // Indices of the words a wheel (its sorted letters) can make with tier <= tierCap, longest
  // first, then alphabetical.
  std::vector<int> subWords(const std::string& wheelKey, int tierCap) const;
  // The wheels of n letters: sorted letters of every n-letter answer, with the lowest tier of
  // such a word (a wheel is as common as its most common full-length word). Sorted by key.
  std::vector<std::pair<std::string, int>> wheels(int n) const;

 private:
  std::vector<AnswerWord> words_;
  std::unordered_map<std::string, std::vector<int>> byKey_;
};

std::string sortedLetters(std::string word);

}  // namespace levelgen
