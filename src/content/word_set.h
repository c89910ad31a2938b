#pragma once
// A hash set of words built for the word list: ~120,000 short strings inserted at start and
// then only looked up. Words live back to back in one buffer and open-addressing tables hold
// their indices, so loading makes no allocation per word and a lookup touches a slot and one
// word. The words are spread over a few shards by their hash, so a long list fills its shards
// on threads side by side; which shard a word lands in, and so the whole set, is the same
// however many threads fill it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class WordSet {
 public:
  // Makes room for `count` words (of `bytes` letters in all) without rehashing.
  void reserve(size_t count, size_t bytes = 0);
  // Adds `word` unless present; returns whether it was added.
  bool insert(std::string_view word);
  // Adds every line of `text` (split at line feeds, empty pieces too). The text is stored
  // whole, then a long one is hashed in stretches and its shards filled on their own threads.
  void insertLines(std::string_view text);
  // Exact, case-sensitive membership.
  bool contains(std::string_view word) const;
  size_t size() const;
  bool empty() const { return size() == 0; }
  void clear();

 private:
  static constexpr size_t kShards = 4;
  struct Entry {
    uint32_t offset, length;
  };
  // A line waiting for its shard: its hash and where it lies in storage_.
  struct Pending {
    uint64_t hash;
    Entry entry;
  };
  // One open-addressing table over the shared storage_.
  struct Shard {
    std::vector<Entry> entries;
    // A slot holds the upper half of the word's hash and its entry index + 1 (0 = empty), so
    // a probe compares words only when the hash halves match.
    std::vector<uint64_t> slots;
  };
  static uint64_t hashOf(std::string_view word);
  // Bits the table index (low bits) and the slot's tag (upper half) do not use.
  static size_t shardOf(uint64_t hash) { return (hash >> 30) & (kShards - 1); }
  std::string_view wordAt(const Entry& entry) const {
    return std::string_view(storage_).substr(entry.offset, entry.length);
  }
  void reserveShard(Shard& shard, size_t count);
  void rehash(Shard& shard, size_t slots);
  // The slot holding `word` in `shard`, or the empty slot where it would go.
  size_t probe(const Shard& shard, std::string_view word, uint64_t hash) const;
  // Adds a word already in storage_ unless present; returns whether it was added.
  bool insertStored(Shard& shard, Entry entry, uint64_t hash);
  // Hashes the lines starting in [begin, end) of storage_ into one list per shard.
  void hashLines(size_t begin, size_t end, size_t textEnd,
                 std::array<std::vector<Pending>, kShards>& out) const;

  std::string storage_;
  std::array<Shard, kShards> shards_;
};

}  // namespace content
