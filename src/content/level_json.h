#pragma once
// Reading the catalogue, level files and the picture set into records. Each record is read
// field by field by name: unknown keys are skipped, missing ones keep their defaults, a value of
// the wrong type in a field the game uses is a fault of the file, and a carried field that
// nothing reads is ignored whatever its type. Empty, broken or deeply nested text is a fault
// too, never a crash.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_records.h"

namespace engine {
class Resources;
}
namespace simdjson {
struct padded_string;
namespace dom {
class parser;
}
}  // namespace simdjson

namespace content {

// "levels/base_level_group_<group>_<member>": group from 0, member from 1.
std::string levelResourceName(int group, int member);
// "LevelDaily/<month>/daily_group_<day>", no leading zeros.
std::string dailyResourceName(int month, int day);

// Each returns nullopt on success or one message naming the resource and the fault; on a
// fault the output is left as it was before the call.
std::optional<std::string> readCatalogue(const engine::Resources& resources, std::string_view name,
                                         simdjson::dom::parser& parser,
                                         std::vector<GroupLevel>& groups);
std::optional<std::string> readLevelFile(const engine::Resources& resources, std::string_view name,
                                         simdjson::dom::parser& parser, std::vector<Level>& levels,
                                         std::vector<std::string>* keys = nullptr);
// "bg_thumbnail": {"thumbnails": ["forest_1", ...]}.
std::optional<std::string> readThumbnails(const engine::Resources& resources, std::string_view name,
                                          simdjson::dom::parser& parser, ThumbnailData& data);

// The same readers over text already in memory; `name` only names the text in a fault.
std::optional<std::string> parseCatalogue(std::string_view name,
                                          const simdjson::padded_string& text,
                                          simdjson::dom::parser& parser,
                                          std::vector<GroupLevel>& groups);
std::optional<std::string> parseLevelFile(std::string_view name,
                                          const simdjson::padded_string& text,
                                          simdjson::dom::parser& parser, std::vector<Level>& levels,
                                          std::vector<std::string>* keys = nullptr);
std::optional<std::string> parseThumbnails(std::string_view name,
                                           const simdjson::padded_string& text,
                                           simdjson::dom::parser& parser, ThumbnailData& data);

}  // namespace content
