#pragma once
// A loopback HTTP server for the promotion and geolocation tests, counting what it served,
// and a wait that steps frames while real answers arrive.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "support/harness.h"

namespace promotest {

class LoopbackServer {
 public:
  ~LoopbackServer() { stop(); }

  // Serves `body` at `path` with the given status, counting the requests.
  void file(const std::string& path, std::string body, int status = 200) {
    server_.Get(path, [this, body, status](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.status = status;
      res.set_content(body, "application/octet-stream");
    });
  }
  // Announces `length` bytes and breaks the connection after the first `sent`.
  void cutFile(const std::string& path, size_t length, size_t sent) {
    server_.Get(path, [this, length, sent](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.set_content_provider(length, "application/octet-stream",
                               [sent](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= sent) return false;  // drops the connection
                                 const std::string bytes(sent - offset, 'c');
                                 sink.write(bytes.data(), bytes.size());
                                 return true;
                               });
    });
  }
  // Sends `length` bytes in chunks without announcing a size.
  void chunkedFile(const std::string& path, size_t length) {
    server_.Get(path, [this, length](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.set_chunked_content_provider(
          "application/octet-stream", [length](size_t offset, httplib::DataSink& sink) {
            if (offset >= length) {
              sink.done();
              return true;
            }
            const std::string bytes(std::min<size_t>(1000, length - offset), 'k');
            sink.write(bytes.data(), bytes.size());
            return true;
          });
    });
  }
  void count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++hits_[path];
  }

  httplib::Server& routes() { return server_; }
  void start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  void stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, int> hits_;
};

// Steps frames (with a short real pause for the worker threads) until the predicate holds or
// ten real seconds have passed.
inline bool runUntil(test::Harness& h, const std::function<bool()>& predicate) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    h.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace promotest
