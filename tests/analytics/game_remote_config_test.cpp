// The game's remote configuration against a loopback server: the interstitial rate a fetched
// "ads_rate" gives (a remote 0 turns interstitials off, a remote 100 counts as remote, values
// outside 0-100 are kept within it, garbage keeps the rate), and no network keeps 100.
#include "game/game_remote_config.h"

#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "game/game_services.h"

namespace {

using analyticstest::pumpUntil;

// The fixture runs a small HTTP server on its own thread and answers with whatever body serve()
// stored last, so a test picks the configuration text before it starts any services. started()
// builds a GameServices on an address, pumps until the first fetch has ended, and hands the object
// back for inspection. The handler reads body_ on the server's thread while the test writes it, so
// both sides take mutex_. The tests then compare the rate, its recorded source and the load state.
class GameRemoteConfigTest : public analyticstest::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.set_content(body_, "application/json");
    });
    // Binding comes before the thread starts, so port_ is already known when url() builds the
    // address; the system picks a free port.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind() blocks until the server stops, hence the thread. The wait below keeps a
    // test from fetching before the server is running.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    // stop() makes listen_after_bind() return; joining first would wait forever.
    server_.stop();
    thread_.join();
    AnalyticsFixture::TearDown();
  }
  void serve(std::string body) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

  // Services on `address`, through their first fetch and the update it posts.
  std::unique_ptr<GameServices> started(const std::string& address) {
    GameServicesSetup setup;
    setup.tracking.folder = folder_.path();
    setup.remoteConfigUrl = address;
    auto services = std::make_unique<GameServices>(setup);
    services->Start();
    const GameRemoteConfig& config = services->remoteConfig;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
    // function returns a pointer.
    EXPECT_TRUE(pumpUntil([&] { return config.mInited && !config.mIsLoading; }));
    // The condition is never true, so this pumps for the whole 20 ms and its result is ignored.
    pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    return services;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::string body_ = "{}";
};

TEST_F(GameRemoteConfigTest, AFetchedAdsRateSetsTheInterstitialRate) {
  struct Case {
    const char* body;
    int rate;
    sdk::ValueSource source;
  };
  // Numeric text counts as a number ("40" gives 40), and 250 and -5 are held to 100 and 0. "lots"
  // leaves the rate at 100 yet still reports Remote, while null is treated like a missing key and
  // reports Default.
  const Case cases[] = {
      {R"({"ads_rate": 0})", 0, sdk::ValueSource::Remote},
      {R"({"ads_rate": 100})", 100, sdk::ValueSource::Remote},
      {R"({"ads_rate": 35})", 35, sdk::ValueSource::Remote},
      {R"({"ads_rate": "40"})", 40, sdk::ValueSource::Remote},
      {R"({"ads_rate": 250})", 100, sdk::ValueSource::Remote},
      {R"({"ads_rate": -5})", 0, sdk::ValueSource::Remote},
      {R"({"ads_rate": "lots"})", 100, sdk::ValueSource::Remote},
      {R"({"ads_rate": null})", 100, sdk::ValueSource::Default},
      {R"({"other": 1})", 100, sdk::ValueSource::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    serve(c.body);
    auto services = started(url());
    // Success describes the fetch, not the key: it is expected even where ads_rate is null,
    // missing or not a number.
    EXPECT_TRUE(services->remoteConfig.mLoadSuccess);
    EXPECT_EQ(services->remoteConfig.InterstitialAdsRate, c.rate);
    EXPECT_EQ(services->remoteConfig.GetValue(GameRemoteConfig::ADS_RATE).source, c.source);
  }
}

TEST_F(GameRemoteConfigTest, ARemoteValueEqualToTheDefaultStillApplies) {
  serve(R"({"ads_rate": 100})");
  GameServicesSetup setup;
  setup.tracking.folder = folder_.path();
  setup.remoteConfigUrl = url();
  GameServices services(setup);
  services.Start();
  // started() would pump on past the posted update, so this test waits only for the load to
  // succeed. The 55 is written in between, and the update must then overwrite it.
  ASSERT_TRUE(pumpUntil([&] { return services.remoteConfig.mLoadSuccess; }));
  services.remoteConfig.InterstitialAdsRate = 55;  // whatever the game holds, the remote 100 wins
  ASSERT_TRUE(pumpUntil([&] { return services.remoteConfig.InterstitialAdsRate == 100; }));
}

TEST_F(GameRemoteConfigTest, NoNetworkKeepsTheRateAndRecordsTheFailure) {
  auto services =
      started("http://127.0.0.1:" + std::to_string(analyticstest::freePort()) + "/config");
  const GameRemoteConfig& config = services->remoteConfig;
  EXPECT_FALSE(config.mLoadSuccess);
  EXPECT_EQ(config.InterstitialAdsRate, 100);
  EXPECT_EQ(config.GetValue(GameRemoteConfig::ADS_RATE).source, sdk::ValueSource::Default);
  // The next fetch waits 12 h 5 min from the failure.
  EXPECT_NEAR(config.mLastLoadTime - GetCurrentTimeSecond(), 300, 5);

  ASSERT_TRUE(services->FlushEvents(std::chrono::seconds(5)));
  int failures = 0;
  // Both fragments must be on the same line. They are matched as raw text, so the count depends on
  // the log's key order and on its having no spaces.
  for (const auto& line : analyticstest::readLines(folder_.path() / "events.jsonl"))
    failures += line.find(R"("name":"REMOTE_CONFIG_FAIL")") != std::string::npos &&
                line.find(R"("reason":{"kind":"text","value":"Error"})") != std::string::npos;
  EXPECT_EQ(failures, 1);
}

}  // namespace
