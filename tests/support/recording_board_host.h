#pragma once
// A board host without screens for board tests: it writes down what the board asked of the
// world ("ShowLetterWarning 2", "LevelCompleted", ...) and keeps the shuffle flag and the
// tips shown. While it lives it is the current game's host.
#include <algorithm>
#include <string>
#include <vector>

#include "board/board_host.h"
#include "game/game_context.h"

namespace test {

class RecordingBoardHost : public BoardHost {
 public:
  RecordingBoardHost() : previous_(GameContext::current().boardHost) {
    GameContext::current().boardHost = this;
  }
  ~RecordingBoardHost() override {
    if (GameContext::current().boardHost == this) GameContext::current().boardHost = previous_;
  }
  RecordingBoardHost(const RecordingBoardHost&) = delete;
  RecordingBoardHost& operator=(const RecordingBoardHost&) = delete;

  bool called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  void ShowLetterWarning(const std::string& letters) override {
    calls.push_back("ShowLetterWarning " + letters);
  }
  void ShowBonusWordWarning() override { calls.push_back("ShowBonusWordWarning"); }
  void ShowTip(const std::string& text) override { tips.push_back(text); }
  bool HasTip() override { return true; }
  void SlideControlsOut(bool bonusButtonToo) override {
    calls.push_back(bonusButtonToo ? "SlideControlsOut with bonus" : "SlideControlsOut");
  }
  void SlideBackButtonOut(bool) override { calls.push_back("SlideBackButtonOut"); }
  void SetSwapping(bool on) override { swapping = on; }
  void LevelCompleted() override { calls.push_back("LevelCompleted"); }
  void LeftLevel(bool) override { calls.push_back("LeftLevel"); }

  std::vector<std::string> calls;
  std::vector<std::string> tips;
  bool swapping = false;

 private:
  BoardHost* previous_;
};

}  // namespace test
