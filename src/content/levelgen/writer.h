#pragma once
// Writes the generated content as our own fixed JSON layout: keys in level order, every field
// present, one level per line, so a regenerated catalogue diffs cleanly.
#include <filesystem>
#include <optional>
#include <string>

#include "content/levelgen/campaign.h"

namespace levelgen {

// One level of a level file: `  "<key>": {"a": <a>, "b": ..., "f": <tier>}`, without a comma.
std::string levelLine(const std::string& key, int a, const GeneratedLevel& level);

// Writes level_map.json, levels/*.json, LevelDaily/<m>/*.json and bg_thumbnail.json under
// `out`, replacing earlier generated level files there. Returns an error or nullopt.
std::optional<std::string> writeContent(const Generated& content, const std::filesystem::path& out);

}  // namespace levelgen
