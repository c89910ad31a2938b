#include "content/word_set.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

namespace content {
namespace {

// Below this many lines threads cost more than they save.
constexpr size_t kThreadedLines = 20000;
// Slots are fetched this many inserts ahead: with a list this size almost every insert would
// otherwise wait for a cache miss.
constexpr size_t kAhead = 16;

// Runs `job(0..count-1)`, on threads when `threaded`; the caller's thread takes job 0.
void runJobs(size_t count, bool threaded, const std::function<void(size_t)>& job) {
  if (!threaded) {
    for (size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < count; ++i) helpers.emplace_back(job, i);
  job(0);
  for (auto& helper : helpers) helper.join();
}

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
  storage_.reserve(storage_.size() + bytes);
  // The hash spreads words evenly; a little headroom keeps a shard from rehashing.
  const size_t each = count / kShards + count / (kShards * 16) + 1;
  for (Shard& shard : shards_) reserveShard(shard, shard.entries.size() + each);
}

void WordSet::reserveShard(Shard& shard, size_t count) {
  shard.entries.reserve(count);
  size_t slots = 16;
  while (slots < count * 2) slots *= 2;
  if (slots > shard.slots.size()) rehash(shard, slots);
}

void WordSet::rehash(Shard& shard, size_t slots) {
  shard.slots.assign(slots, 0);
  const size_t mask = slots - 1;
  for (size_t i = 0; i < shard.entries.size(); ++i) {
    const uint64_t hash = hashOf(wordAt(shard.entries[i]));
    size_t s = hash & mask;
    while (shard.slots[s] != 0) s = (s + 1) & mask;
    shard.slots[s] = (hash & 0xFFFFFFFF00000000ull) | static_cast<uint64_t>(i + 1);
  }
}

size_t WordSet::probe(const Shard& shard, std::string_view word, uint64_t hash) const {
  const uint64_t tag = hash & 0xFFFFFFFF00000000ull;
  const size_t mask = shard.slots.size() - 1;
  size_t s = hash & mask;
  while (shard.slots[s] != 0) {
    if ((shard.slots[s] & 0xFFFFFFFF00000000ull) == tag &&
        wordAt(shard.entries[(shard.slots[s] & 0xFFFFFFFFu) - 1]) == word)
      return s;
    s = (s + 1) & mask;
  }
  return s;
}

bool WordSet::insertStored(Shard& shard, Entry entry, uint64_t hash) {
  if ((shard.entries.size() + 1) * 2 > shard.slots.size())
    rehash(shard, shard.slots.empty() ? 16 : shard.slots.size() * 2);
  const size_t s = probe(shard, wordAt(entry), hash);
  if (shard.slots[s] != 0) return false;
  shard.entries.push_back(entry);
  shard.slots[s] = (hash & 0xFFFFFFFF00000000ull) | static_cast<uint64_t>(shard.entries.size());
  return true;
}

bool WordSet::insert(std::string_view word) {
  const uint64_t hash = hashOf(word);
  Shard& shard = shards_[shardOf(hash)];
  if (!shard.slots.empty() && shard.slots[probe(shard, word, hash)] != 0) return false;
  const Entry entry{static_cast<uint32_t>(storage_.size()), static_cast<uint32_t>(word.size())};
  storage_.append(word);
  return insertStored(shard, entry, hash);
}

void WordSet::hashLines(size_t begin, size_t end, size_t textEnd,
                        std::array<std::vector<Pending>, kShards>& out) const {
  const char* text = storage_.data();
  for (size_t start = begin; start < end;) {
    const void* found = std::memchr(text + start, '\n', textEnd - start);
    const size_t stop =
        found ? static_cast<size_t>(static_cast<const char*>(found) - text) : textEnd;
    const Entry entry{static_cast<uint32_t>(start), static_cast<uint32_t>(stop - start)};
    const uint64_t hash = hashOf(wordAt(entry));
    out[shardOf(hash)].push_back({hash, entry});
    start = stop + 1;
  }
}

void WordSet::insertLines(std::string_view text) {
  const size_t base = storage_.size();
  storage_.append(text);
  const size_t textEnd = storage_.size();
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const bool threaded = lines >= kThreadedLines;
  const size_t stretches = threaded ? kShards : 1;
  // Stretch k holds the lines that start in [starts[k], starts[k + 1]); each boundary is the
  // start of a line, and the last stretch ends past the text so its final piece (after the
  // last line feed, maybe empty) is one of its lines.
  std::vector<size_t> starts(stretches + 1, textEnd + 1);
  starts[0] = base;
  for (size_t k = 1; k < stretches; ++k) {
    const size_t from = base + k * text.size() / stretches;
    const void* found = std::memchr(storage_.data() + from - 1, '\n', textEnd - (from - 1));
    if (found)
      starts[k] = static_cast<size_t>(static_cast<const char*>(found) - storage_.data()) + 1;
  }
  // Every job works on lists and a shard of its own and puts them in place at the end: side
  // by side in one array they would share cache lines between the threads at every line.
  std::vector<std::array<std::vector<Pending>, kShards>> hashed(stretches);
  runJobs(stretches, threaded, [&](size_t k) {
    std::array<std::vector<Pending>, kShards> mine;
    for (auto& list : mine) list.reserve(lines / (stretches * kShards) * 9 / 8 + 16);
    hashLines(starts[k], starts[k + 1], textEnd, mine);
    hashed[k] = std::move(mine);
  });
  // Each shard takes its lines stretch by stretch, so in text order: the first of repeated
  // lines is the one kept, whatever the threads did.
  size_t added = 0;
  std::array<size_t, kShards> addedTo{};
  runJobs(kShards, threaded, [&](size_t s) {
    Shard shard = std::move(shards_[s]);
    size_t count = 0, mine = 0;
    for (const auto& lists : hashed) count += lists[s].size();
    reserveShard(shard, shard.entries.size() + count);
    const size_t mask = shard.slots.size() - 1;
    for (const auto& lists : hashed) {
      const std::vector<Pending>& list = lists[s];
      for (size_t i = 0; i < list.size(); ++i) {
        if (i + kAhead < list.size())
          __builtin_prefetch(&shard.slots[list[i + kAhead].hash & mask]);
        mine += insertStored(shard, list[i].entry, list[i].hash);
      }
    }
    shards_[s] = std::move(shard);
    addedTo[s] = mine;
  });
  for (size_t n : addedTo) added += n;
  // A reload of the same list adds no word, so it keeps no second copy of the text either.
  if (added == 0) storage_.resize(base);
}

bool WordSet::contains(std::string_view word) const {
  const uint64_t hash = hashOf(word);
  const Shard& shard = shards_[shardOf(hash)];
  if (shard.slots.empty()) return false;
  return shard.slots[probe(shard, word, hash)] != 0;
}

size_t WordSet::size() const {
  size_t n = 0;
  for (const Shard& shard : shards_) n += shard.entries.size();
  return n;
}

void WordSet::clear() {
  storage_.clear();
  for (Shard& shard : shards_) shard = Shard{};
}

}  // namespace content
