// The day clock against a loopback time source, with a manual device clock.
#include "daily/time_manager.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "daily/daily_fixture.h"
#include "daily/day_clock.h"
#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/main_thread_dispatcher.h"

namespace {

using namespace std::chrono;
using daily::DayCheck;
using daily::TimeManager;

// The device thinks it is 1 March 2027, 10:00 universal time; the zone is eight hours ahead.
const sys_seconds kDeviceNow = sys_days{2027y / March / 1} + 10h;

// Runs a TimeManager against an HTTP server on its own thread, with one route that gives a date,
// one that gives none and one whose date cannot be read. An answer reaches the manager only when
// the test thread runs the shared dispatcher, so each test decides when it arrives. The manual
// clock supplies device time and elapsed time, and results of day checks collect in checks_. SetUp
// must finish before url() is used, since the port is chosen there.
class DayClock : public dailytest::DailyFixture {
 protected:
  void SetUp() override {
    DailyFixture::SetUp();
    // The dispatcher is reached through engine::current() and outlives a single test, so work left
    // in it is run off before this one starts.
    engine::current().dispatcher.runPending();
    server_.Get("/date", [this](const httplib::Request&, httplib::Response& res) {
      ++served_;
      // In a zone eight hours ahead, 18:07:58 on the 17th is 02:07:58 on the 18th, so a missing
      // zone shift would show in the day as well as the hour.
      res.set_header("Date", "Thu, 17 Dec 2026 18:07:58 GMT");
      res.set_content("ok", "text/plain");
    });
    server_.Get("/nodate", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("ok", "text/plain");
    });
    server_.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "sometime on Thursday");
      res.set_content("ok", "text/plain");
    });
    // Binding comes before the thread starts, so port_ is written before anything else can read
    // it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // The order matters: the client shuts down first, stopping the server lets listen_after_bind
  // return so that join can finish, and callbacks still queued run while the fixture's members
  // exist. The base comes last because it removes the log sink.
  void TearDown() override {
    http_.shutdown();
    server_.stop();
    thread_.join();
    engine::current().dispatcher.runPending();
    DailyFixture::TearDown();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Binding to port 0 lets the system pick a free port, and getsockname reads back which one. Once
  // the socket is closed nothing listens there, so a connection is refused at once instead of
  // timing out.
  static int refusedPort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(sock);
    // The port is held in network byte order and must be converted before it goes into a URL.
    return ntohs(addr.sin_port);
  }

  std::unique_ptr<TimeManager> make(std::string address) {
    auto manager =
        std::make_unique<TimeManager>(store_, http_, clock_, std::move(address), resources_);
    // Every manager made in a test reports into the same checks_, so a test with two managers
    // clears it in between.
    manager->onDayChecked = [this](DayCheck result) { checks_.push_back(result); };
    return manager;
  }
  // Runs the dispatcher until the clock is set (the wait is for real I/O, bounded).
  static void pumpUntilSet(const TimeManager& manager) {
    // The steady clock keeps the limit at ten real seconds, whatever the manual clock or the
    // system time does.
    const auto deadline = steady_clock::now() + seconds(10);
    while (!manager.isSet() && steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(2));
      engine::current().dispatcher.runPending();
    }
    // gtest's ASSERT macros need a function that returns void, which is why the helper hands
    // nothing back.
    ASSERT_TRUE(manager.isSet());
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Raised on the server's thread and read on the test's, hence atomic.
  std::atomic<int> served_{0};
  engine::HttpClient http_{1};
  daily::ManualClock clock_{kDeviceNow, 8h};
  std::vector<DayCheck> checks_;
};

TEST_F(DayClock, TheDateHeaderGivesLocalTime) {
  auto manager = make(url("/date"));
  manager->begin();
  pumpUntilSet(*manager);
  EXPECT_EQ(manager->timeData, "12/18/2026 02:07:58");
  EXPECT_EQ(manager->currentDate, "12/18/2026");
  EXPECT_EQ(manager->currentTime, "02:07:58");
  EXPECT_EQ(manager->getCurrentTimeNow(), "02:07:58");
  EXPECT_EQ(manager->month, 12);
  EXPECT_EQ(manager->day, 18);
  EXPECT_EQ(manager->year, 2026);
  // The date is packed as month, day, year in decimal: 12 * 1000000 + 18 * 10000 + 2026 =
  // 12182026.
  EXPECT_EQ(manager->getCurrentDateNow(), 12182026);
  const std::vector<std::string> expected = {"TimeManager script is Ready.",
                                             "connecting to php",
                                             "got the php information",
                                             "12/18/2026 02:07:58",
                                             "The date is : 12/18/2026",
                                             "The time is : 02:07:58",
                                             "CurTime02:07:58"};
  // The whole list is compared, so an extra line or a changed order fails as well.
  EXPECT_EQ(logLines(), expected);
}

TEST_F(DayClock, TheDeviceClockStandsInWhenTheSourceFails) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(refusedPort()) + "/";
  struct Case {
    std::string address;
    const char* logLine;
  };
  const Case cases[] = {
      {url("/nodate"), "no date header"},
      {url("/garbage"), "unreadable date header 'sometime on Thursday'"},
      {refused, "Error"},
      {"", "no time source set"},
  };
  for (const Case& c : cases) {
    auto manager = make(c.address);
    // getTime alone is enough to set the clock; begin is not needed.
    manager->getTime();
    pumpUntilSet(*manager);
    // The device's 10:00 plus the eight-hour zone gives 18:00 on the same day.
    EXPECT_EQ(manager->timeData, "03/01/2027 18:00:00") << c.address;
    EXPECT_TRUE(logged(c.logLine)) << c.address;
  }
}

