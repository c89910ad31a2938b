// The start-up through the start gate: the first scene decides, then the game scene (with the
// save store opened and loaded) replaces it, or a restricted start shows its message, prints
// its line in headless mode and ends with its own exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/app.h"
#include "engine/command_line.h"
#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/prefs_store.h"
#include "engine/run_loops.h"
#include "engine/settings.h"
#include "engine/view.h"
#include "framework/promo/player_filter.h"
#include "framework/save/save_game_manager.h"
#include "game/game_context.h"
#include "game/game_data.h"
#include "promo/promo_server.h"
#include "scene/game_main.h"
#include "support/fixture_content.h"
#include "support/fresh_game.h"

namespace {

using framework::PlayerFilter;

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    const char* old = std::getenv("LC_ALL");
    savedLocale_ = old ? std::optional<std::string>(old) : std::nullopt;
    engine::current().device.setNetworkReachableOverride(true);
    server_.file("/cn", R"({"country_code":"CN"})");
    server_.file("/us", R"({"country_code":"US"})");
    // An answer slower than a headless run's frames.
    server_.routes().Get("/cn-late", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content(R"({"country_code":"CN"})", "application/json");
    });
    server_.start();
  }
  void TearDown() override {
    h_.reset();
    server_.stop();
    engine::current().dispatcher.runPending();
    engine::current().device.setNetworkReachableOverride(std::nullopt);
    if (savedLocale_)
      setenv("LC_ALL", savedLocale_->c_str(), 1);
    else
      unsetenv("LC_ALL");
    engine::log::setSink(nullptr);
  }

  // Builds the run as the program does, under `locale`, headless unless told otherwise.
  void start(const char* locale, engine::RunConfig::Mode mode = engine::RunConfig::Mode::Headless) {
    setenv("LC_ALL", locale, 1);
    settings_.dataDir = h_->dataDir();
    run_.mode = mode;
    scene::BuildGameForRun(h_->app(), hooks_, options_, run_, settings_);
  }
  engine::View* scene(const std::string& name) const {
    for (const auto& child : h_->root().children())
      if (child->name() == name && !child->isPendingDestroy()) return child.get();
    return nullptr;
  }
  int exitCode() const { return hooks_.exitCode ? hooks_.exitCode() : 0; }

  test::FreshGame fresh_;
  test::FixtureContent content_{"board"};
  std::unique_ptr<test::Harness> h_ = std::make_unique<test::Harness>();
  promotest::LoopbackServer server_;
  engine::Options options_;
  engine::RunConfig run_;
  engine::Settings settings_;
  engine::SceneHooks hooks_;
  std::optional<std::string> savedLocale_;
};

TEST_F(StartUp, APlainLocaleOpensTheSavesAndReplacesTheGateWithTheGameAtOnce) {
  start("en_US.UTF-8");
  // No answer to wait for: the game scene is there before the first frame.
  ASSERT_NE(scene("Game"), nullptr);
  framework::SaveGameManager* saves = GameContext::current().saveStore();
  ASSERT_NE(saves, nullptr);
  EXPECT_EQ(saves->saveFolder(), h_->dataDir());
  ASSERT_NE(GameContext::current().gameData(), nullptr);
  h_->runFrames(2);
  EXPECT_EQ(scene("StartGate"), nullptr);
  EXPECT_FALSE(h_->app().quitRequested());
  EXPECT_EQ(exitCode(), 0);
}

TEST_F(StartUp, AChineseLocalePrintsTheMessageAndExitsWithItsOwnCode) {
  testing::internal::CaptureStdout();
  start("zh_CN.UTF-8");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, std::string(PlayerFilter::kRestrictedMessage) + "\n");
  EXPECT_TRUE(h_->app().quitRequested());
  EXPECT_EQ(exitCode(), PlayerFilter::kRestrictedExitCode);
  EXPECT_NE(PlayerFilter::kRestrictedExitCode, 3);  // broken content
  EXPECT_NE(PlayerFilter::kRestrictedExitCode, 4);  // a data folder in use
  EXPECT_EQ(scene("Game"), nullptr);
  EXPECT_EQ(GameContext::current().saveStore(), nullptr);  // nothing of the game started
}

TEST_F(StartUp, AWindowShowsTheMessageUntilThePlayerClosesIt) {
  testing::internal::CaptureStdout();
  start("zh_TW.UTF-8", engine::RunConfig::Mode::Window);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  engine::View* gate = scene("StartGate");
  ASSERT_NE(gate, nullptr);
  const engine::View* message = gate->find("PlayerFilter/RestrictedMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->activeInHierarchy());
  h_->runFrames(30);
  EXPECT_FALSE(h_->app().quitRequested());
  h_->tap(message);
  EXPECT_TRUE(h_->app().quitRequested());
  EXPECT_EQ(exitCode(), PlayerFilter::kRestrictedExitCode);
}

TEST_F(StartUp, TheReportedCountryIsAskedOnlyOnceTheNoticeIsAccepted) {
  // First start: no notice accepted yet, so the service is not asked and the game loads.
  settings_.geolocationUrl = server_.url("/cn");
  start("en_US.UTF-8");
  EXPECT_NE(scene("Game"), nullptr);
  EXPECT_EQ(server_.hits("/cn"), 0);
}

TEST_F(StartUp, AfterTheNoticeTheReportedCountryDecides) {
  engine::current().prefs.setInt("Policy", 1);
  settings_.geolocationUrl = server_.url("/us");
  start("en_US.UTF-8");
  EXPECT_EQ(scene("Game"), nullptr);  // waiting for the answer
  ASSERT_TRUE(promotest::runUntil(*h_, [&] { return scene("Game") != nullptr; }));
  EXPECT_EQ(server_.hits("/us"), 1);

  h_ = std::make_unique<test::Harness>();
  engine::current().prefs.setInt("Policy", 1);
  settings_.geolocationUrl = server_.url("/cn");
  hooks_ = {};
  testing::internal::CaptureStdout();
  start("en_US.UTF-8");
  ASSERT_TRUE(promotest::runUntil(*h_, [&] { return h_->app().quitRequested(); }));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string(PlayerFilter::kRestrictedMessage) + "\n");
  EXPECT_EQ(exitCode(), PlayerFilter::kRestrictedExitCode);
  EXPECT_EQ(scene("Game"), nullptr);
}

TEST_F(StartUp, HeadlessALateRestrictedAnswerIsWaitedForOnTheFrameClock) {
  engine::current().prefs.setInt("Policy", 1);
  settings_.geolocationUrl = server_.url("/cn-late");
  testing::internal::CaptureStdout();
  start("en_US.UTF-8");
  // Far more frames than the request's time-out and a second in game time: the frames wait for
  // the answer instead of running past it.
  ASSERT_TRUE(h_->runUntil([&] { return h_->app().quitRequested(); }, 20.0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string(PlayerFilter::kRestrictedMessage) + "\n");
  EXPECT_EQ(exitCode(), PlayerFilter::kRestrictedExitCode);
  EXPECT_EQ(scene("Game"), nullptr);
}

}  // namespace
