/*
 * Checks video playback from the decoder up to the view, on small clips written to a temporary
 * directory. The decoder turns a file into timed RGBA frames; the player publishes them under a
 * picture name as update() advances its clock, and reports through callbacks; the surface ties a
 * player to its view's Image and is driven by the app's frame loop. Decoding needs real time while
 * the clock moves by the step passed in, so the loops sleep briefly before each step and are
 * bounded, so that a stuck player fails a test instead of hanging it.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/temp_dir.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_probe.h"
#include "engine/video/video_surface.h"
#include "engine/view.h"
#include "support/test_video.h"

namespace {

using engine::FramePictures;
using engine::video::VideoPlayer;

class VideoTest : public ::testing::Test {
 protected:
  // Twelve 64x48 frames at 12 a second make a clip of one second, and the numbers expected below
  // follow from that. If writing fails, the fatal assertion here keeps the test body from running.
  void SetUp() override {
    clip_ = dir_.path() / "clip.mp4";
    ASSERT_TRUE(testsupport::writeTestVideo(clip_, 12, 64, 48, 12));
  }
  // Steps the player at 60 frames a second of wall time until it leaves Playing (bounded).
  static void playOut(VideoPlayer& player) {
    // At most 600 steps of 1/60 s, which is 10 s on the player's clock, ample for the one-second
    // clip. The 2 ms sleep gives decoding time to deliver.
    for (int i = 0; i < 600 && player.state() == VideoPlayer::State::Playing; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      player.update(1.0f / 60);
    }
  }
  void writeFile(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read at once.
    std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
  }
  enginetest::TempDir dir_;
  std::filesystem::path clip_;
};

TEST_F(VideoTest, DecoderReadsEveryFrameInOrderAsRgba) {
  engine::video::VideoDecoder decoder;
  ASSERT_TRUE(decoder.open(clip_)) << decoder.error();
  EXPECT_EQ(decoder.width(), 64);
  EXPECT_EQ(decoder.height(), 48);
  EXPECT_NEAR(decoder.duration(), 1.0, 0.1);
  engine::video::VideoFrame frame;
  int count = 0;
  // Starts below zero so that a first frame at time 0 passes the strictly rising check.
  double last = -1;
  while (decoder.next(frame)) {
    ++count;
    EXPECT_EQ(frame.rgba.size(), 64u * 48u * 4u);
    EXPECT_GT(frame.time, last);
    last = frame.time;
  }
  EXPECT_EQ(count, 12);
  // The loop ends whenever next() returns false, so the empty error is what shows that the clip
  // ended rather than broke off.
  EXPECT_TRUE(decoder.error().empty()) << decoder.error();
}

TEST_F(VideoTest, PlayerShowsFramesThroughAFramePictureAndFinishesOnce) {
  VideoPlayer player("video/test");
  int started = 0, finished = 0, failed = 0;
  player.onStarted = [&] { ++started; };
  player.onFinished = [&] { ++finished; };
  player.onFailed = [&](const std::string&) { ++failed; };
  player.play(clip_);
  bool pictureSeen = false;
  // The loop of playOut() is repeated here because the picture has to be looked at between
  // updates, while the player is still running.
  for (int i = 0; i < 600 && player.state() == VideoPlayer::State::Playing; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    player.update(1.0f / 60);
    if (const auto* p = engine::current().pictures.find("video/test")) {
      pictureSeen = true;
      EXPECT_EQ(p->width, 64);
    }
  }
  EXPECT_TRUE(pictureSeen);
  EXPECT_EQ(player.state(), VideoPlayer::State::Finished);
  EXPECT_EQ(player.framesShown(), 12);
  // Frames follow the clock: 12 frames at 12 fps take about a second of updates.
  EXPECT_NEAR(player.position(), 11.0 / 12, 0.1);
  // One more update after the end: the counts below must stay at one, so finishing is not reported
  // again.
  player.update(1.0f / 60);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(VideoTest, UnplayableFilesFailCleanly) {
  writeFile("garbage.mp4", std::string(4096, '\x5a'));
  writeFile("empty.mp4", "");
  std::string headerOnly;
  {
    std::ifstream in(clip_, std::ios::binary);
    // Despite its name the string takes in the whole clip; the cut to the first 64 bytes happens
    // in substr below.
    headerOnly.assign(std::istreambuf_iterator<char>(in), {});
  }
  writeFile("cut.mp4", headerOnly.substr(0, 64));
  for (const char* name : {"garbage.mp4", "empty.mp4", "cut.mp4", "missing.mp4"}) {
    SCOPED_TRACE(name);
    std::string why;
    EXPECT_FALSE(engine::video::probeVideo(dir_.path() / name, &why));
    EXPECT_FALSE(why.empty());
    VideoPlayer player("video/bad");
    int failed = 0;
    player.onFailed = [&](const std::string&) { ++failed; };
    player.play(dir_.path() / name);
    // Whether the failure shows up in play() or in a later update, this returns once the player
    // has left Playing.
    playOut(player);
    EXPECT_EQ(player.state(), VideoPlayer::State::Failed);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(engine::current().pictures.find("video/bad"));
  }
  // The counterpart to the refusals above: the intact clip passes, so the probe does not simply
  // reject everything.
  EXPECT_TRUE(engine::video::probeVideo(clip_));
}

TEST_F(VideoTest, StoppingMidwayJoinsTheDecoderAndTakesThePictureDown) {
  // 120 frames at 24 a second last 5 s, while the 30 steps below advance only half a second, so
  // stop() comes well before the end.
  ASSERT_TRUE(testsupport::writeTestVideo(dir_.path() / "long.mp4", 120, 64, 48, 24));
  VideoPlayer player("video/stop");
  player.play(dir_.path() / "long.mp4");
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    player.update(1.0f / 60);
  }
  ASSERT_EQ(player.state(), VideoPlayer::State::Playing);
  player.stop();
  EXPECT_EQ(player.state(), VideoPlayer::State::Idle);
  EXPECT_FALSE(engine::current().pictures.find("video/stop"));
  // Playing again starts from the beginning; destroying a playing player is safe too.
  player.play(clip_);
  // A zero step keeps the clock at the start, so the player goes out of scope while the clip is
  // still under way.
  player.update(0);
}

}  // namespace

namespace {

TEST(VideoSurfaceTest, PlaysIntoItsViewsImageWithTheFrameLoopAndStopsWhenHidden) {
  enginetest::TempDir dir;
  ASSERT_TRUE(testsupport::writeTestVideo(dir.path() / "clip.mp4", 6, 32, 32, 12));
  engine::App app;
  engine::View* v = app.root().addChild("video");
  auto* image = v->addComponent<engine::Image>();
  auto* surface = v->addComponent<engine::video::VideoSurface>();
  int finished = 0;
  surface->onFinished = [&] { ++finished; };
  surface->play(dir.path() / "clip.mp4");
  EXPECT_EQ(image->picture, surface->player().pictureName());
  for (int i = 0; i < 600 && finished == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Nothing here updates the player directly; stepping the app has to reach it through the
    // surface component.
    app.step(1.0 / 60);
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(surface->player().framesShown(), 6);

  surface->play(dir.path() / "clip.mp4");
  app.step(1.0 / 60);
  // Hiding has to stop playback at once: the state is read with no further step in between, one
  // step into a half-second clip.
  v->setActive(false);
  EXPECT_EQ(surface->state(), engine::video::VideoPlayer::State::Idle);
}

}  // namespace
