/*
 * Turns a block of levels into JSON text and back. Writing keys each level by its number; reading
 * goes through the shared level parser, then accepts the block only if its size, its levels and
 * its keys all pass. A failed check gives nullopt without a reason, and no state stays between
 * calls.
 */
#include "content/endless/endless_store.h"

#include <simdjson.h>

#include <fstream>
#include <system_error>

#include "content/level_json.h"
#include "content/level_validator.h"
#include "content/levelgen/writer.h"
#include "engine/resources.h"

namespace content {

std::filesystem::path endlessBlockFile(const std::filesystem::path& saveDir, int block) {
  return saveDir / "endless" / ("block_" + std::to_string(block) + ".json");
}

std::optional<std::vector<Level>> readEndlessBlock(const std::filesystem::path& saveDir, int block,
                                                   int firstNumber, int count) {
  const auto file = endlessBlockFile(saveDir, block);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  auto text = engine::readFile(file);
  if (!text) return std::nullopt;
  simdjson::dom::parser parser;
  std::vector<Level> levels;
  std::vector<std::string> keys;
  if (parseLevelFile(file.string(), simdjson::padded_string(*text), parser, levels, &keys))
    return std::nullopt;
  // The size test must come before the loop below: the parser fills keys and levels in step, so a
  // matching size keeps keys[i] in range.
  if (static_cast<int>(levels.size()) != count || firstLevelFault(levels)) return std::nullopt;
  // Keys are compared in file order: firstNumber 21 and count 3 accept only lv_21, lv_22, lv_23 in
  // that order.
  for (int i = 0; i < count; ++i)
    if (keys[size_t(i)] != "lv_" + std::to_string(firstNumber + i)) return std::nullopt;
  // The parser ignores an unreadable "a", so the number comes from the position the key check has
  // just proved.
  for (int i = 0; i < count; ++i) levels[size_t(i)].a = firstNumber + i;
  return levels;
}

std::optional<std::string> writeEndlessBlock(const std::filesystem::path& saveDir, int block,
                                             const std::vector<Level>& levels) {
  std::string text = "{\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    const Level& l = levels[i];
    const levelgen::GeneratedLevel row{l.b, l.c, l.d, l.e, l.f, {}};
    text += levelgen::levelLine("lv_" + std::to_string(l.a), l.a, row);
    text += i + 1 < levels.size() ? ",\n" : "\n";
  }
  text += "}\n";
  const auto target = endlessBlockFile(saveDir, block);
  auto temp = target;
  temp += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  {
    // The inner scope closes the stream before the rename, and the flush brings out a failed write
    // while the old file is still in place.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush())
      return "cannot write " + temp.string();
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) return "cannot write " + target.string() + ": " + ec.message();
  return std::nullopt;
}

}  // namespace content
