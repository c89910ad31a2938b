#include "definitions/short_gloss.h"

namespace definitions {
namespace {

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text up to the first ';' outside parentheses: "(of a ship; rare) ..." stays whole.
std::string_view firstClause(std::string_view gloss) {
  int depth = 0;
  for (size_t i = 0; i < gloss.size(); ++i) {
    if (gloss[i] == '(') ++depth;
    if (gloss[i] == ')' && depth > 0) --depth;
    if (gloss[i] == ';' && depth == 0) return gloss.substr(0, i);
  }
  return gloss;
}

// Cuts at the last word that fits, and before a parenthesis the cut would leave open.
std::string_view cutToFit(std::string_view text, size_t limit) {
  // A space just past the limit still ends a word that fits whole.
  const size_t space = text.substr(0, limit + 1).find_last_of(' ');
  std::string_view cut =
      text.substr(0, space != std::string_view::npos && space > 0 ? space : limit);
  const size_t open = cut.rfind('(');
  if (open != std::string_view::npos && cut.find(')', open) == std::string_view::npos && open > 0)
    cut = cut.substr(0, open);
  while (!cut.empty() && std::string_view(" ,;:-").find(cut.back()) != std::string_view::npos)
    cut.remove_suffix(1);
  return cut;
}

}  // namespace

std::string shortGloss(std::string_view gloss, size_t maxChars) {
  const std::string_view clause = trim(firstClause(gloss));
  if (clause.empty() || clause.front() == '"') return {};
  if (clause.size() <= maxChars) return std::string(clause);
  constexpr std::string_view kEllipsis = "...";
  const size_t room = maxChars > kEllipsis.size() ? maxChars - kEllipsis.size() : 1;
  return std::string(cutToFit(clause, room)) + std::string(kEllipsis);
}

}  // namespace definitions
