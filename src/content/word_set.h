#pragma once
// A set of words built for the word list: ~120,000 short strings inserted at start and then
// only looked up. A list whose lines come in byte order (the shipped one does) is kept as the
// text it was read as, checked in one scan and searched by halves, so loading it allocates
// nothing and touches no memory but the text. Any other list, and any word added later, goes
// into an open-addressing table of indices over words stored back to back in one buffer, so a
// lookup touches a slot and one word; that form too makes no allocation per word.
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
  // The same, keeping `text` itself (no copy) as source(): lines in byte order are searched
  // in place.
  void adoptLines(std::string text);
  // Whether the set searches its source in place: its lines, bar leading and trailing empty
  // ones, never fall in byte order (a line may repeat the one before it).
  bool keptInByteOrder() const { return sorted_; }
  // The text last given to adoptLines (empty after clear()).
  const std::string& source() const { return source_; }
  // Exact, case-sensitive membership.
  bool contains(std::string_view word) const;
  size_t size() const {
    return (sorted_ ? sortedCount_ : entries_.size()) + (hasEmptyLine_ ? 1 : 0);
  }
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
  // Searches source_ in place when its lines rise strictly (a repeat right after itself is
  // harmless, empty lines may only lead or trail); returns false, leaving the set empty but for
  // the source, at the first line out of order.
  bool keepSortedLines();
  void insertLinesHashed(std::string_view text);
  // Moves a sorted set into the table before anything is added to it.
  void leaveSortedForm();
  bool containsSorted(std::string_view word) const;

  std::string source_;
  std::string storage_;
  std::vector<Entry> entries_;
  std::vector<uint64_t> slots_;
  // Sorted form: the lines of source_[sortedBegin_, sortedEnd_) are the words in byte order,
  // entries_ and slots_ are empty, and the empty word is this flag instead of a line. Every
  // kSampleEvery-th word is sampled: where it starts and its sort key (its first eight bytes).
  static constexpr size_t kSampleEvery = 8;
  std::vector<uint64_t> sampleKeys_;
  std::vector<uint32_t> sampleStarts_;
  bool sorted_ = false;
  bool hasEmptyLine_ = false;
  size_t sortedBegin_ = 0, sortedEnd_ = 0, sortedCount_ = 0;
};

}  // namespace content
