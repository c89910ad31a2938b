// Playing a downloaded promotion: the video handler over a stand-in surface, and the
// full-screen routine with its warnings, its wait for a safe moment and its callback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "engine/http_client.h"
#include "engine/log.h"
#include "framework/promo/promo_manager.h"
#include "framework/promo/video_handler.h"
#include "support/harness.h"

namespace {

using framework::PromoData;

// What the stand-in surface was asked to do, kept beyond the surface's life.
struct SurfaceLog {
  // One line of text per request, in call order, so a test can compare the whole sequence at once.
  std::vector<std::string> calls;
  // The end callback handed to open. It stays callable here after the surface is destroyed, which
  // lets a test fire an end that comes too late.
  std::function<void()> onEnd;
};

// Writes each request into the shared log as text. The playing flag is its only state of its own:
// play sets it and stop clears it, so IsPlaying on the handler can be checked without a real
// player.
class FakeSurface : public framework::PromoVideoSurface {
 public:
  // The log is shared because the handler owns the surface and destroys it, while the test still
  // reads the calls afterwards.
  explicit FakeSurface(std::shared_ptr<SurfaceLog> log) : log_(std::move(log)) {}
  void open(engine::Image*, const std::filesystem::path& file, int width, int height,
            std::function<void()> onEnd) override {
    // Only the file name is kept, so the expected text does not depend on where the test's data
    // folder lies.
    log_->calls.push_back("open " + file.filename().string() + " " + std::to_string(width) + "x" +
                          std::to_string(height));
    log_->onEnd = std::move(onEnd);
  }
  void play(bool loop) override {
    playing_ = true;
    log_->calls.push_back(loop ? "play loop" : "play once");
  }
  bool isPlaying() const override { return playing_; }
  void setVolume(float volume) override {
    log_->calls.push_back("volume " + std::to_string(static_cast<int>(volume * 100)));
  }
  void showImage(engine::Image*, const std::filesystem::path& file) override {
    log_->calls.push_back("image " + file.filename().string());
  }
  void stop(bool freePlayer, bool freeAudio, bool freeTexture) override {
    playing_ = false;
    // A letter marks each part to be freed and a dash each part to be kept: Close(true, false,
    // true) gives "stop p-t".
    log_->calls.push_back(std::string("stop ") + (freePlayer ? "p" : "-") +
                          (freeAudio ? "a" : "-") + (freeTexture ? "t" : "-"));
  }

 private:
  std::shared_ptr<SurfaceLog> log_;
  bool playing_ = false;
};

// Replaces the manager's own judgement of a safe moment with a switch that starts at false, so a
// test decides when the wait may end.
class UnsafePromo : public framework::PromoManager {
 public:
  using PromoManager::PromoManager;
  bool IsSafeToShow() const override { return safe; }
  bool safe = false;
};

class PromoVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setSink(
        [this](engine::log::Level, std::string_view line) { lines_.emplace_back(line); });
    // The folder must exist before the two streams open, or no file would be written. The contents
    // are plain words, since the fake surface never reads them.
    std::filesystem::create_directories(promo_->promoFolder());
    std::ofstream(video_) << "video";
    std::ofstream(image_) << "image";
    promo_->makeVideoSurface = [this] { return std::make_unique<FakeSurface>(surface_); };
    // The movie hook only records the file and keeps the done callback. The movie thus lasts until
    // the test calls movieDone_.
    promo_->playFullscreenMovie = [this](const std::filesystem::path& file,
                                         std::function<void()> done) {
      movies_.push_back(file.filename().string());
      movieDone_ = std::move(done);
    };
    promo_->showLoadingOverlay = [this](bool shown) { overlay_.push_back(shown); };
  }
  // The sink captures this fixture, so it has to go before the fixture does.
  void TearDown() override { engine::log::setSink(nullptr); }

  PromoData downloaded() const {
    PromoData data;
    data.videoUrl = "http://h/v/clip.mp4";
    data.imageUrl = "http://h/logo.png";
    data.promoUrl = "http://h/p";
    data.width = "640";
    data.height = "360";
    data.VideoFileDownloaded = video_.string();
    data.ImageFileDownloaded = image_.string();
    return data;
  }
  // Matches a whole logged line, not a part of one.
  bool logged(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }

  engine::HttpClient http_{1};
  // Must stay declared before h_. The scene builder run by h_ stores the component here, and a
  // later initializer would set the pointer back to null.
  UnsafePromo* promo_ = nullptr;
  test::Harness h_{[this](engine::View& scene) {
    promo_ = scene.addChild("Promo")->addComponent<UnsafePromo>(http_, h_.dataDir());
  }};
  // Both paths ask promo_ for its folder, so they must be declared after h_, which fills that
  // pointer.
  std::filesystem::path video_ = promo_->promoFolder() / "1393659643.mp4";
  std::filesystem::path image_ = promo_->promoFolder() / "3942835354.api";
  std::shared_ptr<SurfaceLog> surface_ = std::make_shared<SurfaceLog>();
  std::vector<std::string> movies_;
  std::function<void()> movieDone_;
  std::vector<bool> overlay_;
  std::vector<std::string> lines_;
};

