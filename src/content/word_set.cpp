#include "content/word_set.h"

namespace content {

uint64_t WordSet::hashOf(std::string_view word) {
  // FNV-1a with a final mix: words are short, so the per-byte loop is the whole cost.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : word) h = (h ^ c) * 1099511628211ull;
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ull;
  h ^= h >> 32;
  return h;
}

void WordSet::reserve(size_t count) {
  entries_.reserve(count);
  size_t slots = 16;
  while (slots < count * 2) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

void WordSet::rehash(size_t slots) {
  slots_.assign(slots, 0);
  const size_t mask = slots - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    size_t s = entries_[i].hash & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = static_cast<uint32_t>(i + 1);
  }
}

bool WordSet::insert(std::string_view word) {
  if ((entries_.size() + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
  const uint64_t hash = hashOf(word);
  const size_t mask = slots_.size() - 1;
  size_t s = hash & mask;
  while (slots_[s] != 0) {
    const Entry& e = entries_[slots_[s] - 1];
    if (e.hash == hash && wordAt(e) == word) return false;
    s = (s + 1) & mask;
  }
  entries_.push_back({static_cast<uint32_t>(storage_.size()), static_cast<uint32_t>(word.size()),
                      hash});
  storage_.append(word);
  slots_[s] = static_cast<uint32_t>(entries_.size());
  return true;
}

bool WordSet::contains(std::string_view word) const {
  if (slots_.empty()) return false;
  const uint64_t hash = hashOf(word);
  const size_t mask = slots_.size() - 1;
  for (size_t s = hash & mask; slots_[s] != 0; s = (s + 1) & mask) {
    const Entry& e = entries_[slots_[s] - 1];
    if (e.hash == hash && wordAt(e) == word) return true;
  }
  return false;
}

void WordSet::clear() {
  storage_.clear();
  entries_.clear();
  slots_.clear();
}

}  // namespace content
