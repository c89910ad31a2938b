// The cross promotion in the game: a promotion list on a loopback server, its video and
// picture downloaded while the main screen shows, the tile that appears only then, the video
// played full screen from a press on it and cancelled by Escape, and the clean-up when the
// record changes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "board/map_manager.h"
#include "engine/audio.h"
#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/video/video_surface.h"
#include "engine/view.h"
#include "game/game_promo.h"
#include "promo/promo_server.h"
#include "scene/game_scene.h"
#include "scene/promo_scene.h"
#include "support/fixture_content.h"
#include "support/fresh_game.h"
#include "support/test_video.h"
#include "ui/canvas_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_screen.h"

namespace {

// Draws a 16x16 single-colour picture, saves it at `file` as a PNG and returns the encoded bytes,
// so the server can serve a real image. A file that cannot be read back gives an empty string.
std::string testPicture(const std::filesystem::path& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 160, 220, 255));
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  return engine::readFile(file).value_or("");
}

// One promotion record as JSON, not wrapped in a list. Its two addresses come from server.url(),
// which holds the real port only after start(), so call this on a running server.
std::string record(const promotest::LoopbackServer& server, const std::string& video) {
  // Built by appending: GCC 12's restrict check misfires on a chain of + in Release.
  std::string json = R"({"actionType":"store","actionValue":"other-game","width":"64",)";
  json.append(R"("height":"48","videoUrl":")").append(server.url("/media/" + video));
  json.append(R"(","imageUrl":")").append(server.url("/media/logo.png"));
  json.append(R"(","promoUrl":"https://example.org/other-game"})");
  return json;
}

class PromoInGame : public ::testing::Test {
 protected:
  // The order matters: the media routes need the clip and the picture made first, the list needs
  // the running server's port, and the scene comes last because it is given the list's address.
  void SetUp() override {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    engine::current().device.setNetworkReachableOverride(true);
    // A failed assertion here leaves SetUp, and the test body is then skipped, but TearDown still
    // runs.
    ASSERT_TRUE(testsupport::writeTestVideo(h_->tempDir() / "clip.mp4", 24));
    const std::string video = engine::readFile(h_->tempDir() / "clip.mp4").value_or("");
    server_.file("/media/clip.mp4", video);
    // The same bytes under a second name, so a record for next.mp4 differs from the first only in
    // its video address.
    server_.file("/media/next.mp4", video);
    server_.file("/media/logo.png", testPicture(h_->tempDir() / "logo.png"));
    server_.start();
    server_.file("/list.json", std::string("[").append(record(server_, "clip.mp4")).append("]"));
    // A player past the first tutorial: the main screen opens after the loading.
    engine::current().prefs.setInt("Policy", 1);
    engine::current().prefs.setInt("Tut1", 2);
    h_->load([&](engine::View& scene) {
      game_ = scene::BuildGameScene(scene, h_->app().canvasSize().y, {});
      promo_ = scene::BuildCrossPromo(scene, game_, server_.url("/list.json"), h_->dataDir());
    });
  }
  // The game goes first, while the server still answers; stop() then joins the server's thread.
  // Tasks still queued on the dispatcher run after that, so none are left for the next test, and
  // the overrides on shared engine state are lifted last.
  void TearDown() override {
    h_.reset();
    server_.stop();
    engine::current().dispatcher.runPending();
    engine::current().device.setNetworkReachableOverride(std::nullopt);
    engine::log::setSink(nullptr);
  }
  engine::View* canvasChild(const char* name) const { return game_.ui->view()->find(name); }

  test::FreshGame fresh_;
  test::FixtureContent content_{"board"};
  // Declared after the two fixtures above, so it is built once they are in place.
  std::unique_ptr<test::Harness> h_ = std::make_unique<test::Harness>();
  promotest::LoopbackServer server_;
  scene::GameScene game_;
  GamePromo* promo_ = nullptr;
};

TEST_F(PromoInGame, TheDownloadedVideoPlaysFullScreenFromTheTileAndEscapeEndsIt) {
  engine::View* tile = game_.main->view()->find("CrossPromo/BtnCrossPromo");
  ASSERT_NE(tile, nullptr);
  // The lookup finds the tile although it is inactive, so a non-null tile says nothing about its
  // being shown.
  EXPECT_FALSE(tile->activeSelf());
  ASSERT_TRUE(promotest::runUntil(*h_, [&] { return promo_->IsDataReady(); }));
  ASSERT_TRUE(promotest::runUntil(*h_, [&] { return tile->activeInHierarchy(); }));
  const auto* picture = tile->find("ImgPromo")->getComponent<engine::Image>();
  // The tile's image holds only a name; finding that name among the engine's pictures shows that
  // the picture itself was loaded.
  ASSERT_NE(engine::current().pictures.find(picture->picture), nullptr);

  h_->tap(tile);
  engine::View* movie = canvasChild("FullscreenMovie");
  ASSERT_NE(movie, nullptr);
  const auto* screen = movie->find("Screen")->getComponent<engine::video::VideoSurface>();
  // More than one frame shown means that the video is advancing, not just standing on its first
  // picture.
  ASSERT_TRUE(promotest::runUntil(*h_, [&] { return screen->player().framesShown() > 1; }));
  EXPECT_TRUE(movie->activeInHierarchy());
  EXPECT_TRUE(movie->find("Screen")->getComponent<engine::Image>()->enabled());
  EXPECT_EQ(screen->player().pictureName(),
            movie->find("Screen")->getComponent<engine::Image>()->picture);
  // The loading overlay is on while the video plays and has to go with it, as checked after
  // Escape.
  engine::View* overlay = CanvasManager::sSystemLoadingPopup();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeSelf());

  // The keys behind the video do nothing: Enter would otherwise press Play.
  h_->pressKey(engine::Key::Enter);
  EXPECT_FALSE(game_.board->isPlaying);
  h_->pressKey(engine::Key::Escape);
  h_->runFrames(3);
  EXPECT_FALSE(movie->activeSelf());
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(game_.main->view()->activeInHierarchy());  // still on the main screen
}

TEST_F(PromoInGame, ANewRecordReplacesTheOldFilesInThePromotionFolder) {
  ASSERT_TRUE(promotest::runUntil(*h_, [&] { return promo_->IsDataReady(); }));
  // Copied before the new record arrives, since the same field is read again below for the new
  // file.
  const std::filesystem::path oldVideo = promo_->Data->VideoFileDownloaded;
  // Hands the record straight to the promotion, without the list or a server request for it.
  ASSERT_TRUE(promo_->OnReceivePromoData(record(server_, "next.mp4")));
  // The wait checks its condition before stepping a frame, so it would end at once if the old data
  // still counted as ready.
  ASSERT_TRUE(promotest::runUntil(*h_, [&] { return promo_->IsDataReady(); }));
  EXPECT_FALSE(std::filesystem::exists(oldVideo));
  EXPECT_TRUE(std::filesystem::exists(promo_->Data->VideoFileDownloaded));
  EXPECT_EQ(std::filesystem::path(promo_->Data->VideoFileDownloaded).parent_path(),
            promo_->promoFolder());
}

}  // namespace
