#pragma once
// The level catalogue: every group, member and level, read once at start and then only read.
// It also holds the theme table (a colour, a picture and a material name per theme key).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_records.h"
#include "engine/math.h"

class GameDictionary;
namespace content {
class EndlessLevels;
}

class LevelMapManager {
 public:
  static LevelMapManager* Ins;
  LevelMapManager();
  ~LevelMapManager();
  LevelMapManager(const LevelMapManager&) = delete;
  LevelMapManager& operator=(const LevelMapManager&) = delete;

  // Reads "bg_thumbnail", "level_map" and then every member's level file. On the first fault
  // it stops, empties the tree and returns false; lastError() then names the resource and the
  // fault. A missing picture set is only a warning (members then have no thumbnails).
  bool LoadLevelMap();
  // Reads "levels/base_level_group_<g>_<k+1>" for every member of lstGroupLv into lstLevelAll.
  bool LoadAllLevelData();
  const std::string& lastError() const { return error_; }

  // Theme colour of a key; transparent black for a key outside the table.
  engine::Color GetColor(std::string_view key) const;
  // Theme material ("mat_forest") and picture ("img_forest"); "grp_sunrise"'s for other keys.
  std::string GetMat(std::string_view key) const;
  std::string GetSprites(std::string_view key) const;

  // Past the catalogue an "Endless" group follows, of generated levels in blocks of the last
  // member's size, when the game has the words to make them (endless_catalogue.cpp). Its
  // members are listed up to the block the player has reached.
  bool IsEndless(int group) const { return endless_ && group == endlessGroup_; }
  // The pointer is at (group, member): in the last catalogue group the first block is made
  // ahead; in the Endless group the member's block is listed (made or read first, which waits
  // only when the worker is still on it) and the next one made ahead.
  void ReachEndless(int group, int member);

  std::vector<GroupLevel> lstGroupLv;
  MapInfo lstLevelAll;
  ThumbnailData BGThumbnailData;

 private:
  void clearTree();
  void AddEndlessGroup();
  void AddEndlessMember(std::vector<Level> levels);
  std::string error_;
  std::shared_ptr<content::EndlessLevels> endless_;
  int endlessGroup_ = -1;
};

namespace content {

struct Theme {
  std::string_view key;  // "grp_forest"
  engine::Color color;
};
// The 23 themes in declaration order.
const std::array<Theme, 23>& themes();
// Index of a theme key in themes(), or nullopt.
std::optional<size_t> themeIndex(std::string_view key);

// The threads that share out `members` member files at start: a few, at most the worker pool's
// size, and one for a small catalogue.
size_t loaderThreads(size_t members);
// Loads the catalogue and the word list into the given instances; the first fault is returned
// as one line for the start-up to print before it exits.
std::optional<std::string> loadGameContent(LevelMapManager& catalogue, GameDictionary& words);
// The game's own start refuses a catalogue whose first level lacks the first tutorial's words
// (the test catalogues of single features have none): the fault as one line, or nullopt.
std::optional<std::string> firstTutorialFault(const LevelMapManager& catalogue);
// The game's word list holds every answer of the catalogue: one missing says the list was cut
// short or swapped, which would quietly change which bonus words count. The fault naming the
// first answer missing, or nullopt.
std::optional<std::string> answerMissingFromWords(const LevelMapManager& catalogue,
                                                  const GameDictionary& words);

}  // namespace content
