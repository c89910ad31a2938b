/*
 * Keeps a label's text and parses its colour markup lazily: setText marks the runs stale and
 * runs() rebuilds them on the next read.
 */
#include "engine/text.h"

#include "engine/view.h"

namespace engine {

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  runsDirty_ = true;
  View::noteChange();
}

const std::vector<TextRun>& Text::runs() const {
  // richText is a public field that can change without setText, so the mode of the last parse is
  // compared too.
  if (runsDirty_ || runsRich_ != richText) {
    if (richText) {
      runs_ = parseColorMarkup(text_, Color::white());
    } else {
      runs_.assign(1, TextRun{text_, Color::white(), false});
    }
    runsDirty_ = false;
    runsRich_ = richText;
  }
  return runs_;
}

Color Text::runColor(const TextRun& run) const {
  if (!run.marked) return color;
  return {run.color.r, run.color.g, run.color.b, run.color.a * color.a};
}

std::string Text::plainText() const {
  std::string out;
  for (const auto& r : runs()) out += r.text;
  return out;
}

}  // namespace engine
