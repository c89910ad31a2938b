#pragma once
// The level list on the headless harness with a small catalogue made in memory:
//   group 0 "Sunrise": members "Dawn" (10 levels), "Noon" (8), "Dusk" (5)   levels 1-23
//   group 1 "Forest":  members "Pine" (4), "Oak" (4)                       levels 24-31
//   groups 2 to 4:     one member of 3 levels each                         levels 32-40
// Level n of the catalogue has n % 5 + 3 wheel letters. The screen controller is a plain
// object set as the instance, so only the list's own behaviour runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/level_map_manager.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "scene/level_screen_scene.h"
#include "support/harness.h"
#include "ui/group_item.h"
#include "ui/level_item.h"
#include "ui/member_item.h"
#include "ui/ui_controller.h"
#include "ui/ui_level_screen.h"

class LevelsTest : public ::testing::Test {
 protected:
  struct GroupSpec {
    const char* name;
    const char* theme;
    std::vector<std::pair<const char*, int>> members;
  };

  void SetUp() override {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    catalogue_ = std::make_unique<LevelMapManager>();
    makeCatalogue({{"Sunrise", "grp_sunrise", {{"Dawn", 10}, {"Noon", 8}, {"Dusk", 5}}},
                   {"Forest", "grp_forest", {{"Pine", 4}, {"Oak", 4}}},
                   {"Desert", "grp_desert", {{"Dune", 3}}},
                   {"Ocean", "grp_ocean", {{"Reef", 3}}},
                   {"Snow", "grp_snow", {{"Frost", 3}}}});
    h = std::make_unique<test::Harness>(
        [this](engine::View& scene) { built = scene::BuildLevelScreen(scene, 1920); });
    GameContext::current().controller = &ui_;
  }

  void TearDown() override {
    h.reset();
    GameContext::current().controller = nullptr;
    engine::log::setSink(nullptr);
  }

  void makeCatalogue(const std::vector<GroupSpec>& groups) {
    int n = 0;
    for (const GroupSpec& g : groups) {
      GroupLevel group;
      group.a = g.name;
      group.c = g.theme;
      Group records;
      for (const auto& [name, lc] : g.members) {
        LevelMember m;
        m.a = name;
        m.d = std::string(name) + ".jpg";
        m.lc = lc;
        group.lstMember.push_back(m);
        catalogue_->BGThumbnailData.thumbnails.push_back(name);
        Member levels;
        for (int i = 0; i < lc; ++i, ++n) {
          Level l;
          l.b = std::string("ABCDEFGHIJ").substr(0, static_cast<size_t>(n % 5 + 3));
          levels.lstLevel.push_back(l);
        }
        records.lstMember.push_back(levels);
      }
      catalogue_->lstGroupLv.push_back(group);
      catalogue_->lstLevelAll.lstGroup.push_back(records);
    }
    catalogue_->BGThumbnailData.Build();
  }

  // Shows the screen (the list builds itself, unseen, the first time) and the list, as the
  // screen controller does when the list opens, and lets the layouts settle.
  void show() {
    built.root->setActive(true);
    h->runFrames(3);
    screen().scrollView->setActive(true);
    screen().scrollView->setScale(1.0f);
    h->runFrames(2);
  }
  UILevelScreen& screen() { return *built.screen; }
  GroupItem& row(int g) { return *screen().lstGroupItem.at(static_cast<size_t>(g)); }
  MemberItem& tile(int g, int k) { return *row(g).lstMember.at(static_cast<size_t>(k)); }
  // The level buttons shown in a row's grid, in order.
  static std::vector<LevelItem*> buttons(GroupItem& r) {
    std::vector<LevelItem*> out;
    for (const auto& c : r.trnsLevel->children())
      if (c->activeSelf()) out.push_back(c->getComponent<LevelItem>());
    return out;
  }
  static int shownLetters(const LevelItem& b) {
    int n = 0;
    for (const auto& c : b.groupChar->children()) n += c->activeSelf();
    return n;
  }
  static bool interactable(const engine::View* v) {
    return v->getComponent<engine::Button>()->interactable;
  }
  static void marks(int maxGroup, int maxMember, int maxLevel) {
    prefs().setInt("MaxGroup", maxGroup);
    prefs().setInt("MaxMember", maxMember);
    prefs().setInt("MaxMemberAll", maxMember);
    prefs().setInt("MaxLevel", maxLevel);
  }
  static engine::PrefsStore& prefs() { return engine::current().prefs; }

  std::unique_ptr<test::Harness> h;
  scene::LevelScreenScene built;
  UIController ui_;

 private:
  std::unique_ptr<LevelMapManager> catalogue_;
};
