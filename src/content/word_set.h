#pragma once
// A hash set of words built for the word list: ~120,000 short strings inserted at start and
// then only looked up. The set is split by hash into a few shards that a large insertAll fills
// side by side on their own threads (the word list is the longest part of loading). In each
// shard the words live back to back in one buffer and an open-addressing table holds their
// indices, so loading makes no allocation per word and a lookup touches a slot and one word.
#include <array>
#include <cstdint>
#include <span>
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
  // Adds many words at once, in order; each shard is filled on its own thread and fetches its
  // table slots ahead, since with a list this size almost every insert is a cache miss.
  void insertAll(std::span<const std::string_view> words);
  // Exact, case-sensitive membership.
  bool contains(std::string_view word) const;
  size_t size() const;
  bool empty() const { return size() == 0; }
  void clear();

 private:
  struct Entry {
    uint32_t offset, length;
  };
  class Shard {
   public:
    void reserve(size_t count, size_t bytes);
    bool insert(std::string_view word, uint64_t hash);
    bool contains(std::string_view word, uint64_t hash) const;
    // Inserts the words whose hash falls in this shard, in order.
    void insertMine(std::span<const std::string_view> words, size_t shard);
    size_t size() const { return entries_.size(); }
    void clear();

   private:
    // A slot holds the upper half of the word's hash and its entry index + 1 (0 = empty), so
    // a probe compares words only when the hash halves match.
    static uint64_t slot(uint64_t hash, size_t index) {
      return (hash & 0xFFFFFFFF00000000ull) | static_cast<uint64_t>(index + 1);
    }
    std::string_view wordAt(const Entry& entry) const {
      return std::string_view(storage_).substr(entry.offset, entry.length);
    }
    void rehash(size_t slots);

    std::string storage_;
    std::vector<Entry> entries_;
    std::vector<uint64_t> slots_;
  };

  static constexpr size_t kShards = 4;
  // The top bits pick the shard; the table index uses the low bits, the tag the upper half.
  static size_t shardOf(uint64_t hash) { return static_cast<size_t>(hash >> 62); }
  static uint64_t hashOf(std::string_view word);

  std::array<Shard, kShards> shards_;
};

}  // namespace content
