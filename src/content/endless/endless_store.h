#pragma once
// Generated levels kept in the save folder once played, so a replay shows the level the player
// met even after the generator changes. One file per block, "endless/block_<k>.json" (k from 1),
// in the catalogue's level file format; it is written beside its place and renamed over it, so
// a kill leaves the old file or the new one, never half of one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/level_records.h"

namespace content {

std::filesystem::path endlessBlockFile(const std::filesystem::path& saveDir, int block);

// The stored levels of block `block` (from 1), or nullopt when the file is missing or is not a
// sound block of `count` levels numbered from `firstNumber` (a damaged file is made again).
std::optional<std::vector<Level>> readEndlessBlock(const std::filesystem::path& saveDir, int block,
                                                   int firstNumber, int count);

// Writes the block atomically; returns an error, or nullopt.
std::optional<std::string> writeEndlessBlock(const std::filesystem::path& saveDir, int block,
                                             const std::vector<Level>& levels);

}  // namespace content
