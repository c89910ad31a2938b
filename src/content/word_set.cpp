#include "content/word_set.h"

#include <algorithm>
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
  leaveSortedForm();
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

void WordSet::leaveSortedForm() {
  if (!sorted_) return;
  sorted_ = false;
  if (hasEmptyLine_) {
    hasEmptyLine_ = false;
    entries_.push_back({static_cast<uint32_t>(storage_.size()), 0});
  }
  size_t slots = 16;
  while (slots < (entries_.size() + 1) * 2) slots *= 2;
  rehash(slots);
}

bool WordSet::insertHashed(std::string_view word, uint64_t hash) {
  leaveSortedForm();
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

namespace {

// The scan below reads eight bytes at a time, a word's worth, so the text is followed by this
// many zero bytes and a read at the start of the last line stays inside the buffer.
constexpr size_t kPadding = 8;
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

uint64_t load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Index of the first line feed at or after `i`, or `size`: eight bytes per step, since a
// byte loop mispredicts on every line of a list this varied.
size_t lineEnd(const char* text, size_t i, size_t size) {
  for (; i + 8 <= size; i += 8) {
    const uint64_t x = load8(text + i) ^ (kOnes * '\n');
    const uint64_t found = (x - kOnes) & ~x & kHighs;  // the lowest flag is the first match
    if (found) return i + static_cast<size_t>(__builtin_ctzll(found)) / 8;
  }
  while (i < size && text[i] != '\n') ++i;
  return i;
}

// The first eight bytes of a line as a big-endian number, bytes past its end zeroed: two
// lines whose keys differ are in the order of their keys (a zeroed byte is a line that ended).
uint64_t sortKey(const char* line, size_t length) {
  const uint64_t key = __builtin_bswap64(load8(line));
  return length >= 8 ? key : key & ~(~0ull >> (length * 8));
}

// Byte order of two short words, inline: a library call per pair costs more than this.
bool before(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  if (i < n) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  return a.size() < b.size();
}

}  // namespace

bool WordSet::keepSortedLines(std::string_view text) {
  // Offsets are 32 bits wide; a list that large (none is) simply goes into the table.
  if (text.size() >= UINT32_MAX - kPadding) return false;
  storage_.reserve(text.size() + kPadding);
  storage_.assign(text);
  storage_.append(kPadding, '\0');
  // Counting the lines first (a fast vector scan) sizes the list exactly.
  entries_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  const char* base = storage_.data();
  const size_t size = text.size();
  std::string_view previous;
  uint64_t previousKey = 0;
  size_t start = 0;
  while (true) {
    const size_t end = lineEnd(base, start, size);
    const std::string_view line(base + start, end - start);
    const uint64_t key = line.empty() ? 0 : sortKey(line.data(), line.size());
    if (line.empty()) {
      hasEmptyLine_ = true;
    } else if (previous.empty() || key > previousKey ||
               (key == previousKey && before(previous, line))) {
      entries_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(line.size())});
      previous = line;
      previousKey = key;
    } else if (key != previousKey || previous != line) {
      clear();
      return false;
    }
    if (end == size) break;
    start = end + 1;
  }
  sorted_ = true;
  return true;
}

void WordSet::insertLines(std::string_view text) {
  if (empty() && keepSortedLines(text)) return;
  insertLinesHashed(text);
}

void WordSet::insertLinesHashed(std::string_view text) {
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
  if (sorted_) return containsSorted(word);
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

bool WordSet::containsSorted(std::string_view word) const {
  if (word.empty()) return hasEmptyLine_;
  if (entries_.empty()) return false;
  // The probe's first eight bytes, as the scan keyed the lines (it is copied to a padded
  // buffer first, as a word may end anywhere); the words compare in full only when their
  // keys match. The halving has no branch on the answer, whose every step is a coin toss.
  char padded[8] = {};
  std::memcpy(padded, word.data(), std::min<size_t>(word.size(), 8));
  const uint64_t key = sortKey(padded, word.size());
  auto less = [&](const Entry& e) {
    const uint64_t k = sortKey(storage_.data() + e.offset, e.length);
    return k < key || (k == key && before(wordAt(e), word));
  };
  const Entry* first = entries_.data();
  for (size_t n = entries_.size(); n > 1;) {
    const size_t half = n / 2;
    first = less(first[half]) ? first + half : first;
    n -= half;
  }
  first += less(*first) ? 1 : 0;
  return first != entries_.data() + entries_.size() && wordAt(*first) == word;
}

void WordSet::clear() {
  storage_.clear();
  entries_.clear();
  slots_.clear();
  sorted_ = false;
  hasEmptyLine_ = false;
}

}  // namespace content
