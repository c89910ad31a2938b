// The remote configuration against a loopback server: no network keeps the defaults and waits
// 12 h 5 min, a remote value equal to its default counts as remote, a remote 0 reads 0, rules
// arrive for the router, and a throttle or a broken document is a failure with its reason.
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "engine/http_client.h"
#include "framework/analytics/cloud_services.h"
#include "framework/analytics/remote_config_service.h"
#include "framework/analytics/tracking_manager.h"

namespace {

using analyticstest::pumpUntil;

// What the game's subclass does with the interstitial rate, in small.
class RateConfig : public RemoteConfigService {
 public:
  using RemoteConfigService::RemoteConfigService;
  // The default is registered as text, "100", and GetValue() reports it with the source Default
  // until a fetch brings the key.
  void SetupDefaultConfig() override {
    SetDefaults({{"ads_rate", std::to_string(InterstitialAdsRate)}});
  }
  void UpdateGameParams() override {
    const auto rate = GetValue("ads_rate");
    // Only a remote value that reads as an integer changes the rate. A default is skipped, so it
    // cannot overwrite what the game holds, and text that is no number leaves the rate alone.
    if (rate.source == sdk::ValueSource::Remote && rate.asInt())
      InterstitialAdsRate = static_cast<int>(*rate.asInt());
    ++updates;
    RemoteConfigService::UpdateGameParams();
  }
  int InterstitialAdsRate = 100;
  int updates = 0;
};

class RemoteConfigTest : public analyticstest::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Counted under the same mutex that fetches() takes, because the handler runs on a server
      // thread.
      ++fetches_;
      res.status = status_;
      // Sent with a throttling answer only. The failure test expects these 600 s in place of the
      // usual 300.
      if (status_ == 429) res.set_header("Retry-After", "600");
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
    // The sink copies what tracking sends into sent_, where the tests look for failure events
    // without reading a file.
    tracking_.Analytics.push_back(std::make_unique<analyticstest::RecordingSink>(sent_));
  }
  void TearDown() override {
    // The client goes first, so no request of its own is still running when the server stops and
    // its thread is joined.
    http_.shutdown();
    server_.stop();
    thread_.join();
    AnalyticsFixture::TearDown();
  }
  void serve(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  int fetches() {
    std::lock_guard lock(mutex_);
    return fetches_;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

  // A service on `address`, started and through its first fetch.
  std::unique_ptr<RateConfig> started(sdk::RemoteConfigBackend& backend) {
    // The service is built on the caller's backend. The tests declare the backend before the
    // service, so it is destroyed after it.
    auto service = std::make_unique<RateConfig>(cloud_, backend, &tracking_);
    // Replaced before Start(), so all load times follow now_ and the tests can skip hours by
    // changing it.
    service->clock = [this] { return now_; };
    service->Start();
    EXPECT_TRUE(pumpUntil([&] { return service->mInited && !service->mIsLoading; }));
    pumpUntil([] { return false; }, std::chrono::milliseconds(20));  // posted updates run
    return service;
  }

  engine::HttpClient http_{1};
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  int status_ = 200, fetches_ = 0;
  std::string body_ = "{}";
  double now_ = 63900000000.0;  // some day in 2026, in seconds from 0001-01-01
  CloudServices cloud_{{folder_.path()}};
  TrackingManager tracking_{{true, folder_.path()}, cloud_, nullptr};
  std::vector<analyticstest::SentEvent> sent_;
};

TEST_F(RemoteConfigTest, NoNetworkKeepsTheDefaultsAndWaitsTwelveHoursAndFiveMinutes) {
  sdk::RemoteConfigBackend backend(
      "http://127.0.0.1:" + std::to_string(analyticstest::freePort()) + "/config", &http_);
  auto service = started(backend);
  EXPECT_EQ(service->InterstitialAdsRate, 100);
  EXPECT_EQ(service->GetValue("ads_rate").source, sdk::ValueSource::Default);
  EXPECT_EQ(service->GetValue("ads_rate").asInt(), 100);
  EXPECT_FALSE(service->mLoadSuccess);
  // A failed fetch does not run UpdateGameParams() at all; the rate is 100 because nothing touched
  // it.
  EXPECT_EQ(service->updates, 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].name, "REMOTE_CONFIG_FAIL");
  EXPECT_EQ(sent_[0].params, (EventParams{{"reason", std::string("Error")}}));
  EXPECT_DOUBLE_EQ(service->mLastLoadTime, now_ + 300);

  const double failedAt = now_;
  // The stored time is failedAt + 5 min, so at 12 h 4 min only 11 h 59 min have passed and the
  // resume must not fetch. One minute later it is exactly 12 hours, which is enough.
  now_ = failedAt + 12 * 3600 + 4 * 60;
  service->OnApplicationPause(false);
  EXPECT_FALSE(service->mIsLoading);
  now_ = failedAt + 12 * 3600 + 5 * 60;
  // Going into the background never fetches, even when the spacing allows it; only the return
  // does.
  service->OnApplicationPause(true);
  EXPECT_FALSE(service->mIsLoading);
  service->OnApplicationPause(false);
  EXPECT_TRUE(service->mIsLoading);
  ASSERT_TRUE(pumpUntil([&] { return !service->mIsLoading; }));
  EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(RemoteConfigTest, RemoteValuesApplyOnTheMainThreadEvenWhenEqualToTheDefault) {
  sdk::RemoteConfigBackend backend(url(), &http_);
  serve(200, R"({"ads_rate": 100, "ads_interstitial_for_reward": true})");
  // Optional, so that a callback that never ran can be told from one that passed false.
  std::optional<bool> forReward;
  // Built by hand because started() pumps until the posted update has run, and this test has to
  // step in between the load and that update.
  auto service = std::make_unique<RateConfig>(cloud_, backend, &tracking_);
  service->onInterstitialForReward = [&](bool on) { forReward = on; };
  service->clock = [this] { return now_; };
  service->InterstitialAdsRate = 100;
  service->Start();
  ASSERT_TRUE(pumpUntil([&] { return service->mLoadSuccess; }));
  service->InterstitialAdsRate = 55;  // whatever the game holds now, the remote 100 wins
  ASSERT_TRUE(pumpUntil([&] { return service->updates == 1; }));
  EXPECT_EQ(service->GetValue("ads_rate").source, sdk::ValueSource::Remote);
  EXPECT_EQ(service->InterstitialAdsRate, 100);
  EXPECT_EQ(forReward, true);
  EXPECT_TRUE(sent_.empty());

  // Within 12 hours a resume does not fetch; after them it does, and a remote 0 reads 0.
  serve(200, R"({"ads_rate": 0})");
  // A success stores the current time without the extra 300 s. One second short of 12 hours is
  // refused, and exactly 12 hours is accepted.
  now_ += 12 * 3600 - 1;
  service->OnApplicationPause(false);
  EXPECT_FALSE(service->mIsLoading);
  now_ += 1;
  service->OnApplicationPause(false);
  ASSERT_TRUE(pumpUntil([&] { return service->updates == 2; }));
  EXPECT_EQ(service->InterstitialAdsRate, 0);
  EXPECT_EQ(service->GetValue("ads_rate").text, "0");
  // One fetch at the start and one after 12 hours: the early resume sent no request.
  EXPECT_EQ(fetches(), 2);
}

TEST_F(RemoteConfigTest, CustomRulesArriveForTheRouter) {
  sdk::RemoteConfigBackend backend(url(), &http_);
  // As a text holding the array, the way the console stores it; an array itself works too.
  serve(200, R"({"af_custom_event_v2": "[{\"eventName\":\"END\",\"paramName\":\"level_show\",)"
             R"(\"paramValue\":\"10;20\",\"comparisonMethod\":\"><\",)"
             R"(\"attributionEventName\":\"af_mid_levels\"}]"})");
  auto service = started(backend);
  // operator[] adds an empty list if the key is missing, so missing rules show as size 0 and fail
  // the assertion.
  ASSERT_EQ(tracking_.attributionCustomEventList["END"].size(), 1u);

  serve(200, R"({"af_custom_event_v2": [{"eventName":"PLAY","attributionEventName":"af_p"}]})");
  now_ += 12 * 3600;
  service->OnApplicationPause(false);
  // count() is used while polling because operator[] would insert the key it is waiting for.
  ASSERT_TRUE(pumpUntil([&] { return tracking_.attributionCustomEventList.count("PLAY") == 1; }));
}

TEST_F(RemoteConfigTest, FailuresNameTheirReason) {
  struct Case {
    int status;
    std::string body, reason;
    double wait;  // from now until mLastLoadTime
  };
  // Two ways to be Invalid: "[1, 2]" is sound JSON but not an object, and the last body breaks off
  // before its value. Only the 429 takes its wait from the server's header.
  const Case cases[] = {
      {500, "{}", "Error", 300},
      {429, "{}", "Throttled", 600},
      {200, "[1, 2]", "Invalid", 300},
      {200, "{\"ads_rate\": ", "Invalid", 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The tracking manager and its sink are shared by all cases, so the events of the case before
    // are cleared. The backend and the service are new each time.
    sent_.clear();
    serve(c.status, c.body);
    sdk::RemoteConfigBackend backend(url(), &http_);
    auto service = started(backend);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].params, (EventParams{{"reason", c.reason}}));
    EXPECT_DOUBLE_EQ(service->mLastLoadTime, now_ + c.wait);
    EXPECT_EQ(service->InterstitialAdsRate, 100);
  }
}

TEST_F(RemoteConfigTest, NothingStartsWhileTheLocalFoldersCannotBeWritten) {
  // A plain file stands where a folder is needed, so "sub" cannot be created beneath it, whatever
  // rights the user running the test has.
  const auto blocked = folder_.path() / "a-file";
  std::ofstream(blocked) << "x";
  // A separate instance, because the fixture's cloud_ works on a folder that can be written.
  CloudServices cloud({blocked / "sub"});
  sdk::RemoteConfigBackend backend(url(), &http_);
  RateConfig service(cloud, backend, &tracking_);
  service.Start();
  // There is no event to wait for when nothing should happen, so the test pumps for a fixed 50 ms
  // to give an unwanted start or fetch time to show.
  pumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_FALSE(cloud.HasInstance());
  EXPECT_FALSE(service.mInited);
  EXPECT_EQ(fetches(), 0);
  EXPECT_EQ(loggedCount("cloud services: could not start: UnavailableFolder"), 1);
}

}  // namespace
