#include "endless_art.h"

#include "content/endless/endless_pictures.h"

namespace art {

std::vector<std::string> endlessPictureKeys() {
  return {content::kEndlessPictures.begin(), content::kEndlessPictures.end()};
}

std::optional<Col> endlessColour(const std::string& key) {
  // Violet, teal, rose and deep blue: the sky past the last sunset of the catalogue.
  static const Col colours[] = {{0.45f, 0.32f, 0.72f, 1},
                                {0.18f, 0.55f, 0.60f, 1},
                                {0.78f, 0.38f, 0.52f, 1},
                                {0.22f, 0.30f, 0.66f, 1}};
  const auto& keys = content::kEndlessPictures;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return colours[i % 4];
  return std::nullopt;
}

}  // namespace art
