// The web client against servers that never finish: a slow server must not hold back other
// requests, and an endless answer must stop at a size cap even when the caller names none.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/main_thread_dispatcher.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using engine::MainThreadDispatcher;

class HttpClientFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::current().dispatcher.runPending();
    // Holds each request until the test lets them all go, counting how many are held at once.
    server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++held_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return release_; });
      res.set_content("done", "text/plain");
    });
    server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(64 * 1024, '0');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    changed_.notify_all();
    client_.shutdown();
    server_.stop();
    thread_.join();
    engine::current().dispatcher.runPending();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Runs the dispatcher until `count` callbacks have run (bounded: the wait is for real I/O).
  static void pumpUntil(const int& done, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (done < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::current().dispatcher.runPending();
    }
    ASSERT_EQ(done, count);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  int held_ = 0;
  bool release_ = false;
  HttpClient client_{2};
};

TEST_F(HttpClientFaultsTest, RequestsBeyondTheWorkersStartWhileOthersAreHeld) {
  constexpr int kRequests = 6;  // three times the client's standing workers
  int done = 0;
  for (int i = 0; i < kRequests; ++i) {
    client_.get(url("/held"), 30000, [&](const HttpResponse& r) {
      EXPECT_TRUE(r.ok()) << r.error;
      ++done;
    });
  }
  {
    // Every request reaches the server while none has been answered.
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(
        changed_.wait_for(lock, std::chrono::seconds(20), [this] { return held_ == kRequests; }))
        << held_ << " of " << kRequests << " requests reached the server";
    release_ = true;
  }
  changed_.notify_all();
  pumpUntil(done, kRequests);
}

TEST_F(HttpClientFaultsTest, AnEndlessAnswerStopsAtTheDefaultCap) {
  const auto folder =
      std::filesystem::temp_directory_path() /
      ("cw-endless-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(port_));
  const auto file = folder / "media.mp4";
  int done = 0;
  HttpResponse text, download;
  client_.get(url("/endless"), 60000, [&](const HttpResponse& r) {
    text = r;
    ++done;
  });
  client_.download(url("/endless"), file, 60000, [&](const HttpResponse& r) {
    download = r;
    ++done;
  });
  pumpUntil(done, 2);
  EXPECT_NE(text.error.find("larger than"), std::string::npos) << text.error;
  EXPECT_TRUE(text.body.empty());
  EXPECT_NE(download.error.find("larger than"), std::string::npos) << download.error;
  // Neither the file nor its temporary is left behind.
  std::error_code ec;
  EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
