#pragma once
// A board on the headless harness with the small fixture catalogue of tests/fixtures/board:
//   group 0 "Sunrise": member 1 "Dawn" (the first-level words NEW/WE; SEAT/EAT/TEA with a
//   coin word; SUN), member 2 "Noon" (two SUN levels); group 1 "Forest": member 1, one level.
// No screens: a recording host stands in for them and notes what the board asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/btn_char.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/board_scene.h"
#include "support/fixture_content.h"
#include "support/harness.h"
#include "support/recording_board_host.h"

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = std::make_unique<test::FixtureContent>("board");
    ASSERT_FALSE(content_->fault()) << *content_->fault();
    logs_.clear();
    engine::log::setSink(
        [this](engine::log::Level, std::string_view line) { logs_.emplace_back(line); });
    host = std::make_unique<test::RecordingBoardHost>();
    h = std::make_unique<test::Harness>(
        [this](engine::View& scene) { board = BuildBoardScene(scene); });
    // The first tutorial is done for most tests; the gate tests set it back.
    prefs().setInt("Tut1", 2);
    h->runFrames(2);
  }

  void TearDown() override {
    h.reset();
    host.reset();
    engine::log::setSink(nullptr);
    content_.reset();
  }

  static engine::PrefsStore& prefs() { return engine::current().prefs; }

  // Opens a level and waits until the wheel accepts tracing.
  void open(int group, int member, int level, int shown) {
    board->LoadMap(group, member, level, shown);
    h->runFor(0.35);  // the hidden letters are placed 0.3 s after the layout
    board->ShowStartGame();
    ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
  }

  BtnChar* button(char letter) const {
    BtnChar* b = board->FindBtnChar(letter);
    EXPECT_NE(b, nullptr) << "no free button " << letter;
    return b;
  }

  // Presses the first letter, enters the others, leaves the finger down.
  void traceHeld(const std::string& word) {
    h->press(button(word[0])->view());
    for (size_t i = 1; i < word.size(); ++i) h->enter(button(word[i])->view());
  }
  void trace(const std::string& word) {
    traceHeld(word);
    h->release();
  }
  // Traces a word and lets every animation and the completion check run out.
  void traceAndSettle(const std::string& word) {
    trace(word);
    h->runFor(1.6);
  }

  const InfoWord* word(const std::string& text) const {
    for (const InfoWord& w : board->play().answers())
      if (w.word == text) return &w;
    return nullptr;
  }
  bool logged(const std::string& text) const {
    for (const std::string& l : logs_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::string traced() const { return board->txtChoose->text(); }

  std::unique_ptr<test::Harness> h;
  MapManager* board = nullptr;
  std::unique_ptr<test::RecordingBoardHost> host;
  std::vector<std::string> logs_;

 private:
  std::unique_ptr<test::FixtureContent> content_;
};
