#pragma once
// A set of words built for the word list: ~120,000 short strings inserted at start and then
// only looked up. Words live back to back in one buffer. A list whose lines come in byte order
// (the shipped one does) is kept as that buffer and the lines' places in it, found in one scan
// and searched by halves; any other list, and any word added later, goes into an
// open-addressing table of indices, so a lookup touches a slot and one word. Either way
// loading makes no allocation per word.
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
  bool insert(std::string_view word) { return insertHashed(word, hashOf(word)); }
  // Adds many words at once; the table slots are fetched ahead, since with a list this size
  // almost every insert is a cache miss.
  void insertAll(std::span<const std::string_view> words);
  // Adds every line of `text` (split at line feeds, empty pieces too) in one pass. Into an
  // empty set, lines in byte order are kept sorted with no table at all; otherwise they go
  // into the table, its slots fetched a few lines ahead.
  void insertLines(std::string_view text);
  // Exact, case-sensitive membership.
  bool contains(std::string_view word) const;
  size_t size() const { return entries_.size() + (hasEmptyLine_ ? 1 : 0); }
  bool empty() const { return size() == 0; }
  void clear();

 private:
  struct Entry {
    uint32_t offset, length;
  };
  // A slot holds the upper half of the word's hash and its entry index + 1 (0 = empty), so a
  // probe compares words only when the hash halves match.
  static uint64_t slot(uint64_t hash, size_t index) {
    return (hash & 0xFFFFFFFF00000000ull) | static_cast<uint64_t>(index + 1);
  }
  static uint64_t hashOf(std::string_view word);
  std::string_view wordAt(const Entry& entry) const {
    return std::string_view(storage_.data() + entry.offset, entry.length);
  }
  void rehash(size_t slots);
  bool insertHashed(std::string_view word, uint64_t hash);
  // Keeps `text` as it stands when its non-empty lines rise strictly (a repeat right after
  // itself is dropped); returns false, leaving the set empty, at the first line out of order.
  bool keepSortedLines(std::string_view text);
  void insertLinesHashed(std::string_view text);
  // Moves a sorted set into the table before anything is added to it.
  void leaveSortedForm();
  bool containsSorted(std::string_view word) const;

  std::string storage_;
  std::vector<Entry> entries_;
  std::vector<uint64_t> slots_;
  // Sorted form: entries_ are in byte order, slots_ is empty, and the empty word, which would
  // sort first, is this flag instead of an entry.
  bool sorted_ = false;
  bool hasEmptyLine_ = false;
};

}  // namespace content