TEST_F(DayClock, NothingDailyRunsOnAnUnsetClock) {
  // Level 12 is reached first, so that the unset clock is what holds the check back.
  reachLevel(12);
  auto manager = make(url("/date"));
  EXPECT_EQ(manager->CheckDailyPuzzle(), DayCheck::Unset);
  EXPECT_FALSE(manager->today());
  EXPECT_EQ(manager->getCurrentDateNow(), 0);
  EXPECT_FALSE(store_.hasKey("DayDailyPuzzle"));
  EXPECT_TRUE(checks_.empty());
}

TEST_F(DayClock, TheFirstCheckWaitsTwoSecondsAndTheAnswer) {
  reachLevel(12);
  auto manager = make(url("/date"));
  manager->begin();
  manager->tick(5.0);  // the answer cannot be in yet: no dispatcher run
  EXPECT_TRUE(checks_.empty());
  pumpUntilSet(*manager);
  // The five seconds ticked earlier still count, so once the answer is in, a single short frame
  // triggers the check.
  manager->tick(0.016);
  EXPECT_EQ(checks_, std::vector<DayCheck>{DayCheck::NewMonth});
  EXPECT_EQ(store_.getInt("DayDailyPuzzle"), 18);
  EXPECT_EQ(store_.getInt("MonthDailyPuzzle"), 12);
  manager->tick(5.0);
  EXPECT_EQ(checks_.size(), 1u);  // once per start

  // Without an address the clock is set at once, and the check still waits its 2 s.
  checks_.clear();
  auto device = make("");
  device->begin();
  // 1.9 s stays below the two-second wait, and the next 0.2 s brings the total to 2.1 s.
  device->tick(1.9);
  EXPECT_TRUE(checks_.empty());
  device->tick(0.2);
  EXPECT_EQ(checks_, std::vector<DayCheck>{DayCheck::NewMonth});
  // The store still held December from the first manager, so the device's March counts as a new
  // month.
  EXPECT_EQ(store_.getInt("MonthDailyPuzzle"), 3);
}

TEST_F(DayClock, MidnightWhileOpenPreparesTheNextDay) {
  reachLevel(12);
  auto manager = make(url("/date"));  // 02:07:58 local
  manager->begin();
  pumpUntilSet(*manager);
  manager->tick(2.0);
  ASSERT_EQ(checks_.size(), 1u);
  store_.setInt("DailyPuzzlePassed", 1);

  // Setting the device clock does not move a fetched day.
  clock_.setDeviceTime(kDeviceNow + days(40));
  // A fetched time moves on by elapsed time alone: the 40-day jump of the device clock leaves the
  // 18th in place, while advance() below does move it.
  manager->tick(1.0);
  EXPECT_EQ(manager->day, 18);

  clock_.advance(hours(21) + minutes(52));  // 23:59:58
  manager->tick(1.0);
  EXPECT_EQ(checks_.size(), 1u);
  // Three seconds after 23:59:58 is 00:00:01 on the 19th.
  clock_.advance(seconds(3));
  manager->tick(1.0);
  EXPECT_EQ(manager->currentDate, "12/19/2026");
  EXPECT_EQ(manager->currentTime, "00:00:01");
  // The month is still December, so this is NewDay and not NewMonth.
  EXPECT_EQ(checks_.back(), DayCheck::NewDay);
  // The fixture's file for the 19th is not valid JSON, yet the day is recorded and the passed mark
  // goes back to -1.
  EXPECT_EQ(store_.getInt("DayDailyPuzzle"), 19);
  EXPECT_EQ(store_.getInt("DailyPuzzlePassed"), -1);
}

TEST_F(DayClock, ADayWithoutItsFileIsLoggedOnce) {
  reachLevel(12);
  auto manager = make("");  // the device's day, 1 March: no file in the fixture
  manager->begin();
  manager->tick(2.0);
  manager->CheckDailyPuzzle();  // e.g. the player reaching level 12
  // Both the tick and the direct call check the day, but the line appears once. Month and day
  // stand in the name without leading zeros.
  EXPECT_EQ(loggedCount("no daily puzzle today: LevelDaily/3/daily_group_1"), 1);
  EXPECT_EQ(daily::GetDailyOffer(store_, manager->today(), resources_),
            daily::DailyOffer::Unavailable);
}

TEST_F(DayClock, AnAnswerAfterTheManagerIsGoneIsDropped) {
  auto manager = make(url("/date"));
  manager->getTime();
  // Destroys the manager while its request may still be under way.
  manager.reset();
  // Served, then its answer handed to the main thread, which must find nobody to tell.
  const auto deadline = steady_clock::now() + seconds(10);
  while (served_ == 0 && steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_EQ(served_, 1);
  // Fifty rounds of 2 ms give the answer about 100 ms to reach the dispatcher and be run after the
  // server has counted the request.
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(milliseconds(2));
    engine::current().dispatcher.runPending();
  }
  // A manager that takes an answer with a date logs this line, so its absence shows that the
  // answer was dropped.
  EXPECT_FALSE(logged("got the php information"));
}

}  // namespace
