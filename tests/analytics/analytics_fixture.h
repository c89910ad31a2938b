#pragma once
// What the analytics tests share: log lines caught instead of printed, a temporary state folder,
// a dispatcher pump, a sink that remembers what it was sent, and a loopback collector that
// takes batches of events the way an analytics server would.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/temp_dir.h"
#include "framework/analytics/i_analytic.h"

namespace analyticstest {

// Runs the main-thread queue until `done` holds (the wait is for real I/O, bounded).
inline bool pumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    engine::current().dispatcher.runPending();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

inline std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// A port that was free a moment ago: nothing listens there, so a connection is refused.
inline int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t size = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  ::close(fd);
  return ntohs(addr.sin_port);
}

struct SentEvent {
  std::string name;
  EventParams params;
};

// A sink for the router's tests: every event it gets, in order.
class RecordingSink : public IAnalytic {
 public:
  explicit RecordingSink(std::vector<SentEvent>& out) : out_(out) {}
  void Init(const std::vector<std::string>&) override { SetInitSuccess(true); }
  void TrackEvent(const std::string& name) override { out_.push_back({name, {}}); }
  void TrackEvent(const std::string& name, const EventParams& p) override {
    out_.push_back({name, p});
  }
  void ApplicationOnPause(bool) override {}

 private:
  std::vector<SentEvent>& out_;
};

// Takes POSTed batches (a JSON array of event objects) at /events. It can advertise gzip,
// refuse gzip, or answer a number of requests with a failure status first.
class Collector {
 public:
  explicit Collector(int port = 0) {
    server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++requests_;
      // A slow server: the answer waits until the test lets it go.
      held_.wait(lock, [this] { return !holding_; });
      const bool gzipped = req.get_header_value("Content-Encoding") == "gzip";
      if (gzipped) ++gzippedRequests_;
      if (failuresLeft_ > 0) {
        --failuresLeft_;
        res.status = 503;
        return;
      }
      if (gzipped && refuseGzip_) {
        res.status = 415;
        return;
      }
      const auto batch = nlohmann::json::parse(req.body, nullptr, false);
      if (!batch.is_array()) {
        res.status = 400;
        return;
      }
      for (const auto& event : batch) {
        ids_.push_back(event.value("id", ""));
        names_.push_back(event.value("name", ""));
      }
      if (advertiseGzip_) res.set_header("Accept-Encoding", "gzip");
      res.status = 204;
    });
    port_ = port ? (server_.bind_to_port("127.0.0.1", port) ? port : -1)
                 : server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Collector() {
    hold(false);
    server_.stop();
    thread_.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  int port() const { return port_; }
  void advertiseGzip(bool on) {
    std::lock_guard lock(mutex_);
    advertiseGzip_ = on;
  }
  void refuseGzip(bool on) {
    std::lock_guard lock(mutex_);
    refuseGzip_ = on;
  }
  // While held, every request waits for its answer.
  void hold(bool on) {
    {
      std::lock_guard lock(mutex_);
      holding_ = on;
    }
    held_.notify_all();
  }
  void failNext(int count) {
    std::lock_guard lock(mutex_);
    failuresLeft_ = count;
  }

  std::vector<std::string> ids() {
    std::lock_guard lock(mutex_);
    return ids_;
  }
  std::vector<std::string> names() {
    std::lock_guard lock(mutex_);
    return names_;
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  int gzippedRequests() {
    std::lock_guard lock(mutex_);
    return gzippedRequests_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable held_;
  bool holding_ = false;
  std::vector<std::string> ids_, names_;
  int requests_ = 0, gzippedRequests_ = 0, failuresLeft_ = 0;
  bool advertiseGzip_ = false, refuseGzip_ = false;
};

class AnalyticsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::current().dispatcher.runPending();
    engine::log::setSink([this](engine::log::Level, std::string_view line) {
      std::lock_guard lock(logMutex_);
      logLines_.emplace_back(line);
    });
  }
  void TearDown() override {
    engine::current().dispatcher.runPending();
    engine::log::setSink(nullptr);
  }

  std::vector<std::string> logLines() {
    std::lock_guard lock(logMutex_);
    return logLines_;
  }
  int loggedCount(std::string_view needle) {
    int n = 0;
    for (const auto& line : logLines()) n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }

  enginetest::TempDir folder_;

 private:
  std::mutex logMutex_;
  std::vector<std::string> logLines_;
};

}  // namespace analyticstest
