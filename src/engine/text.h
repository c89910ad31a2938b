#pragma once
// A text label laid out in its view's rectangle. With richText, `<color=#RRGGBB>..</color>`
// (or #RRGGBBAA) colours a run; tags nest; a malformed tag is shown as written.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/text_markup.h"

namespace engine {

enum class TextVAlign { Top, Middle, Bottom };

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text) { setText(std::move(text)); }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // The runs to draw (markup parsed when richText is on); unmarked runs use `color`.
  const std::vector<TextRun>& runs() const;
  // Marked-up runs take their tag's colour times the text's alpha, so fades cover them too.
  Color runColor(const TextRun& run) const;
  std::string plainText() const;  // the text without markup

  float fontSize = 48;  // layout units
  Color color = Color::black();
  bool bold = false;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool richText = true;
  bool wrap = false;  // wrap at the view's width
  float lineSpacing = 1.0f;
  std::string font;  // empty: the game's default font

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }

 private:
  std::string text_;
  mutable std::vector<TextRun> runs_;
  mutable bool runsDirty_ = true;
  mutable bool runsRich_ = true;
};

}  // namespace engine
