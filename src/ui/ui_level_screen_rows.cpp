// The level list keeps up with a group that grows during play: the Endless group gains a
// member each time the player reaches a new block of its levels.
#include "content/level_map_manager.h"
#include "engine/layout.h"
#include "engine/view.h"
#include "ui/group_item.h"
#include "ui/ui_level_screen.h"

void UILevelScreen::RefreshGrownRows() {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue) return;
  bool grown = false;
  for (GroupItem* row : lstGroupItem) {
    const auto g = static_cast<size_t>(row->groupMember);
    if (g >= catalogue->lstGroupLv.size() ||
        catalogue->lstGroupLv[g].lstMember.size() == row->lstMember.size())
      continue;
    if (groupOpen == row) {
      groupOpen->CloseGroup();
      groupOpen = nullptr;
      memberOpen = nullptr;
    }
    row->LoadGroupItem(row->groupMember);
    grown = true;
  }
  if (!grown) return;
  NumberLevels();
  if (content)
    if (auto* rows = content->getComponent<engine::RowLayout>()) rows->apply();
}
