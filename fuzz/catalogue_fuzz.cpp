// The catalogue and the member picture set, as the game reads them.
#include <simdjson.h>

#include <cstdint>

#include "content/level_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static simdjson::dom::parser parser;
  const simdjson::padded_string text(reinterpret_cast<const char*>(data), size);
  std::vector<GroupLevel> groups;
  (void)content::parseCatalogue("fuzz", text, parser, groups);
  ThumbnailData pictures;
  (void)content::parseThumbnails("fuzz", text, parser, pictures);
  return 0;
}
