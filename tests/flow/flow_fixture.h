#pragma once
// The whole game scene on the headless harness with the small board fixture catalogue:
//   group 0 "Sunrise": member 1 "Dawn" (NEW/WE; SEAT/EAT/TEA with a coin word; SUN),
//   member 2 "Noon" (two SUN levels); group 1 "Forest": member 1, one level.
// Sound goes to the silent backend on the game clock, so tests can read what was played.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/btn_char.h"
#include "board/map_manager.h"
#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/null/audio_null.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "game/sound_effect.h"
#include "scene/game_scene.h"
#include "support/fixture_content.h"
#include "support/harness.h"
#include "ui/sound_controller.h"

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = std::make_unique<test::FixtureContent>("board");
    ASSERT_FALSE(content_->fault()) << *content_->fault();
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    h = std::make_unique<test::Harness>();
  }

  void TearDown() override {
    h.reset();
    engine::log::setSink(nullptr);
    content_.reset();
  }

  // Builds the game scene (after the test has written the keys it starts from).
  void boot(std::optional<Autoplay::Options> bot = std::nullopt) {
    h->load([&](engine::View& scene) {
      scene::GameSceneOptions options;
      options.autoplay = bot;
      game = scene::BuildGameScene(scene, h->app().canvasSize().y, std::move(options));
    });
  }
  // Waits until the wheel of the level in play accepts tracing.
  bool waitPlayable(double timeout = 3.0) {
    return h->runUntil([this] { return game.board->isPlaying && game.board->isMapLoaded; },
                       timeout);
  }
  void trace(const std::string& word, bool releaseFinger = true) {
    std::vector<BtnChar*> used;
    for (size_t i = 0; i < word.size(); ++i) {
      BtnChar* b = game.board->FindBtnChar(word[i]);
      ASSERT_NE(b, nullptr) << word;
      if (i == 0)
        h->press(b->view());
      else
        h->enter(b->view());
    }
    if (releaseFinger) h->release();
  }
  // How often an effect was started.
  int played(SoundEffect effect) const {
    const auto index = static_cast<size_t>(effect);
    auto* backend = dynamic_cast<engine::NullAudioBackend*>(&game.sound->backend());
    int n = 0;
    for (const auto& r : backend->history()) n += r.clip == game.sound->lstSfx[index]->name;
    return n;
  }
  static engine::PrefsStore& prefs() { return engine::current().prefs; }
  // The pointer and the unlock marks at a given level of the fixture.
  static void pointAt(int group, int member, int level, int shown) {
    prefs().setInt("Group", group);
    prefs().setInt("IdGroup", member);
    prefs().setInt("Level", level);
    prefs().setInt("LevelShow", shown);
    prefs().setInt("MaxLevel", shown);
  }

  std::unique_ptr<test::Harness> h;
  scene::GameScene game;

 private:
  std::unique_ptr<test::FixtureContent> content_;
};
