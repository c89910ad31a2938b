// The VAST client against a loopback ad server: fill, no fill, wrapper chains, slow and
// garbage answers, media that will not decode, and tracking requests that arrive once each.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/temp_dir.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/vast_source.h"
#include "support/test_video.h"

namespace {

using sdk::ads::AdCreative;
using sdk::ads::AdNetwork;
using sdk::ads::AdUnit;
using Clock = std::chrono::steady_clock;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string cardPngBytes(const std::filesystem::path& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  const auto file = dir / "card.png";
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  return readFile(file);
}

// Each test serves documents by ad unit, starts a network against them and pumps the dispatcher on
// its own thread until an event or a tracking hit shows up. The server's handlers run on other
// threads, so documents_, files_, hits_, events_ and release_ are shared under mutex_.
class VastNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dispatcher outlives a single test, so work queued earlier is run off before this test
    // begins to pump.
    engine::current().dispatcher.runPending();
    const auto clip = dir_.path() / "clip.mp4";
    ASSERT_TRUE(testsupport::writeTestVideo(clip, 6, 32, 32, 12));
    // files_ is filled without the lock, which is fine only because the server thread does not
    // exist yet.
    files_["/media/clip.mp4"] = readFile(clip);
    files_["/media/broken.mp4"] = std::string(5000, '\x42');
    files_["/media/card.png"] = cardPngBytes(dir_.path());
    files_["/media/card.txt"] = "plain text, not a picture";

