/*
 * Filters the source words once, in the constructor, and files their positions under their sorted
 * letters, so anagrams share a key. subWords looks up a wheel's letter subsets there, while wheels
 * scans the words themselves. The positions hold only while words_ keeps its order.
 */
#include "word_pool.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/blocklist.h"

namespace levelgen {

std::string sortedLetters(std::string word) {
  std::sort(word.begin(), word.end());
  return word;
}

WordPool::WordPool(const std::vector<content::TieredWord>& source,
                   const content::Blocklist& blocklist, int maxTier) {
  for (const auto& w : source) {
    if (w.word.size() < 3 || w.word.size() > 7 || w.tier > maxTier) continue;
    if (blocklist.isBlocked(w.word)) continue;
    words_.push_back({w.word, w.tier});
  }
  for (size_t i = 0; i < words_.size(); ++i)
    byKey_[sortedLetters(words_[i].word)].push_back(static_cast<int>(i));
}

std::vector<int> WordPool::subWords(const std::string& wheelKey, int tierCap) const {
  std::set<std::string> keys;
  const int n = static_cast<int>(wheelKey.size());
  // Each bit picks one wheel letter. The wheel must come in sorted, so that the picked letters
  // already form a key: mask 1011 on "aest" gives "aet".
  for (int mask = 1; mask < (1 << n); ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) < 3) continue;
    std::string key;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) key += wheelKey[static_cast<size_t>(i)];
    // Repeated wheel letters give the same key from several masks; the set stops its words being
    // listed twice.
    keys.insert(key);
  }
  std::vector<int> out;
  for (const auto& key : keys) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) continue;
    for (int index : it->second)
      if (words_[static_cast<size_t>(index)].tier <= tierCap) out.push_back(index);
  }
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
    // Anagrams merge into the lowest tier: "tea" at 20 and "eat" at 10 leave "aet" at 10.
    auto [it, added] = best.try_emplace(sortedLetters(w.word), w.tier);
    if (!added) it->second = std::min(it->second, w.tier);
  }
  return {best.begin(), best.end()};
}

}  // namespace levelgen
