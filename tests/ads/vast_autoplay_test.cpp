// The bot plays past level 12 against a loopback VAST ad server: it sees interstitials (still
// images) between levels, closes each by its button, and the server hears one impression for
// every interstitial shown.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio.h"
#include "engine/log.h"
#include "game/game_ads.h"
#include "scene/game_scene.h"
#include "support/fixture_content.h"
#include "support/harness.h"

namespace {

// A small red picture as PNG bytes.
std::string pngBytes(const std::filesystem::path& dir) {
  // The picture goes through a file because IMG_SavePNG writes to a path; the bytes read back are
  // what the server later hands out.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  const auto file = dir / "card.png";
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The handlers run on the server's threads while the test reads from its own, so the counter is
// atomic; png_ and port_ need no lock because they are set before the listening thread starts. The
// handlers capture this, so the object has to stay where it was built.
class LoopbackAdServer {
 public:
  explicit LoopbackAdServer(std::string png) : png_(std::move(png)) {
    server_.Get("/vast", [this](const httplib::Request& req, httplib::Response& res) {
      // Other units get a document without an ad, which is why the test expects a rewarded count
      // of 0.
      if (req.get_param_value("unit") != "interstitial") {
        res.set_content(R"(<VAST version="4.1"/>)", "application/xml");  // no fill
        return;
      }
      res.set_content(R"(<VAST version="4.1"><Ad><InLine><Impression>)" + url("/t/impression") +
                          R"(</Impression><Creatives><Creative><CompanionAds><Companion>
           <StaticResource creativeType="image/png">)" +
                          url("/media/card.png") +
                          R"(</StaticResource></Companion></CompanionAds></Creative></Creatives>
           </InLine></Ad></VAST>)",
                      "application/xml");
    });
    server_.Get("/media/card.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(png_, "image/png");
    });
    server_.Get("/t/impression", [this](const httplib::Request&, httplib::Response& res) {
      ++impressions;
      res.status = 204;
    });
    // Binding comes before the thread starts, so port_ is known by the time a handler builds an
    // address with url().
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackAdServer() {
    // stop() makes listen_after_bind return, so the join can end; destroying a thread that is
    // still joinable would terminate the process.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  bool listening() const { return port_ > 0; }
  std::atomic<int> impressions{0};

 private:
  std::string png_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST(VastAutoplay, PastLevelTwelveInterstitialsShowAndEachIsHeardByTheServer) {
  test::FixtureContent content("golden");
  ASSERT_FALSE(content.fault()) << *content.fault();
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  auto h = std::make_unique<test::Harness>();
  // The harness has to exist first, since its temporary folder holds the picture file.
  LoopbackAdServer server(pngBytes(h->tempDir()));
  ASSERT_TRUE(server.listening());

  scene::GameScene built;
  Autoplay::Options bot;
  bot.levels = 16;  // four chances past level 12
  bot.quitWhenDone = false;
  h->load([&](engine::View& scene) {
    scene::GameSceneOptions options;
    options.autoplay = bot;
    options.ads->networkAddress = server.url("/vast");
    options.ads->cacheDir = h->tempDir() / "ads";
    built = scene::BuildGameScene(scene, h->app().canvasSize().y, std::move(options));
    built.ads.ads->IsNetworkReachable = [] { return true; };
  });
  ASSERT_TRUE(h->runUntil([&] { return built.autoplay->finished(); }, 16 * 120.0));
  const std::string line = built.autoplay->resultLine();
  ASSERT_EQ(built.autoplay->exitCode(), 0) << line;

  const auto at = line.find(", ads interstitial ");
  ASSERT_NE(at, std::string::npos) << line;
  // The searched text is 19 characters long, so the number starts at + 19; stoi stops at the first
  // character that is not a digit.
  const int shown = std::stoi(line.substr(at + 19));
  EXPECT_GT(shown, 0) << line;
  EXPECT_NE(line.find(" rewarded 0"), std::string::npos) << line;
  // The last impression may still be on its way.
  EXPECT_TRUE(h->runUntil([&] { return server.impressions.load() >= shown; }, 5.0));
  // The wait above ends at shown or more, so this equality is what catches a surplus impression.
  EXPECT_EQ(server.impressions.load(), shown);
  // Locals are destroyed in reverse order, which would take the server down before the harness.
  // Resetting here ends the game while the server still answers and the silent sink is still set.
  h.reset();
  engine::log::setSink(nullptr);
}

}  // namespace
