// The word list: any bytes checked as the game's list, split into lines, then looked up,
// including its own lines.
#include <cstdint>
#include <string_view>

#include "content/game_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)content::wordListFault(text);
  content::WordSet words;
  content::addLines(text, words);
  const size_t half = text.find('\n');
  (void)words.contains(text.substr(0, half));
  (void)words.contains(text);
  (void)words.contains("");
  (void)words.contains("SUN");
  return 0;
}
