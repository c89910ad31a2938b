/*
 * Runs HttpClient against a real httplib server on the loopback address and checks what its
 * callbacks receive for answers, HTTP errors, transport failures, downloads and shutdown. The
 * server listens on its own thread, while finished requests wait in the current engine context's
 * dispatcher until the test thread calls runPending, which pumpUntil does in a loop. Each test has
 * its own server and client but shares that dispatcher, so the fixture drains it before and after.
 * Callbacks write to the test's locals by reference, so a test must wait for them before it
 * returns.
 */
#include "engine/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <thread>

#include "engine/engine_context.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/resources.h"
#include "temp_dir.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using engine::MainThreadDispatcher;

// A loopback server on a free port, with one handler that never answers until the test ends.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::current().dispatcher.runPending();
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "Thu, 17 Dec 2026 18:07:58 GMT");
      res.set_content("hello there", "text/plain");
    });
    server_.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'z'), "application/octet-stream");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, req.get_header_value("Content-Type"));
    });
    // Holds a server thread until TearDown sets release_. The predicate covers spurious wake-ups
    // and a release that came before the wait began.
    server_.Get("/silent", [this](const httplib::Request&, httplib::Response&) {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return release_; });
    });
    // Binding happens before the thread starts, so url() knows the port; the loop below then waits
    // until the server is really accepting.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // The order matters: a handler still waiting in /silent would keep the server from finishing,
  // and join would hang, so the release comes first. The client is shut down before the server,
  // and the last runPending empties the queue for the next test.
  void TearDown() override {
    {
      // Changed under the lock, so a handler cannot miss it between checking release_ and going to
      // sleep.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    client_.shutdown();
    server_.stop();
    thread_.join();
    engine::current().dispatcher.runPending();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Runs the dispatcher until the callback has run (the wait is for real I/O, bounded).
  static void pumpUntil(const bool& done) {
    // The flag is a reference to the caller's own variable, and runPending sets it on this same
    // thread, so it needs no atomic. On a timeout the assertion returns only from this helper, and
    // the caller goes on to its own checks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::current().dispatcher.runPending();
    }
    ASSERT_TRUE(done);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  HttpClient client_{2};
};

TEST_F(HttpClientTest, GetAnswersOnTheMainThreadWithHeadersInAnyCase) {
  bool done = false;
  HttpResponse got;
  const auto mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  client_.get(url("/hello"), 5000, [&](const HttpResponse& r) {
    got = r;
    ranOn = std::this_thread::get_id();
    done = true;
  });
  // Nothing runs until the dispatcher does, however long the answer has been waiting.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Watches the queue length without running anything, so the answer is known to have arrived when
  // done is checked to be still false.
  while (engine::current().dispatcher.pendingCount() == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(done);
  pumpUntil(done);
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "hello there");
  EXPECT_EQ(got.header("date").value_or(""), "Thu, 17 Dec 2026 18:07:58 GMT");
  EXPECT_EQ(got.header("DATE"), got.header("Date"));
  EXPECT_FALSE(got.header("x-not-there").has_value());
}

TEST_F(HttpClientTest, PostSendsItsBodyAndContentType) {
  bool done = false;
  HttpResponse got;
  // Two lines, each with its newline, must come back byte for byte. The echo handler answers with
  // the request's content type, so the response header shows what the client sent.
  const std::string lines = "{\"event\":\"level_start\"}\n{\"event\":\"level_end\"}\n";
  client_.post(url("/echo"), lines, "application/x-ndjson", 5000, [&](const HttpResponse& r) {
    got = r;
    done = true;
  });
  pumpUntil(done);
  EXPECT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(got.body, lines);
  EXPECT_EQ(got.header("content-type").value_or(""), "application/x-ndjson");
}

TEST_F(HttpClientTest, FailuresComeBackAsErrors) {
  // A port that was free a moment ago: nothing listens there, so the connection is refused.
  int freePort = 0;
  {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind lets the system pick a free one; getsockname reads it back before
    // the socket closes.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    freePort = ntohs(addr.sin_port);
    ::close(sock);
  }
  struct Case {
    std::string url;
    int timeoutMs;
    long status;
  };
  // One case per kind of failure: an answer that never comes within 300 ms, a refused connection,
  // and a scheme that is not HTTP. No HTTP status was received in these, so status is 0 and the
  // reason is in error.
  const std::vector<Case> cases = {
      {url("/silent"), 300, 0},
      {"http://127.0.0.1:" + std::to_string(freePort) + "/", 2000, 0},
      {"file:///etc/passwd", 2000, 0},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so a result from one case cannot satisfy the next.
    bool done = false;
    HttpResponse got;
    client_.get(c.url, c.timeoutMs, [&](const HttpResponse& r) {
      got = r;
      done = true;
    });
    pumpUntil(done);
    EXPECT_FALSE(got.ok()) << c.url;
    EXPECT_FALSE(got.error.empty()) << c.url;
    EXPECT_EQ(got.status, c.status) << c.url;
    EXPECT_TRUE(got.body.empty()) << c.url;
  }
  // A 404 is an answer, not a transport error.
  bool done = false;
  HttpResponse got;
  client_.get(url("/missing"), 2000, [&](const HttpResponse& r) {
    got = r;
    done = true;
  });
  pumpUntil(done);
  EXPECT_TRUE(got.error.empty());
  EXPECT_EQ(got.status, 404);
  // An empty error is therefore not enough for success; callers have to look at ok() or the status
  // too.
  EXPECT_FALSE(got.ok());
}

TEST_F(HttpClientTest, DownloadRenamesIntoPlaceOnlyOnSuccess) {
  enginetest::TempDir dir;
  // The "cache" folder does not exist yet, so the download has to create it.
  const auto target = dir.path() / "cache" / "promo.bin";
  bool done = false;
  HttpResponse got;
  client_.download(url("/file"), target, 5000, [&](const HttpResponse& r) {
    got = r;
    done = true;
  });
  pumpUntil(done);
  EXPECT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(engine::readFile(target).value_or(""), std::string(100000, 'z'));

  const auto missing = dir.path() / "cache" / "missing.bin";
  done = false;
  client_.download(url("/missing"), missing, 5000, [&](const HttpResponse& r) {
    got = r;
    done = true;
  });
  pumpUntil(done);
  // Unlike a plain get, a download turns an HTTP error status into an error text, as there is no
  // file to hand over.
  EXPECT_EQ(got.error, "HTTP 404");
  EXPECT_FALSE(std::filesystem::exists(missing));
  // Counts what both downloads left in the folder; only promo.bin may remain.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(dir.path() / "cache"))
    ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(HttpClientTest, ShutdownAbortsARunningRequestWithoutCallingBack) {
  bool called = false;
  // The timeout of 60 seconds is far longer than the test should take, so a quick return from
  // shutdown cannot be due to it.
  client_.get(url("/silent"), 60000, [&](const HttpResponse&) { called = true; });
  client_.shutdown();  // returns promptly although the server never answers
  // A request made after shutdown is dropped, again without a callback.
  client_.get(url("/hello"), 1000, [&](const HttpResponse&) { called = true; });
  // Gives a wrongly queued callback its chance to run; without this the check below would prove
  // little.
  engine::current().dispatcher.runPending();
  EXPECT_FALSE(called);
}

}  // namespace