    server_.Get("/vast", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string unit = req.get_param_value("unit");
      // A unique_lock, since the slow answer below has to give the mutex up while it waits. The
      // lookup needs the lock even for reading: operator[] adds an empty "*" document when none
      // was served, and the answer is then an empty body.
      std::unique_lock lock(mutex_);
      const std::string doc = documents_.count(unit) ? documents_[unit] : documents_["*"];
      if (doc == "SLOW") {
        // The wait frees the mutex, so the test and the other handlers carry on. It lasts up to 5
        // s, far past the client's 400 ms document time-out, unless TearDown sets release_ first.
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
        return;
      }
      if (doc == "500") {
        res.status = 500;
        return;
      }
      res.set_content(doc, "application/xml");
    });
    // Each step points to the next lower number and 0 points to the inline ad: /wrap/1 leads to
    // /wrap/0 and then /inline, with impressions w1 and w0 on the way.
    server_.Get(R"(/wrap/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      const std::string next =
          left == 0 ? url("/inline") : url("/wrap/" + std::to_string(left - 1));
      res.set_content(wrapper(next, "w" + std::to_string(left)), "application/xml");
    });
    server_.Get("/inline", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(linear("/media/clip.mp4"), "application/xml");
    });
    // Every file goes out as a plain octet stream, so the response header gives the client no hint
    // whether the media is usable.
    server_.Get(R"(/media/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      auto it = files_.find(req.path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    server_.Get(R"(/t/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++hits_[req.matches[1]];
      res.status = 204;
    });
    // The port has to be bound before the thread starts: the handlers, and the documents the tests
    // build, put it into their addresses.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }

  void TearDown() override {
    // The order matters. The network goes first because it holds a pointer to client_; then a
    // handler stuck in the slow answer is let go, since the join waits for running handlers and
    // could otherwise take up to 5 s.
    network_.reset();
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex, so a handler cannot check the flag, miss the change and then sleep
      // through the notification.
      release_ = true;
    }
    released_.notify_all();
    client_.shutdown();
    server_.stop();
    thread_.join();
    // Answers that were queued late run here, while the fixture's members still exist.
    engine::current().dispatcher.runPending();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::string tracker(const std::string& name) const { return url("/t/" + name); }

  // A video ad with one tracker each for impression, start, complete and click. The impression
  // address sits in a CDATA section and the others are plain text, so the client has to read both
  // forms.
  std::string linear(const std::string& media) const {
    return R"(<VAST version="4.1"><Ad id="1"><InLine><AdSystem>loop</AdSystem><AdTitle>t</AdTitle>
      <Impression><![CDATA[)" +
           tracker("impression") + R"(]]></Impression>
      <Creatives><Creative><Linear><Duration>00:00:01</Duration><TrackingEvents>
        <Tracking event="start">)" +
           tracker("start") + R"(</Tracking>
        <Tracking event="complete">)" +
           tracker("complete") + R"(</Tracking></TrackingEvents>
        <VideoClicks><ClickThrough>https://shop.test/</ClickThrough><ClickTracking>)" +
           tracker("click") + R"(</ClickTracking></VideoClicks>
        <MediaFiles><MediaFile delivery="progressive" type="video/mp4" width="32" height="32">)" +
           url(media) + R"(</MediaFile></MediaFiles>
      </Linear></Creative></Creatives></InLine></Ad></VAST>)";
  }
  // An ad with no linear video, only a companion picture. The type says image/png whatever path is
  // passed, so with card.txt the fault shows only in the content itself.
  std::string still(const std::string& image) const {
    return R"(<VAST version="4.1"><Ad><InLine><Impression>)" + tracker("impression") +
           R"(</Impression><Creatives><Creative><CompanionAds><Companion>
           <StaticResource creativeType="image/png">)" +
           url(image) + R"(</StaticResource></Companion></CompanionAds></Creative></Creatives>
           </InLine></Ad></VAST>)";
  }
  // The name becomes the tracker's path, which lets a test count each level of a chain separately
  // through hits().
  std::string wrapper(const std::string& next, const std::string& name) const {
    return R"(<VAST version="4.1"><Ad><Wrapper><Impression>)" + tracker(name) +
           R"(</Impression><VASTAdTagURI>)" + next + R"(</VASTAdTagURI></Wrapper></Ad></VAST>)";
  }

  void serve(const std::string& unit, std::string doc) {
    std::lock_guard lock(mutex_);
    documents_[unit] = std::move(doc);
  }
  int hits(const std::string& name) {
    std::lock_guard lock(mutex_);
    return hits_[name];
  }

  // Replaces any network from before, so one test can call it repeatedly. The two time-outs add up
  // to 2.4 s, which is what the fault test's 3 s limit rests on.
  void startNetwork(std::vector<AdUnit> units) {
    sdk::ads::VastSettings settings;
    settings.address = url("/vast");
    settings.cacheDir = dir_.path() / "cache";
    settings.documentTimeoutMs = 400;
    settings.mediaTimeoutMs = 2000;
    network_ = std::make_unique<AdNetwork>(
        std::make_unique<sdk::ads::VastSource>(settings, &client_), &client_);
    sdk::ads::AdNetworkEvents e;
    // The callbacks hold a copy of this lambda and through it the fixture's this, so the network
    // must not outlive the fixture.
    auto note = [this](std::string what) {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(what));
    };
    e.interstitialReady = [note] { note("ready"); };
    e.interstitialLoadFailed = [note](std::string) { note("failed"); };
    e.interstitialShowSucceeded = [note] { note("shown"); };
    e.interstitialClosed = [note] { note("closed"); };
    e.rewardedAvailabilityChanged = [note](bool a) {
      note(a ? "reward available" : "reward gone");
    };
    e.rewarded = [note](std::string) { note("rewarded"); };
    e.rewardedClosed = [note] { note("reward closed"); };
    // The events are set before init because a rewarded video starts loading without a call from
    // the test, and its first event has to find a listener.
    network_->setEvents(e);
    network_->init("", std::move(units));
  }
  // Looks through everything recorded so far, so an old event still counts until events_ is
  // cleared.
  bool sawEvent(const std::string& what) {
    std::lock_guard lock(mutex_);
    return std::find(events_.begin(), events_.end(), what) != events_.end();
  }
  // Pumps the main-thread queue (where the HTTP answers arrive) until pred holds; bounded.
  template <typename Pred>
  bool pumpUntil(Pred pred, double seconds = 10) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!pred() && Clock::now() < deadline) {
      engine::current().dispatcher.runPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The condition is asked once more after the deadline, so one met by the last pump still
    // counts. It is called many times and should have no side effects that matter.
    return pred();
  }
  // The condition never holds, so the queue is pumped for the whole time; this gives an unwanted
  // extra request the chance to arrive before a count is checked.
  void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
  }

  // Declared first and so destroyed last, after the members that may still use files in it.
  enginetest::TempDir dir_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  engine::HttpClient client_{2};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::map<std::string, std::string> documents_, files_;
  std::map<std::string, int> hits_;
  std::vector<std::string> events_;
  std::unique_ptr<AdNetwork> network_;
};