TEST_F(PromoVideo, TheHandlerPlaysTheDownloadedFileAndReportsItsEnd) {
  promo_->Data = downloaded();
  int ended = 0;
  auto handler = promo_->PlayVideo(nullptr, [&] { ++ended; });
  ASSERT_TRUE(handler);
  handler->PlayVideo(true);
  handler->SetVolume(0.5f);
  EXPECT_TRUE(handler->IsPlaying());
  EXPECT_TRUE(handler->HasImage());
  EXPECT_TRUE(handler->ShowImage());
  surface_->onEnd();
  EXPECT_EQ(ended, 1);
  // Close has to clear both the playing state and the picture, which the next two checks read back
  // through the handler.
  handler->Close(true, false, true);
  EXPECT_FALSE(handler->IsPlaying());
  EXPECT_FALSE(handler->HasImage());
  surface_->onEnd();  // a late end after Close reaches nobody
  handler.reset();
  surface_->onEnd();  // nor after the handler is gone
  EXPECT_EQ(ended, 1);
  // The exact list also proves that destroying a handler already closed sends no second stop.
  EXPECT_EQ(surface_->calls,
            (std::vector<std::string>{"open 1393659643.mp4 640x360", "play loop", "volume 50",
                                      "image 3942835354.api", "stop p-t"}));
}

TEST_F(PromoVideo, APictureThatIsNotThereIsNotShown) {
  PromoData data = downloaded();
  // The record still names the picture, so the answer has to come from the disk and not from the
  // path being filled in.
  std::filesystem::remove(image_);
  framework::VideoHandler handler(nullptr, data, {}, std::make_unique<FakeSurface>(surface_));
  EXPECT_FALSE(handler.HasImage());
  EXPECT_FALSE(handler.ShowImage());
}

TEST_F(PromoVideo, FullScreenNeedsARecordAndADownloadedVideo) {
  // With the moment already safe, only the missing data can be what keeps the movie from starting.
  promo_->safe = true;
  promo_->PlayVideoFullscreen([] {}, 0);
  EXPECT_TRUE(logged("No crosspromo data"));
  PromoData data = downloaded();
  // The video's address stays in the record. Only the local path is emptied, and that alone must
  // be enough to refuse.
  data.VideoFileDownloaded.clear();
  promo_->Data = data;
  promo_->PlayVideoFullscreen([] {}, 0);
  EXPECT_TRUE(logged("CrossPromoVideo is not downloaded"));
  // A few frames give a start that was merely delayed the chance to show up.
  h_.runFrames(3);
  EXPECT_TRUE(movies_.empty());
}

TEST_F(PromoVideo, FullScreenWaitsForASafeMomentThenPlaysTheLocalFile) {
  promo_->Data = downloaded();
  int called = 0;
  // Not safe for the whole wait: logged and dropped.
  promo_->PlayVideoFullscreen([&] { ++called; }, 0.5f);
  h_.runFor(1.0);
  EXPECT_TRUE(logged("Current state does not safe to show cross promo"));
  EXPECT_TRUE(movies_.empty());
  // Safe within the wait: the overlay, the movie, and the callback the frame after it ends.
  promo_->PlayVideoFullscreen([&] { ++called; }, 2.0f);
  // Half a second of the two passes while unsafe, so the switch to safe falls well inside the
  // wait.
  h_.runFor(0.5);
  promo_->safe = true;
  h_.runFrames(3);
  ASSERT_EQ(movies_, (std::vector<std::string>{"1393659643.mp4"}));
  EXPECT_EQ(overlay_, (std::vector<bool>{true}));
  EXPECT_EQ(called, 0);
  movieDone_();
  h_.runFrames(3);
  EXPECT_EQ(overlay_, (std::vector<bool>{true, false}));
  // One, not two: the request dropped earlier never runs its callback, not even after a later
  // movie ends.
  EXPECT_EQ(called, 1);
}

}  // namespace
