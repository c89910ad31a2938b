#pragma once
// Long level numbers in one-line labels ("LEVEL 70110 COMPLETE"): the font shrinks from its
// largest size as far as the text needs to fit its view's width. The width is estimated from
// the bold face's glyphs on the wide side (capitals 0.78 of the size, digits 0.7, a space 0.35),
// so a fitted label never touches its plate's ends.
#include <string_view>

namespace engine {
class Text;
}

float FittedFontSize(std::string_view text, float width, float largest);
// Sets the label's font size for its current text (no label: nothing).
void FitToWidth(engine::Text* label, float largest);