TEST_F(VastNetworkTest, AVideoAdFillsPlaysAndRequestsEachTrackingAddressOnce) {
  // What an earlier run left in the cache goes, but only files of the network's own naming.
  std::filesystem::create_directories(dir_.path() / "cache");
  std::ofstream(dir_.path() / "cache" / "ad_media_99.mp4") << "old";
  std::ofstream(dir_.path() / "cache" / "keep.txt") << "not ours";
  serve("interstitial", linear("/media/clip.mp4"));
  startNetwork({AdUnit::Interstitial});
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "cache" / "ad_media_99.mp4"));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "cache" / "keep.txt"));
  std::filesystem::remove(dir_.path() / "cache" / "keep.txt");
  network_->loadInterstitial();
  ASSERT_TRUE(pumpUntil([&] { return sawEvent("ready") || sawEvent("failed"); }));
  ASSERT_TRUE(sawEvent("ready"));
  EXPECT_TRUE(network_->isInterstitialReady());
  network_->showInterstitial();
  ASSERT_TRUE(pumpUntil([&] { return network_->presented().has_value(); }));
  const AdCreative ad = network_->presented()->creative;
  EXPECT_EQ(ad.kind, AdCreative::Kind::Video);
  EXPECT_TRUE(std::filesystem::exists(ad.mediaFile));
  EXPECT_EQ(ad.mediaFile.parent_path(), dir_.path() / "cache");
  // The document claims one second, but the clip runs for about half of that. The tolerance
  // accepts 0.3 to 0.7, so the length has to come from the media and not from the document.
  EXPECT_NEAR(ad.seconds, 0.5f, 0.2f);
  // The second round repeats every report. It must send nothing new, yet click() still has to
  // return the address to open.
  for (int twice = 0; twice < 2; ++twice) {
    network_->mediaStarted();
    network_->mediaFinished();
    EXPECT_EQ(network_->click(), "https://shop.test/");
  }
  network_->close();
  network_->sync();
  ASSERT_TRUE(pumpUntil(
      [&] { return hits("impression") && hits("start") && hits("complete") && hits("click"); }));
  // The wait above ends as soon as each tracker was hit once; a duplicate gets another 0.2 s to
  // turn up before the exact counts.
  pumpFor(0.2);
  EXPECT_EQ(hits("impression"), 1);
  EXPECT_EQ(hits("start"), 1);
  EXPECT_EQ(hits("complete"), 1);
  EXPECT_EQ(hits("click"), 1);
  EXPECT_TRUE(sawEvent("closed"));
  EXPECT_FALSE(std::filesystem::exists(ad.mediaFile));  // its showing is over
}

TEST_F(VastNetworkTest, EveryFaultIsNoFillWithinTheTimeOuts) {
  struct Case {
    const char* name;
    std::string doc;
  };
  // In the last case the served document leads through /wrap/3, 2, 1 and 0, which makes five
  // wrappers before the inline ad. The chain test below has three and must fill, so the client's
  // limit has to lie between the two.
  const Case cases[] = {
      {"empty ad", R"(<VAST version="4.1"/>)"},
      {"garbage", "<VAST><Ad><InLine><<<\x01"},
      {"server error", "500"},
      {"slow answer", "SLOW"},
      {"media that will not decode", linear("/media/broken.mp4")},
      {"missing media", linear("/media/gone.mp4")},
      {"image that is not one", still("/media/card.txt")},
      {"wrapper chain too long", wrapper(url("/wrap/3"), "w")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(mutex_);
      // sawEvent searches all recorded events, so the "failed" of the case before would end this
      // one's wait at once.
      events_.clear();
    }
    serve("interstitial", c.doc);
    startNetwork({AdUnit::Interstitial});
    const auto began = Clock::now();
    network_->loadInterstitial();
    ASSERT_TRUE(pumpUntil([&] { return sawEvent("ready") || sawEvent("failed"); }));
    EXPECT_TRUE(sawEvent("failed"));
    EXPECT_FALSE(network_->isInterstitialReady());
    // A document may take 0.4 s and its media 2 s, which leaves some slack below 3 s. A client
    // that sat out the slow answer would need 5 s and fail here.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - began).count(), 3.0);
    network_.reset();
  }
  // Counted over all the cases together: an ad that was never shown must not report an impression,
  // even where its document was read in full.
  EXPECT_EQ(hits("impression"), 0);
  // Nothing of a failed fetch is left in the cache.
  std::error_code ec;
  // is_empty sets ec when the folder does not exist, and a missing folder is as good as an empty
  // one here.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path() / "cache", ec) || ec);
}

