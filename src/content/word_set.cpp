#include "content/word_set.h"

#include <cstring>

namespace content {

uint64_t WordSet::hashOf(std::string_view word) {
  // Eight letters at a time (most words fit in one or two steps), then a strong final mix.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ word.size();
  size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) {
    uint64_t chunk;
    std::memcpy(&chunk, word.data() + i, 8);
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  if (i < word.size()) {
    uint64_t chunk = 0;
    std::memcpy(&chunk, word.data() + i, word.size() - i);
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
  }
  h ^= h >> 29;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 32;
  return h;
}

void WordSet::reserve(size_t count, size_t bytes) {
  entries_.reserve(count);
  storage_.reserve(storage_.size() + bytes);
  size_t slots = 16;
  while (slots < count * 2) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

void WordSet::rehash(size_t slots) {
  slots_.assign(slots, 0);
  const size_t mask = slots - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const uint64_t hash = hashOf(wordAt(entries_[i]));
    size_t s = hash & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = slot(hash, i);
  }
}

bool WordSet::insertHashed(std::string_view word, uint64_t hash) {
  if ((entries_.size() + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
  const uint64_t tag = hash & 0xFFFFFFFF00000000ull;
  const size_t mask = slots_.size() - 1;
  size_t s = hash & mask;
  while (slots_[s] != 0) {
    if ((slots_[s] & 0xFFFFFFFF00000000ull) == tag &&
        wordAt(entries_[(slots_[s] & 0xFFFFFFFFu) - 1]) == word)
      return false;
    s = (s + 1) & mask;
  }
  entries_.push_back({static_cast<uint32_t>(storage_.size()), static_cast<uint32_t>(word.size())});
  storage_.append(word);
  slots_[s] = slot(hash, entries_.size() - 1);
  return true;
}

void WordSet::insertAll(std::span<const std::string_view> words) {
  reserve(size() + words.size());
  std::vector<uint64_t> hashes(words.size());
  for (size_t i = 0; i < words.size(); ++i) hashes[i] = hashOf(words[i]);
  const size_t mask = slots_.size() - 1;
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i + kAhead < words.size()) __builtin_prefetch(&slots_[hashes[i + kAhead] & mask]);
    insertHashed(words[i], hashes[i]);
  }
}

void WordSet::insertLines(std::string_view text) {
  // Room for a word in every six letters, without counting the lines first: the table never
  // grows while it fills and, for a real word list, stays sparse enough for short probes.
  reserve(size() + text.size() / 6 + 16, text.size());
  constexpr size_t kAhead = 16;
  struct Pending {
    std::string_view word;
    uint64_t hash;
  };
  Pending ring[kAhead];
  size_t queued = 0, start = 0;
  auto push = [&](std::string_view word) {
    const uint64_t hash = hashOf(word);
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    Pending& p = ring[queued % kAhead];
    if (queued >= kAhead) insertHashed(p.word, p.hash);
    p = {word, hash};
    ++queued;
  };
  while (true) {
    const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
    if (!found) {
      push(text.substr(start));
      break;
    }
    const size_t end = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    push(text.substr(start, end - start));
    start = end + 1;
  }
  for (size_t i = queued > kAhead ? queued - kAhead : 0; i < queued; ++i)
    insertHashed(ring[i % kAhead].word, ring[i % kAhead].hash);
}

bool WordSet::contains(std::string_view word) const {
  if (slots_.empty()) return false;
  const uint64_t hash = hashOf(word);
  const uint64_t tag = hash & 0xFFFFFFFF00000000ull;
  const size_t mask = slots_.size() - 1;
  for (size_t s = hash & mask; slots_[s] != 0; s = (s + 1) & mask) {
    if ((slots_[s] & 0xFFFFFFFF00000000ull) == tag &&
        wordAt(entries_[(slots_[s] & 0xFFFFFFFFu) - 1]) == word)
      return true;
  }
  return false;
}

void WordSet::clear() {
  storage_.clear();
  entries_.clear();
  slots_.clear();
}

}  // namespace content
