#pragma once
// A gloss cut to one short line for the screen: its first clause only (examples and further
// remarks follow a ';'), and at most `maxChars` characters, cut at a word with "..." after it.
#include <cstddef>
#include <string>
#include <string_view>

namespace definitions {

inline constexpr size_t kShortGlossChars = 120;

// Empty when the gloss holds no definition (only a quoted example, or nothing).
std::string shortGloss(std::string_view gloss, size_t maxChars = kShortGlossChars);

}  // namespace definitions
