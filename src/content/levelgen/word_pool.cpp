/*
 * Turns words into their sorted letters, so that all anagrams share one key and a wheel's words
 * are found by looking up the keys of its sub-multisets. WordPool filters the source list, then
 * builds two hash tables over the same word indices, one by key and one by word. BonusIndex keeps
 * its words in one buffer behind entries ordered by key. Both take their keys from subKeys, and
 * hasBonusOnly joins them by looking up each bonus word it reaches in the pool.
 */
#include "content/levelgen/word_pool.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "content/blocklist.h"

namespace levelgen {

std::string sortedLetters(std::string word) {
  std::sort(word.begin(), word.end());
  return word;
}

std::vector<std::string> subKeys(const std::string& wheelKey) {
  std::set<std::string> keys;
  const int n = static_cast<int>(wheelKey.size());
  // Each mask picks a subset of positions. Letters are added in wheel order, so a key comes out
  // sorted only if wheelKey is sorted. Repeated letters give equal keys, which the set merges:
  // "aabt" has five masks of 3+ letters but four keys, as "abt" arises twice.
  for (int mask = 1; mask < (1 << n); ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) < 3) continue;
    std::string key;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) key += wheelKey[static_cast<size_t>(i)];
    keys.insert(key);
  }
  return {keys.begin(), keys.end()};
}

WordPool::WordPool(const std::vector<content::TieredWord>& source,
                   const content::Blocklist& blocklist, int maxTier) {
  words_.reserve(source.size());
  for (const auto& w : source) {
    if (w.word.size() < 3 || w.word.size() > 7 || w.tier > maxTier) continue;
    if (blocklist.isBlocked(w.word)) continue;
    words_.push_back({w.word, w.tier});
  }
  keyOffsets_.reserve(words_.size());
  // The keys must be complete before the tables are filled, because slotOf compares through keyOf.
  // A key is as long as its word, so an offset is enough to find it.
  for (const auto& w : words_) {
    keyOffsets_.push_back(static_cast<uint32_t>(keyText_.size()));
    keyText_ += sortedLetters(w.word);
  }
  // A power of two lets a mask replace the modulo, and at least twice as many slots as words
  // leaves empty ones to end every probe: 100 words get 256 slots. An empty pool still gets 16, so
  // lookups work on it.
  size_t slots = 16;
  while (slots < 2 * words_.size()) slots *= 2;
  keySlots_.assign(slots, 0);
  wordSlots_.assign(slots, 0);
  nextSameKey_.assign(words_.size(), -1);
  // The tail of each chain, needed only while building, so a word is appended without walking its
  // chain.
  std::vector<int> lastOfKey(slots, -1);
  for (size_t i = 0; i < words_.size(); ++i) {
    const int index = static_cast<int>(i);
    // The words of one key are chained in the list's order; of equal words the first counts.
    const size_t k = slotOf(keySlots_, keyOf(index), [this](int j) { return keyOf(j); });
    // With "eat" at index 0 and "tea" at index 4, the slot of "aet" holds 1 and nextSameKey_[0]
    // becomes 4.
    if (keySlots_[k] == 0)
      keySlots_[k] = static_cast<uint32_t>(i + 1);
    else
      nextSameKey_[static_cast<size_t>(lastOfKey[k])] = index;
    lastOfKey[k] = index;
    const size_t w = slotOf(wordSlots_, words_[i].word, [this](int j) { return wordOf(j); });
    if (wordSlots_[w] == 0) wordSlots_[w] = static_cast<uint32_t>(i + 1);
  }
}

template <class TextOf>
size_t WordPool::slotOf(const std::vector<uint32_t>& slots, std::string_view text, TextOf textOf) {
  const size_t mask = slots.size() - 1;
  // Linear probing that compares the full text, since different texts can land on the same slot.
  size_t at = std::hash<std::string_view>{}(text)&mask;
  while (slots[at] != 0 && textOf(static_cast<int>(slots[at] - 1)) != text) at = (at + 1) & mask;
  return at;
}

std::string_view WordPool::keyOf(int index) const {
  const auto i = static_cast<size_t>(index);
  return {keyText_.data() + keyOffsets_[i], words_[i].word.size()};
}

int WordPool::find(std::string_view word) const {
  // An empty slot holds 0, so a missing word comes out as -1.
  return static_cast<int>(
             wordSlots_[slotOf(wordSlots_, word, [this](int j) { return wordOf(j); })]) -
         1;
}

std::vector<int> WordPool::subWords(const std::string& wheelKey, int tierCap) const {
  std::vector<int> out;
  const auto keyAt = [this](int j) { return keyOf(j); };
  for (const auto& key : subKeys(wheelKey))
    for (int i = static_cast<int>(keySlots_[slotOf(keySlots_, key, keyAt)]) - 1; i >= 0;
         i = nextSameKey_[static_cast<size_t>(i)])
      if (words_[static_cast<size_t>(i)].tier <= tierCap) out.push_back(i);
  // The words were gathered key by key, so the promised order has to be made here.
  std::sort(out.begin(), out.end(), [this](int a, int b) {
    const auto& wa = words_[static_cast<size_t>(a)].word;
    const auto& wb = words_[static_cast<size_t>(b)].word;
    if (wa.size() != wb.size()) return wa.size() > wb.size();
    return wa < wb;
  });
  return out;
}

std::vector<std::pair<std::string, int>> WordPool::wheels(int n) const {
  std::map<std::string, int> best;
  for (const auto& w : words_) {
    if (static_cast<int>(w.word.size()) != n) continue;
    // "stone" with tier 20 and "notes" with tier 10 share "enost", which ends up with tier 10.
    auto [it, added] = best.try_emplace(sortedLetters(w.word), w.tier);
    if (!added) it->second = std::min(it->second, w.tier);
  }
  return {best.begin(), best.end()};
}

BonusIndex::BonusIndex(std::string_view text) {
  // Room for every line (its letters twice, no line feed), so the buffers never move.
  text_.reserve(2 * text.size());
  entries_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(start, end - start));
    start = end + 1;
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (word.size() < 3 || word.size() > 8) continue;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The offset is taken before the letters are appended: "cat" as the first word stores
    // "actcat", and the next entry starts at 6.
    const Entry entry{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(word.size())};
    text_ += sortedLetters(word);
    text_ += word;
    entries_.push_back(entry);
  }
  // Only the entries move; their offsets stay valid. Entries of equal key become neighbours, which
  // hasBonusOnly needs for its binary search and the walk after it.
  std::sort(entries_.begin(), entries_.end(),
            [this](const Entry& a, const Entry& b) { return keyOf(a) < keyOf(b); });
}

bool BonusIndex::hasBonusOnly(const std::string& wheelKey, const WordPool& pool,
                              int tierCap) const {
  const auto before = [this](const Entry& e, std::string_view key) { return keyOf(e) < key; };
  for (const auto& key : subKeys(wheelKey)) {
    for (auto it = std::lower_bound(entries_.begin(), entries_.end(), key, before);
         it != entries_.end() && keyOf(*it) == key; ++it) {
      const int index = pool.find(wordOf(*it));
      // A pool word above the cap counts as well: tier 35 is bonus only when tierCap is 20.
      if (index < 0 || pool.at(index).tier > tierCap) return true;
    }
  }
  return false;
}

}  // namespace levelgen
