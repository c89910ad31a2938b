#include "content/word_set.h"

#include <algorithm>
#include <bit>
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
  // The words are copied out of the source, which stays as it is; a repeat follows its twin.
  entries_.reserve(sortedCount_ + 1);
  storage_.reserve(sortedEnd_ - sortedBegin_);
  std::string_view previous;
  for (size_t start = sortedBegin_; start < sortedEnd_;) {
    const size_t end = source_.find('\n', start);
    const std::string_view line =
        std::string_view(source_).substr(start, std::min(end, sortedEnd_) - start);
    if (line != previous) {
      entries_.push_back(
          {static_cast<uint32_t>(storage_.size()), static_cast<uint32_t>(line.size())});
      storage_.append(line);
      previous = line;
    }
    start += line.size() + 1;
  }
  if (hasEmptyLine_) {
    hasEmptyLine_ = false;
    entries_.push_back({static_cast<uint32_t>(storage_.size()), 0});
  }
  sortedBegin_ = sortedEnd_ = sortedCount_ = 0;
  sampleKeys_ = {};
  sampleStarts_ = {};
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

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

uint64_t load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Flags the line feeds among eight bytes; the lowest flag is the first line feed (flags above
// a true one may be false).
uint64_t lineFeeds(const char* p) {
  const uint64_t x = load8(p) ^ (kOnes * '\n');
  return (x - kOnes) & ~x & kHighs;
}

// Index of the first line feed at or after `i`, or `size`. Sixteen bytes per step, with no
// branch on where in them the feed is: nearly every word ends within the first step, and a
// branch on a length this varied mispredicts on every other line.
size_t lineEnd(const char* text, size_t i, size_t size) {
  for (; i + 16 <= size; i += 16) {
    const unsigned low = static_cast<unsigned>(std::countr_zero(lineFeeds(text + i)));
    const unsigned high = static_cast<unsigned>(std::countr_zero(lineFeeds(text + i + 8)));
    const unsigned bit = low < 64 ? low : 64 + high;
    if (bit < 128) return i + bit / 8;
  }
  for (; i + 8 <= size; i += 8)
    if (const uint64_t found = lineFeeds(text + i))
      return i + static_cast<size_t>(std::countr_zero(found)) / 8;
  while (i < size && text[i] != '\n') ++i;
  return i;
}

// The first eight bytes of a line as a big-endian number, bytes past its end zeroed: two
// lines whose keys differ are in the order of their keys (a zeroed byte is a line that ended).
// `readable` bytes may be read from `line` (its length and whatever text follows it).
uint64_t sortKey(const char* line, size_t length, size_t readable) {
  if (readable < 8) {
    char padded[8] = {};
    std::memcpy(padded, line, length);
    return __builtin_bswap64(load8(padded));
  }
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

// The byte order of two lines of `base` whose first eight bytes compare equal as sort keys:
// negative, zero or positive. The rest is compared eight bytes at a time as sort keys too, in
// line: half the words of a list are that long and share that much with the word before, and
// a library call or two per such pair showed in profiles.
int compareAfterEqualKeys(const char* base, size_t size, std::string_view a, std::string_view b) {
  const size_t aStart = static_cast<size_t>(a.data() - base);
  const size_t bStart = static_cast<size_t>(b.data() - base);
  for (size_t i = 8; i < a.size() && i < b.size(); i += 8) {
    const uint64_t aKey =
        sortKey(a.data() + i, std::min<size_t>(8, a.size() - i), size - aStart - i);
    const uint64_t bKey =
        sortKey(b.data() + i, std::min<size_t>(8, b.size() - i), size - bStart - i);
    if (aKey != bKey) return aKey < bKey ? -1 : 1;
  }
  // Equal keys where a line ended mean the shorter line is the start of the longer one.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

bool WordSet::keepSortedLines() {
  // Offsets of the table form are 32 bits wide; a list that large (none is) goes there as well.
  if (source_.size() >= UINT32_MAX) return false;
  const char* base = source_.data();
  const size_t size = source_.size();
  std::string_view previous;
  uint64_t previousKey = 0;
  size_t count = 0, begin = 0, last = 0;
  bool emptyLine = false, trailing = false;
  auto giveUp = [this] {
    sampleKeys_.clear();
    sampleStarts_.clear();
    return false;
  };
  // Room for a sample in every 64 bytes: words average under eight letters and a line feed.
  sampleKeys_.reserve(size / 64 + 1);
  sampleStarts_.reserve(size / 64 + 1);
  for (size_t start = 0;;) {
    const size_t end = lineEnd(base, start, size);
    const std::string_view line(base + start, end - start);
    if (line.empty()) {
      emptyLine = true;
      trailing = count > 0;
    } else {
      if (trailing) return giveUp();
      const uint64_t key = sortKey(line.data(), line.size(), size - start);
      // In a sorted list the keys rise from line to line; only lines sharing their first
      // eight bytes need a closer look.
      bool distinct = count == 0 || key > previousKey;
      if (!distinct) {
        if (key < previousKey) return giveUp();
        const int order = compareAfterEqualKeys(base, size, previous, line);
        if (order > 0) return giveUp();
        distinct = order < 0;
      }
      if (distinct) {
        if (count == 0) begin = start;
        if (count % kSampleEvery == 0) {
          sampleKeys_.push_back(key);
          sampleStarts_.push_back(static_cast<uint32_t>(start));
        }
        ++count;
      }
      previous = line;
      previousKey = key;
      last = end;
    }
    if (end == size) break;
    start = end + 1;
  }
  sorted_ = true;
  hasEmptyLine_ = emptyLine;
  sortedBegin_ = begin;
  sortedEnd_ = last;
  sortedCount_ = count;
  return true;
}

void WordSet::insertLines(std::string_view text) { adoptLines(std::string(text)); }

void WordSet::adoptLines(std::string text) {
  if (empty()) {
    clear();
    source_ = std::move(text);
    if (!keepSortedLines()) insertLinesHashed(source_);
    return;
  }
  leaveSortedForm();  // its words are read from the source replaced below
  insertLinesHashed(text);
  source_ = std::move(text);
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
  if (sampleKeys_.empty()) return false;
  // Halving over the sampled lines finds the run of lines that may hold the word; their keys
  // sit in a small array, and words compare in full only when keys match. The halving has no
  // branch on the answer, whose every step is a coin toss.
  const char* base = source_.data();
  const size_t size = source_.size();
  const uint64_t key = sortKey(word.data(), word.size(), word.size());
  auto lineAt = [&](size_t start) {
    return std::string_view(base + start, lineEnd(base, start, sortedEnd_) - start);
  };
  auto sampleBefore = [&](size_t i) {
    return sampleKeys_[i] < key ||
           (sampleKeys_[i] == key && before(lineAt(sampleStarts_[i]), word));
  };
  size_t first = 0;  // the first sample not before the word
  for (size_t n = sampleKeys_.size(); n > 1;) {
    const size_t half = n / 2;
    first = sampleBefore(first + half - 1) ? first + half : first;
    n -= half;
  }
  first += sampleBefore(first) ? 1 : 0;
  if (first < sampleKeys_.size() && lineAt(sampleStarts_[first]) == word) return true;
  if (first == 0) return false;
  // The lines after the sample before the word, up to the next sample, in order.
  const size_t stop = first < sampleStarts_.size() ? sampleStarts_[first] : sortedEnd_;
  size_t start = sampleStarts_[first - 1];
  start += lineAt(start).size() + 1;
  while (start < stop) {
    const std::string_view line = lineAt(start);
    const uint64_t lineKey = sortKey(line.data(), line.size(), size - start);
    if (lineKey > key) return false;
    if (lineKey == key) {
      if (line == word) return true;
      if (!before(line, word)) return false;
    }
    start += line.size() + 1;
  }
  return false;
}

void WordSet::clear() {
  source_.clear();
  sampleKeys_.clear();
  sampleStarts_.clear();
  storage_.clear();
  entries_.clear();
  slots_.clear();
  sorted_ = false;
  hasEmptyLine_ = false;
  sortedBegin_ = sortedEnd_ = sortedCount_ = 0;
}

}  // namespace content
