/*
 * Divides a label's width by its estimated length in ems to choose a font size.
 */
#include "ui/label_fit.h"

#include <algorithm>

#include "engine/text.h"
#include "engine/view.h"

namespace {

float estimatedEms(std::string_view text) {
  float ems = 0;
  for (const char c : text) ems += c == ' ' ? 0.35f : (c >= '0' && c <= '9') ? 0.7f : 0.78f;
  return ems;
}

}  // namespace

// "LEVEL 12" is 3.9 + 0.35 + 1.4 = 5.65 ems, so a width of 226 allows size 40.
float FittedFontSize(std::string_view text, float width, float largest) {
  const float ems = estimatedEms(text);
  if (ems <= 0 || width <= 0) return largest;
  return std::min(largest, width / ems);
}

void FitToWidth(engine::Text* label, float largest) {
  if (!label) return;
  label->fontSize = FittedFontSize(label->plainText(), label->view()->size().x, largest);
}
