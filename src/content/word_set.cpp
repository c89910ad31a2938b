#include "content/word_set.h"

#include <cstring>
#include <thread>

namespace content {

namespace {
// Below this many words threads cost more than they save.
constexpr size_t kThreadedInsert = 20000;
}  // namespace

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
  // The hash spreads words evenly; a little headroom keeps a shard from rehashing.
  const size_t each = count / kShards + count / (kShards * 16) + 1;
  for (Shard& s : shards_) s.reserve(each, bytes / kShards + bytes / (kShards * 16));
}

bool WordSet::insert(std::string_view word) {
  const uint64_t hash = hashOf(word);
  return shards_[shardOf(hash)].insert(word, hash);
}

void WordSet::insertAll(std::span<const std::string_view> words) {
  if (words.size() < kThreadedInsert) {
    for (size_t s = 0; s < kShards; ++s) shards_[s].insertMine(words, s);
    return;
  }
  std::array<std::thread, kShards - 1> helpers;
  for (size_t s = 1; s < kShards; ++s)
    helpers[s - 1] = std::thread([this, words, s] { shards_[s].insertMine(words, s); });
  shards_[0].insertMine(words, 0);
  for (std::thread& t : helpers) t.join();
}

bool WordSet::contains(std::string_view word) const {
  const uint64_t hash = hashOf(word);
  return shards_[shardOf(hash)].contains(word, hash);
}

size_t WordSet::size() const {
  size_t n = 0;
  for (const Shard& s : shards_) n += s.size();
  return n;
}

void WordSet::clear() {
  for (Shard& s : shards_) s.clear();
}

void WordSet::Shard::reserve(size_t count, size_t bytes) {
  entries_.reserve(entries_.size() + count);
  storage_.reserve(storage_.size() + bytes);
  size_t slots = 16;
  while (slots < (entries_.size() + count) * 2) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

void WordSet::Shard::rehash(size_t slots) {
  slots_.assign(slots, 0);
  const size_t mask = slots - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const uint64_t hash = hashOf(wordAt(entries_[i]));
    size_t s = hash & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = slot(hash, i);
  }
}

bool WordSet::Shard::insert(std::string_view word, uint64_t hash) {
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

void WordSet::Shard::insertMine(std::span<const std::string_view> words, size_t shard) {
  struct Mine {
    std::string_view word;
    uint64_t hash;
  };
  std::vector<Mine> mine;
  mine.reserve(words.size() / kShards + words.size() / (kShards * 16) + 1);
  size_t bytes = 0;
  for (std::string_view w : words) {
    const uint64_t hash = hashOf(w);
    if (shardOf(hash) != shard) continue;
    mine.push_back({w, hash});
    bytes += w.size();
  }
  reserve(mine.size(), bytes);
  const size_t mask = slots_.size() - 1;
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < mine.size(); ++i) {
    if (i + kAhead < mine.size()) __builtin_prefetch(&slots_[mine[i + kAhead].hash & mask]);
    insert(mine[i].word, mine[i].hash);
  }
}

bool WordSet::Shard::contains(std::string_view word, uint64_t hash) const {
  if (slots_.empty()) return false;
  const uint64_t tag = hash & 0xFFFFFFFF00000000ull;
  const size_t mask = slots_.size() - 1;
  for (size_t s = hash & mask; slots_[s] != 0; s = (s + 1) & mask) {
    if ((slots_[s] & 0xFFFFFFFF00000000ull) == tag &&
        wordAt(entries_[(slots_[s] & 0xFFFFFFFFu) - 1]) == word)
      return true;
  }
  return false;
}

void WordSet::Shard::clear() {
  storage_.clear();
  entries_.clear();
  slots_.clear();
}

}  // namespace content
