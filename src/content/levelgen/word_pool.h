#pragma once
// The answer vocabulary: common words of 3-7 letters with their commonness tier, indexed by
// their sorted letters so the words a wheel can make are found by looking up its sub-multisets.
// Beside it, the bonus list (every word the board accepts) answers whether a wheel makes a
// word that can only ever be a bonus word.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/word_source.h"

namespace content {
class Blocklist;
}

namespace levelgen {

// Tiers up to this are the words every player knows: a level holds all of them that are as long
// as its wheel or one letter shorter, when they fit its grid.
constexpr int kCommonTier = 20;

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
  // Index of a lower-case word, or -1.
  int find(std::string_view word) const;

  // Indices of the words a wheel (its sorted letters) can make with tier <= tierCap, longest
  // first, then alphabetical.
  std::vector<int> subWords(const std::string& wheelKey, int tierCap) const;
  // The wheels of n letters: sorted letters of every n-letter answer, with the lowest tier of
  // such a word (a wheel is as common as its most common full-length word). Sorted by key.
  std::vector<std::pair<std::string, int>> wheels(int n) const;

 private:
  std::string_view keyOf(int index) const;  // the word's sorted letters
  std::string_view wordOf(int index) const { return words_[static_cast<size_t>(index)].word; }
  // The slot of `text` in an open-addressing table of word index + 1 (0: empty), or the empty
  // slot where it would go; `textOf` gives the text a slot's word stands for.
  template <class TextOf>
  static size_t slotOf(const std::vector<uint32_t>& slots, std::string_view text, TextOf textOf);

  std::vector<AnswerWord> words_;
  // The words' sorted letters back to back, and two small tables of word indices (by sorted
  // letters, the words of a key chained; by word): a fraction of the memory of maps of strings.
  std::string keyText_;
  std::vector<uint32_t> keyOffsets_;
  std::vector<uint32_t> keySlots_, wordSlots_;
  std::vector<int> nextSameKey_;
};

// The bonus list by sorted letters. Each word is kept as its sorted letters followed by the word,
// back to back in one buffer, and the entries are ordered by those letters, so a wheel's
// sub-keys are found by halving: about a fifth of the memory of a map of strings.
class BonusIndex {
 public:
  // `text`: one word per line, any case.
  explicit BonusIndex(std::string_view text);
  // Whether the wheel makes a word of 3+ letters that the bonus list holds and that is not an
  // answer candidate (pool word with tier <= tierCap), so it is a bonus word whatever the grid.
  bool hasBonusOnly(const std::string& wheelKey, const WordPool& pool, int tierCap) const;
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    uint32_t offset;  // of the sorted letters; the word follows them
    uint32_t length;
  };
  std::string_view keyOf(const Entry& e) const { return {text_.data() + e.offset, e.length}; }
  std::string_view wordOf(const Entry& e) const {
    return {text_.data() + e.offset + e.length, e.length};
  }

  std::string text_;
  std::vector<Entry> entries_;
};

std::string sortedLetters(std::string word);
// Every distinct sub-multiset of 3+ letters of a sorted key, as sorted keys.
std::vector<std::string> subKeys(const std::string& wheelKey);

}  // namespace levelgen
