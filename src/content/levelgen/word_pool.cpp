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
  for (const auto& w : source) {
    if (w.word.size() < 3 || w.word.size() > 7 || w.tier > maxTier) continue;
    if (blocklist.isBlocked(w.word)) continue;
    words_.push_back({w.word, w.tier});
  }
  for (size_t i = 0; i < words_.size(); ++i) {
    byKey_[sortedLetters(words_[i].word)].push_back(static_cast<int>(i));
    index_.emplace(words_[i].word, static_cast<int>(i));
  }
}

int WordPool::find(std::string_view word) const {
  auto it = index_.find(std::string(word));
  return it == index_.end() ? -1 : it->second;
}

std::vector<int> WordPool::subWords(const std::string& wheelKey, int tierCap) const {
  std::vector<int> out;
  for (const auto& key : subKeys(wheelKey)) {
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
    auto [it, added] = best.try_emplace(sortedLetters(w.word), w.tier);
    if (!added) it->second = std::min(it->second, w.tier);
  }
  return {best.begin(), best.end()};
}

BonusIndex::BonusIndex(std::string_view text) {
  text_.reserve(2 * text.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(start, end - start));
    start = end + 1;
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (word.size() < 3 || word.size() > 8) continue;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Entry entry{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(word.size())};
    text_ += sortedLetters(word);
    text_ += word;
    entries_.push_back(entry);
  }
  text_.shrink_to_fit();
  entries_.shrink_to_fit();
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
      if (index < 0 || pool.at(index).tier > tierCap) return true;
    }
  }
  return false;
}

}  // namespace levelgen
