#pragma once
// The level complete screen and the member change screen on the headless harness, with the
// board's fixture catalogue (group 0 "Sunrise": "Dawn" 3 levels, "Noon" 2; group 1 "Forest":
// "Pine" 1) and just enough of the screen controller: the coin label and counter, the coin
// pool, the settings button and its anchor, the game screen and the member change template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/map_manager.h"
#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/animator.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/board_scene.h"
#include "scene/complete_screen_scene.h"
#include "support/fixture_content.h"
#include "support/harness.h"
#include "ui/ui_complete_screen.h"
#include "ui/ui_controller.h"

class CompleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = std::make_unique<test::FixtureContent>("board");
    ASSERT_FALSE(content_->fault()) << *content_->fault();
    h = std::make_unique<test::Harness>([this](engine::View& scene) { build(scene); });
    prefs().setInt("Tut1", 2);
    h->runFrames(2);
    // The board has woken (it is MapManager::Ins()); the complete screen stands in for it now.
    ui->gameScreen->setActive(false);
  }

  void TearDown() override {
    h.reset();
    content_.reset();
  }

  void build(engine::View& scene) {
    engine::View* game = scene.addChild("GameScreen");
    game->setSize(1080, 1920);
    board = BuildBoardScene(*game);
    engine::View* uiView = scene.addChild("UI");
    ui = uiView->addComponent<UIController>();
    ui->gameScreen = game;
    ui->posOutLeft = uiView->addChild("PosOutLeft");
    ui->posOutLeft->setLocalPosition(-620, 800);
    ui->btnSetting = uiView->addChild("BtnSetting");
    ui->coinCounter = uiView->addChild("CoinCounter");
    ui->coinCounter->setLocalPosition(400, 860);
    ui->txtCoin = ui->coinCounter->addComponent<engine::Text>();
    ui->groupEffCoin = uiView->addChild("GroupEffCoin");
    complete = scene::BuildCompleteScreen(scene, 1920);
    ui->completeScreen = complete.root;
    ui->completeScreen1 = complete.screen;
    ui->changeMemberScr = scene::BuildChangeMemberTemplate(scene, 1920);
    ui->screenParent = &scene;
    scene_ = &scene;
  }

  static std::string textOf(const engine::Text* t) { return t ? t->text() : "<none>"; }
  static engine::PrefsStore& prefs() { return engine::current().prefs; }

  // What the board leaves behind after the end sequence of a level, then the screen shown.
  struct Pass {
    int group = 0, member = 1, level = 0, shown = 1;
    bool replay = false;
    int brilliance = 0;
    std::vector<std::string> bonus;
  };
  void show(const Pass& p) {
    board->groupDone = p.group;
    board->memberDone = p.member;
    board->levelDone = p.level;
    model::LevelPointer pointer = board->play().pointer();
    pointer.levelShow = p.shown;
    board->RestorePlay().Open(pointer);
    board->RestorePlay().SetReplay(p.replay);
    board->RestorePlay().RestoreCounts(0, p.brilliance);
    board->RestorePlay().RestoreBonusWords(p.bonus);
    complete.root->setActive(true);
    complete.root->child(0)->setActive(true);
    h->runFrames(1);
  }

  UICompleteScreen& screen() { return *complete.screen; }
  engine::Animator& clip() { return *complete.screen->animScreen; }
  int coins() { return prefs().getInt("Coin", 0); }
  int activeCoinViews() const {
    int n = 0;
    for (const auto& c : complete.screen->groupEffCoin->children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  engine::View* changeMemberScreen() const { return scene_->find("ChangeMemberScreen"); }

  std::unique_ptr<test::Harness> h;
  MapManager* board = nullptr;
  UIController* ui = nullptr;
  scene::CompleteScreenScene complete;

 private:
  engine::View* scene_ = nullptr;
  std::unique_ptr<test::FixtureContent> content_;
};
