// LevelMapManager's Endless group: listed after the catalogue's last group, its members filled
// block by block from the generated levels, and each block kept in the save folder as it is
// reached.
#include <algorithm>

#include "content/endless/endless_levels.h"
#include "content/endless/endless_pictures.h"
#include "content/endless/endless_store.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"

namespace {

// Enough of the catalogue's end for the wheel and answer rests to reach across it.
constexpr size_t kTailLevels = 200;

std::filesystem::path saveFolder() {
  const auto& store = engine::current().prefs;
  return store.isPersistent() ? store.file().parent_path() : std::filesystem::path();
}

}  // namespace

namespace content {

EndlessSetup endlessSetupOf(const MapInfo& catalogue) {
  EndlessSetup setup;
  setup.blockSize = 0;
  int levels = 0;
  for (const Group& g : catalogue.lstGroup)
    for (const Member& m : g.lstMember) levels += static_cast<int>(m.lstLevel.size());
  setup.firstLevel = levels + 1;
  // The last members, newest first, until the tail is long enough; then put in order.
  for (auto g = catalogue.lstGroup.rbegin(); g != catalogue.lstGroup.rend(); ++g)
    for (auto m = g->lstMember.rbegin(); m != g->lstMember.rend(); ++m) {
      if (setup.blockSize == 0) setup.blockSize = static_cast<int>(m->lstLevel.size());
      for (auto l = m->lstLevel.rbegin(); l != m->lstLevel.rend(); ++l)
        if (setup.tail.size() < kTailLevels) setup.tail.push_back(*l);
    }
  std::reverse(setup.tail.begin(), setup.tail.end());
  if (setup.blockSize <= 0) setup.blockSize = 20;
  return setup;
}

}  // namespace content

void LevelMapManager::AddEndlessGroup() {
  const auto& resources = engine::current().resources;
  const auto answers = resources.path("answer_words"), words = resources.path("ospd");
  const auto& groups = lstLevelAll.lstGroup;
  if (!answers || !words || groups.empty() || groups.back().lstMember.empty()) return;

  const content::EndlessSetup setup = content::endlessSetupOf(lstLevelAll);
  const std::filesystem::path saveDir = saveFolder();
  endless_ = std::make_shared<content::EndlessLevels>(
      content::EndlessSources{*answers, *words, saveDir}, setup);

  endlessGroup_ = static_cast<int>(lstGroupLv.size());
  GroupLevel group;
  group.a = "Endless";
  group.b = "endless";
  group.c = "grp_starlight";
  lstGroupLv.push_back(std::move(group));
  lstLevelAll.lstGroup.emplace_back();
  for (std::string_view key : content::kEndlessPictures) {
    BGThumbnailData.thumbnails.emplace_back(key);
    BGThumbnailData.Data[std::string(key)] = std::string(key);
  }
  // The blocks reached before, as they were played.
  if (saveDir.empty()) return;
  for (int block = 1;; ++block) {
    auto stored = content::readEndlessBlock(
        saveDir, block, setup.firstLevel + (block - 1) * setup.blockSize, setup.blockSize);
    if (!stored) break;
    AddEndlessMember(std::move(*stored));
  }
}

void LevelMapManager::AddEndlessMember(std::vector<Level> levels) {
  auto& members = lstGroupLv[static_cast<size_t>(endlessGroup_)].lstMember;
  const size_t k = members.size();
  LevelMember member;
  member.a = std::string(content::kEndlessMemberNames[k % content::kEndlessMemberNames.size()]);
  member.aa = levels.empty() ? 0 : levels.front().a;
  member.bb = levels.empty() ? 0 : levels.back().a;
  member.d = std::string(content::kEndlessPictures[k % content::kEndlessPictures.size()]) + ".jpg";
  member.lc = static_cast<int32_t>(levels.size());
  members.push_back(std::move(member));
  lstLevelAll.lstGroup[static_cast<size_t>(endlessGroup_)].lstMember.push_back({std::move(levels)});
}

void LevelMapManager::ReachEndless(int group, int member) {
  if (!endless_) return;
  const int listed =
      static_cast<int>(lstGroupLv[static_cast<size_t>(endlessGroup_)].lstMember.size());
  if (group == endlessGroup_ - 1) {
    if (listed == 0) endless_->prepare(1);
    return;
  }
  if (group != endlessGroup_ || member < 1 || member > listed + 1) return;
  if (member == listed + 1) {
    if (!endless_->ready(member))
      engine::log::plain("endless levels: waiting for block " + std::to_string(member));
    std::vector<Level> levels = endless_->take(member);
    const std::filesystem::path saveDir = saveFolder();
    if (!saveDir.empty())
      if (auto fault = content::writeEndlessBlock(saveDir, member, levels))
        engine::log::warning("endless levels: " + *fault);
    AddEndlessMember(std::move(levels));
    // The level that opens a block already lists and keeps it: the next block is asked for
    // from the following level on, so its word indexes are not built at the same moment.
    return;
  }
  // The block after the last listed one is made while this one is played.
  if (member == listed) endless_->prepare(member + 1);
}
