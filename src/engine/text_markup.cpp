/*
 * Splits text with colour tags into runs of one colour each. The parser walks from one '<' to the
 * next with a stack of open colours: an opening tag pushes, a closing tag pops, and the top, or
 * the base colour when the stack is empty, colours the text between. "a<color=red>b</color>c"
 * gives a in the base colour, b in red and marked, and c in the base colour again.
 */
#include "engine/text_markup.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

std::optional<Color> parseColorValue(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  struct Named {
    std::string_view name;
    uint32_t rgb;
  };
  static constexpr std::array<Named, 12> kNames = {{{"red", 0xFF0000},
                                                    {"green", 0x008000},
                                                    {"blue", 0x0000FF},
                                                    {"white", 0xFFFFFF},
                                                    {"black", 0x000000},
                                                    {"yellow", 0xFFFF00},
                                                    {"orange", 0xFFA500},
                                                    {"purple", 0x800080},
                                                    {"cyan", 0x00FFFF},
                                                    {"magenta", 0xFF00FF},
                                                    {"grey", 0x808080},
                                                    {"gray", 0x808080}}};
  for (const Named& n : kNames)
    if (value == n.name) return Color::hex(n.rgb);
  if (value.empty() || value.front() != '#') return std::nullopt;
  value.remove_prefix(1);
  // Eight digits fill the 32 bits exactly, so this check also keeps the shifts below from losing
  // any.
  if (value.size() != 6 && value.size() != 8) return std::nullopt;
  uint32_t bits = 0;
  for (char c : value) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    bits = bits << 4 | static_cast<uint32_t>(digit);
  }
  if (value.size() == 6) return Color::hex(bits);
  // The last two digits are the alpha: FF000080 splits into FF0000 and 0x80 / 255, about 0.5.
  return Color::hex(bits >> 8, (bits & 0xFF) / 255.0f);
}

void appendRun(std::vector<TextRun>& runs, std::string_view text, Color color, bool marked) {
  if (text.empty()) return;
  // marked must match as well, so tagged text that happens to have the base colour stays a run of
  // its own.
  if (!runs.empty() && runs.back().color == color && runs.back().marked == marked)
    runs.back().text.append(text);
  else
    runs.push_back({std::string(text), color, marked});
}

}  // namespace

bool hasColorMarkup(std::string_view text) {
  return text.find("<color=") != std::string_view::npos;
}

std::vector<TextRun> parseColorMarkup(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    if (open == std::string_view::npos) break;
    // Taken before the tag changes the stack, since the text in front of the tag still has the old
    // colour.
    const Color current = stack.empty() ? base : stack.back();
    appendRun(runs, text.substr(i, open - i), current, !stack.empty());
    const std::string_view rest = text.substr(open);
    const size_t close = rest.find('>');
    if (rest.starts_with("</color>") && !stack.empty()) {
      stack.pop_back();
      i = open + 8;
      continue;
    }
    if (rest.starts_with("<color=") && close != std::string_view::npos) {
      // The prefix is 7 characters long and has no '>', so close is at least 7 and the length
      // cannot underflow. For "<color=red>" close is 10 and the value is 3 long.
      if (auto color = parseColorValue(rest.substr(7, close - 7))) {
        stack.push_back(*color);
        i = open + close + 1;
        continue;
      }
    }
    // Only the '<' is consumed, so a valid tag later in the same text is still found. A closing
    // tag with nothing open also lands here, and appendRun joins the pieces again.
    appendRun(runs, "<", current, !stack.empty());  // not a tag we know: keep it as text
    i = open + 1;
  }
  // The rest after the last '<' handled; a tag left open colours it to the end.
  if (i < text.size())
    appendRun(runs, text.substr(i), stack.empty() ? base : stack.back(), !stack.empty());
  return runs;
}

}  // namespace engine
