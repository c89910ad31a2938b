#pragma once
// Texts as the views give them: colour markup runs ("Play <color=#EA20BC>WORD</color>!") and the
// style a text is laid out in. A back-end's text baker turns them into pixels.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  bool marked = false;  // coloured by markup rather than the text's own colour
  bool operator==(const TextRun&) const = default;
};

// Splits colour markup into runs. Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> for a
// few plain names, closed by </color>; they nest. Anything else that looks like a tag, and a
// colour that does not parse, stays in the text as written, so a typo shows instead of vanishing.
std::vector<TextRun> parseColorMarkup(std::string_view text, Color base);
bool hasColorMarkup(std::string_view text);

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;
  bool bold = true;
  TextAlign align = TextAlign::Center;
  int wrapWidth = 0;  // pixels; 0 means lines break only at '\n'
  float lineSpacing = 1.0f;
};

}  // namespace engine