TEST_F(VastNetworkTest, AWrapperChainIsFollowedAndEveryLevelsImpressionIsRequested) {
  serve("interstitial", wrapper(url("/wrap/1"), "w-top"));  // top, 1, 0, then the inline ad
  startNetwork({AdUnit::Interstitial});
  network_->loadInterstitial();
  ASSERT_TRUE(pumpUntil([&] { return sawEvent("ready") || sawEvent("failed"); }));
  ASSERT_TRUE(sawEvent("ready"));
  network_->showInterstitial();
  network_->sync();
  ASSERT_TRUE(pumpUntil([&] { return hits("impression") == 1; }));
  // The result is ignored on purpose: if a level is missing, the checks below say which one.
  pumpUntil([&] { return hits("w-top") && hits("w1") && hits("w0"); });
  EXPECT_EQ(hits("w-top"), 1);
  EXPECT_EQ(hits("w1"), 1);
  EXPECT_EQ(hits("w0"), 1);
}

TEST_F(VastNetworkTest, AStaticCreativeArrivesAsDecodedPixels) {
  serve("banner", still("/media/card.png"));
  startNetwork({AdUnit::Banner});
  network_->loadBanner(sdk::ads::BannerSlot::Bottom);
  ASSERT_TRUE(pumpUntil([&] { return network_->isBannerLoaded(); }));
  network_->displayBanner();
  network_->sync();
  const auto banner = network_->banner();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->kind, AdCreative::Kind::Image);
  // The document gives no size, so 30 by 20 can only come from the decoded picture.
  EXPECT_EQ(banner->width, 30);
  EXPECT_EQ(banner->height, 20);
  ASSERT_EQ(banner->rgba.size(), 30u * 20u * 4u);
  EXPECT_EQ(banner->rgba[0], 200);  // red first: RGBA byte order
  EXPECT_EQ(banner->rgba[3], 255);
  ASSERT_TRUE(pumpUntil([&] { return hits("impression") == 1; }));
  // Hiding and displaying the same loaded banner again must not count as a new impression.
  network_->hideBanner();
  network_->displayBanner();
  network_->sync();
  pumpFor(0.1);
  EXPECT_EQ(hits("impression"), 1);  // once per loaded banner
}

TEST_F(VastNetworkTest, ARewardedVideoLoadsByItselfAndPaysOnlyWhenItRunsOut) {
  serve("rewarded", linear("/media/clip.mp4"));
  startNetwork({AdUnit::RewardedVideo});
  ASSERT_TRUE(pumpUntil([&] { return sawEvent("reward available"); }));
  network_->showRewardedVideo();
  ASSERT_TRUE(pumpUntil([&] { return network_->presented().has_value(); }));
  network_->advance(100);  // a video's time is its own: the card countdown does not apply
  network_->close();
  network_->sync();
  // Checked before the second showing, because events_ keeps what it has and that showing does
  // earn the reward.
  EXPECT_FALSE(sawEvent("rewarded"));
  // Asks the network and not events_, where "reward available" is still recorded from the first
  // load and would pass at once.
  ASSERT_TRUE(pumpUntil([&] { return network_->isRewardedVideoAvailable(); }));  // loaded again
  network_->showRewardedVideo();
  ASSERT_TRUE(pumpUntil([&] { return network_->presented().has_value(); }));
  network_->mediaStarted();
  network_->mediaFinished();
  network_->close();
  network_->sync();
  EXPECT_TRUE(sawEvent("rewarded"));
}

}  // namespace
