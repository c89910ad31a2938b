// The pointer keys against the catalogue (the ranges of every stored number are
// stored_values.cpp).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "content/level_map_manager.h"
#include "engine/prefs_store.h"
#include "game/stored_values.h"

namespace {

// Room for the advance past the last level.
constexpr int32_t kMostStoredLevelNumber = std::numeric_limits<int32_t>::max() - 1;

// The number of levels a member lists, at least one (an empty member is refused at load).
int32_t storedLevelsOf(const Member& member) {
  return std::max<int32_t>(1, static_cast<int32_t>(member.lstLevel.size()));
}

void mendStoredPointer(engine::PrefsStore& store, LevelMapManager& catalogue, int& mended) {
  const auto& groups = catalogue.lstLevelAll.lstGroup;
  if (groups.empty()) return;
  const int32_t lastGroup = static_cast<int32_t>(groups.size()) - 1;
  const int32_t group = keepStoredInRange(store, "Group", 0, lastGroup, 0, mended);
  // The endless group lists its members as they are reached, as the board does.
  catalogue.ReachEndless(group, store.getInt("IdGroup", 1));
  const auto& members = groups[static_cast<size_t>(group)].lstMember;
  if (members.empty()) return;
  const int32_t member =
      keepStoredInRange(store, "IdGroup", 1, static_cast<int32_t>(members.size()), 1, mended);
  const int32_t level = keepStoredInRange(
      store, "Level", 0, storedLevelsOf(members[static_cast<size_t>(member - 1)]) - 1, 0, mended);
  // The shown number is the level's place in the whole catalogue, which is known up to the
  // endless group (its earlier blocks are not listed until reached).
  if (!catalogue.IsEndless(group)) {
    int64_t shown = level + 1;
    for (int32_t g = 0; g < group; ++g)
      for (const auto& m : groups[static_cast<size_t>(g)].lstMember) shown += storedLevelsOf(m);
    for (int32_t m = 0; m < member - 1; ++m)
      shown += storedLevelsOf(members[static_cast<size_t>(m)]);
    const int32_t stored = store.getInt("LevelShow", 1);
    if (shown <= kMostStoredLevelNumber && stored != shown) {
      mendStoredKey(store, "LevelShow", std::to_string(stored), static_cast<int32_t>(shown),
                    "not the number of the level the pointer names");
      ++mended;
    }
  }
  const int32_t shownNow = store.getInt("LevelShow", 1);
  const int32_t maxLevel = store.getInt("MaxLevel", 1);
  if (maxLevel < shownNow) {
    mendStoredKey(store, "MaxLevel", std::to_string(maxLevel), shownNow, "below the level shown");
    ++mended;
  }
  // The unlock marks name a member the catalogue has (the endless group's grow as reached).
  const int32_t maxGroup = keepStoredInRange(store, "MaxGroup", 0, lastGroup, 0, mended);
  const auto& unlocked = groups[static_cast<size_t>(maxGroup)].lstMember;
  if (!catalogue.IsEndless(maxGroup) && !unlocked.empty())
    keepStoredInRange(store, "MaxMember", 1, static_cast<int32_t>(unlocked.size()), 1, mended);
  const int32_t maxMember = store.getInt("MaxMember", 1);
  if (store.hasKey("MaxMemberAll") && store.getInt("MaxMemberAll", 1) != maxMember) {
    mendStoredKey(store, "MaxMemberAll", std::to_string(store.getInt("MaxMemberAll", 1)), maxMember,
                  "not the same as MaxMember");
    ++mended;
  }
}

}  // namespace

int mendStoredValues(engine::PrefsStore& store, LevelMapManager* catalogue) {
  const engine::PrefsStore::Step step = store.beginStep();
  int mended = mendStoredRanges(store);
  if (catalogue) mendStoredPointer(store, *catalogue, mended);
  return mended;
}
