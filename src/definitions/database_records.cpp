/*
 * Takes single dictionary lines apart into offsets, synsets and base forms. The readers split a
 * line into views first and copy out what they return, so results do not depend on the caller's
 * text. Counts found in a line are compared with the fields present before those fields are read.
 */
#include "definitions/database_records.h"

#include <charconv>

namespace definitions {
namespace {

// The views point into `line` and last only as long as its text. Runs of spaces make no empty
// fields, so extra spaces do not shift positions.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start < line.size()) {
    if (line[start] == ' ') {
      ++start;
      continue;
    }
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    out.push_back(line.substr(start, end - start));
    start = end;
  }
  return out;
}

// The whole field must be the number: "12x", an empty field or a value too large for T gives
// nullopt.
template <typename T>
std::optional<T> number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::uint64_t> senseOffsets(std::string_view indexLine) {
  const auto f = fields(indexLine);
  if (f.size() < 4) return {};
  const auto synsets = number<size_t>(f[2]);
  const auto pointers = number<size_t>(f[3]);
  if (!synsets || !pointers || *synsets == 0) return {};
  // After the pointer symbols come sense_cnt and tagsense_cnt, then the offsets.
  const size_t first = 4 + *pointers + 2;
  // For "dog n 2 1 @ 2 1 100 200" first is 4 + 1 + 2 = 7, and the two fields left match the count
  // of 2. Testing first >= f.size() beforehand keeps the unsigned subtraction from wrapping.
  if (first >= f.size() || f.size() - first < *synsets) return {};
  std::vector<std::uint64_t> offsets;
  for (size_t i = first; i < first + *synsets; ++i) {
    const auto offset = number<std::uint64_t>(f[i]);
    // One unreadable offset voids the line; no partial list is returned.
    if (!offset) return {};
    offsets.push_back(*offset);
  }
  return offsets;
}

std::optional<Synset> synsetAt(std::string_view dataLine, std::uint64_t offset) {
  const size_t bar = dataLine.find(" | ");
  if (bar == std::string_view::npos) return std::nullopt;
  // Only the part before the bar is split, so words of the gloss cannot pass for fields.
  const auto f = fields(dataLine.substr(0, bar));
  // offset lex_filenum ss_type w_cnt (two hex digits), then w_cnt pairs of word and lex_id.
  if (f.size() < 4 || number<std::uint64_t>(f[0]) != offset) return std::nullopt;
  // Read as hexadecimal: "10" means 16 words and needs 4 + 2 * 16 = 36 fields.
  size_t count = 0;
  const auto [end, error] = std::from_chars(f[3].data(), f[3].data() + f[3].size(), count, 16);
  if (error != std::errc() || end != f[3].data() + f[3].size() || count == 0 ||
      f.size() < 4 + 2 * count)
    return std::nullopt;
  Synset synset;
  for (size_t i = 0; i < count; ++i) {
    std::string_view word = f[4 + 2 * i];
    // An adjective may carry its position: "galore(ip)".
    if (const size_t mark = word.find('('); mark != std::string_view::npos)
      word = word.substr(0, mark);
    synset.words.emplace_back(word);
  }
  std::string_view gloss = dataLine.substr(bar + 3);
  while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r')) gloss.remove_suffix(1);
  if (gloss.empty()) return std::nullopt;
  synset.gloss = gloss;
  return synset;
}

std::vector<std::string> exceptionBases(std::string_view exceptionLine) {
  const auto f = fields(exceptionLine);
  std::vector<std::string> bases;
  // Field 0 is the inflected form itself; a line with nothing after it gives an empty list.
  for (size_t i = 1; i < f.size(); ++i) bases.emplace_back(f[i]);
  return bases;
}

}  // namespace definitions
