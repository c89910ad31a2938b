#pragma once
// Words that must never be answers (and, for the hard ones, never bonus words either). The
// list holds roots; a root also blocks its usual inflections (plural, past, -ing, -er, -y, ...),
// including the forms that drop a final "e" or double the last consonant. Words in the
// [allow] section are innocent words those rules would otherwise catch (SPICY, TITTER); words
// in the [odd] section are blocked as answers exactly as written, with no inflections (HES).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace content {

class Blocklist {
 public:
  // Reads the list's text: "[hard]", "[soft]", "[odd]" and "[allow]" sections of words separated by
  // blanks; "#" starts a comment. Returns an error message for an unknown section or a word
  // before any section.
  std::optional<std::string> parse(std::string_view text);
  std::optional<std::string> load(const std::string& path);

  // Case-insensitive.
  bool isHard(std::string_view word) const;
  // Hard or soft: never an answer.
  bool isBlocked(std::string_view word) const;
  size_t rootCount() const { return hard_.size() + soft_.size() + odd_.size(); }

 private:
  static bool matches(const std::unordered_set<std::string>& roots, const std::string& word);
  std::unordered_set<std::string> hard_, soft_, odd_, allow_;
};

}  // namespace content
