// A screen waiting for the player asks for no frames: every behaviour of the whole game that
// only follows other state, or waits on a timer, lets a window sleep once things have settled
// (drifting decorations rest 12 s after the last input).
#include "flow_fixture.h"

namespace {

// Enough frames for the start-up and the drift to settle, then the seconds the window may
// sleep (0 would mean a frame is wanted at once).
double settledSleep(test::Harness& h) {
  h.runFor(14.0);
  h.runFrames(3);
  return h.app().secondsUntilWork();
}

TEST_F(FlowTest, TheMainScreenAndALevelWaitingForInputLetTheWindowSleep) {
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  pointAt(0, 1, 1, 2);
  boot();
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  EXPECT_GT(settledSleep(*h), 0.0) << "the main screen";
  h->tap(game.ui->btnPlay);
  ASSERT_TRUE(waitPlayable());
  EXPECT_GT(settledSleep(*h), 0.0) << "a level waiting for input";
}

}  // namespace
