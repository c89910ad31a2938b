// The event log: one JSON line per event in a rotated file, and batches POSTed to a loopback
// collector, each event arriving once, after refused connections and failing answers too, with
// the queue carried over a restart and gzip used only once the server says it takes it.
#include "sdk/analytics/event_log.h"

#include <gtest/gtest.h>

#include <set>

#include "analytics_fixture.h"
#include "sdk/analytics/event_file.h"

namespace {

using analyticstest::Collector;
using analyticstest::pumpUntil;
using analyticstest::readLines;

// Each test points a log at a temporary folder and, where uploading matters, at a Collector on the
// loopback address. It then compares what the files hold with what the collector received and what
// the upload reports say.
class EventLogTest : public analyticstest::AnalyticsFixture {
 protected:
  // Without an address the log only writes its file. The retry delays are short, 20 ms growing to
  // at most 200 ms, so tests with failing uploads finish quickly.
  sdk::EventLogConfig config(const std::string& url = "") {
    sdk::EventLogConfig c;
    c.folder = folder_.path();
    c.uploadUrl = url;
    c.firstRetry = std::chrono::milliseconds(20);
    c.longestRetry = std::chrono::milliseconds(200);
    c.timeoutMs = 2000;
    return c;
  }
  // Both ends are included. The level wraps at 20 while level_show keeps the full number, so 23 is
  // recorded as level 3 and level_show 23; tests that need to tell events apart read the second
  // parameter.
  static void recordLevels(sdk::EventLog& log, int from, int to) {
    for (int level = from; level <= to; ++level)
      log.record("PLAY", {{"level", int64_t{level % 20}}, {"level_show", int64_t{level}}});
  }
  std::filesystem::path queueFile() const { return folder_.path() / "events_queue.jsonl"; }
  // A report can cover a whole batch, so the events are summed and the reports themselves are not
  // counted.
  static size_t delivered(const std::vector<sdk::UploadReport>& reports) {
    size_t n = 0;
    for (const auto& r : reports) n += r.delivered;
    return n;
  }
};

TEST_F(EventLogTest, EachEventIsOneLineWithItsValueKindsTimeAndSession) {
  sdk::EventLog log(config());
  log.setUserId("device-1");
  log.record("END", {{"level", int64_t{3}}, {"type", std::string("hint \"x\"")}, {"rate", 0.5}});
  log.record("DAILY_PUZZLE", {});
  // The file is read right after this, so the recorded events have to be written out first.
  log.sync();
  const auto lines = readLines(log.filePath());
  ASSERT_EQ(lines.size(), 2u);
  const auto first = sdk::parseJsonLine(lines[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "END");
  EXPECT_EQ(first->session, log.session());
  EXPECT_EQ(first->user, "device-1");
  EXPECT_LT(std::chrono::system_clock::now() - first->time, std::chrono::minutes(1));
  ASSERT_EQ(first->params.size(), 3u);
  EXPECT_EQ(first->params[0], (std::pair<std::string, sdk::EventValue>{"level", int64_t{3}}));
  EXPECT_EQ(std::get<std::string>(first->params[1].second), "hint \"x\"");
  // 0.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(std::get<double>(first->params[2].second), 0.5);
  // The raw text is checked as well, because the parser alone would not show how the kind is
  // written in the file.
  EXPECT_NE(lines[0].find(R"("level":{"kind":"int","value":3})"), std::string::npos);
  // Without an address nothing is queued.
  EXPECT_FALSE(std::filesystem::exists(queueFile()));
}

TEST_F(EventLogTest, TheFileRotatesAtItsSizeAndATornLineIsClosedFirst) {
  { std::ofstream(folder_.path() / "events.jsonl") << R"({"name":"torn)"; }
  auto c = config();
  c.rotateBytes = 2000;
  c.keepRotated = 2;
  {
    sdk::EventLog log(c);
    for (int i = 0; i < 60; ++i) {
      log.record("WORD", {{"n", int64_t{i}}});
      log.sync();  // one write per event, so rotation happens between events
    }
  }
  const auto live = folder_.path() / "events.jsonl";
  const auto older = sdk::EventFile::rotatedPath(live, 1);
  EXPECT_EQ(older.filename(), "events.1.jsonl");
  ASSERT_TRUE(std::filesystem::exists(sdk::EventFile::rotatedPath(live, 2)));
  EXPECT_FALSE(std::filesystem::exists(sdk::EventFile::rotatedPath(live, 3)));
  for (const auto& file : {live, older}) {
    // The size is a hard upper bound: the log has to rotate before the line that would pass 2000
    // bytes, not after it.
    EXPECT_LE(std::filesystem::file_size(file), 2000u);
    for (const auto& line : readLines(file)) EXPECT_TRUE(sdk::parseJsonLine(line)) << line;
  }
  // The newest event is the live file's last line.
  EXPECT_EQ(std::get<int64_t>(sdk::parseJsonLine(readLines(live).back())->params[0].second), 59);
}

TEST_F(EventLogTest, TheCollectorReceivesEveryEventOnceInBatches) {
  Collector collector;
  auto c = config(collector.url());
  c.batchSize = 7;
  sdk::EventLog log(c);
  std::vector<sdk::UploadReport> reports;
  // The vector has no lock. It relies on the callback running from the dispatcher, on the test's
  // own thread, while pumpUntil pumps it.
  log.setReportCallback([&](const sdk::UploadReport& r) { reports.push_back(r); });
  recordLevels(log, 1, 30);
  ASSERT_TRUE(pumpUntil([&] { return delivered(reports) >= 30; }));
  const auto ids = collector.ids();
  EXPECT_EQ(ids.size(), 30u);
  // As many different ids as ids received means that no event came twice.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 30u);
  EXPECT_GE(collector.requests(), 5);         // 30 events, at most 7 a batch
  EXPECT_EQ(collector.gzippedRequests(), 0);  // the server never said it takes gzip
  EXPECT_FALSE(std::filesystem::exists(queueFile()));
}

// Before the privacy notice is accepted a log is held: nothing on disk, nothing sent. Released,
// it writes and sends what it kept first, in order, with the times it was recorded at.
TEST_F(EventLogTest, AHeldLogKeepsItsEventsInMemoryUntilReleased) {
  Collector collector;
  auto c = config(collector.url());
  c.held = true;
  {
    // This log is destroyed without ever being released, so its three events must vanish and leave
    // neither file behind.
    sdk::EventLog dropped(c);
    recordLevels(dropped, 1, 3);
    dropped.sync();
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "events.jsonl"));
  EXPECT_FALSE(std::filesystem::exists(queueFile()));

  sdk::EventLog log(c);
  std::vector<sdk::UploadReport> reports;
  log.setReportCallback([&](const sdk::UploadReport& r) { reports.push_back(r); });
  log.record("login", {});
  recordLevels(log, 1, 4);
  // Taken after recording but before the release. The first event's time must not be later than
  // this, which shows that it is not stamped when it is finally written.
  const auto recorded = std::chrono::system_clock::now();
  log.sync();
  // A held log has events waiting that it may not send, so the flush must report failure and the
  // collector must see no request.
  EXPECT_FALSE(log.flush(std::chrono::milliseconds(0)));
  EXPECT_FALSE(std::filesystem::exists(log.filePath()));
  EXPECT_EQ(collector.requests(), 0);

  log.release();
  log.release();  // a second release changes nothing
  recordLevels(log, 5, 5);
  // One login, four levels from before the release and one from after it make six.
  ASSERT_TRUE(pumpUntil([&] { return delivered(reports) >= 6; }));
  const auto lines = readLines(log.filePath());
  ASSERT_EQ(lines.size(), 6u);
  const auto first = sdk::parseJsonLine(lines.front());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "login");
  EXPECT_LE(first->time, recorded);
  EXPECT_EQ(collector.ids().size(), 6u);
}

TEST_F(EventLogTest, ARefusedConnectionAndFailingAnswersAreRetriedUntilDelivered) {
  // Nothing listens on this port at first, so uploads are refused until the collector below takes
  // the same port.
  const int port = analyticstest::freePort();
  auto c = config("http://127.0.0.1:" + std::to_string(port) + "/events");
  sdk::EventLog log(c);
  std::vector<sdk::UploadReport> reports;
  log.setReportCallback([&](const sdk::UploadReport& r) { reports.push_back(r); });
  recordLevels(log, 1, 5);
  // Two failed reports are awaited so that the check below means something: two failures in a row,
  // but one line in the log.
  ASSERT_TRUE(pumpUntil([&] { return reports.size() >= 2; }));
  EXPECT_FALSE(reports[0].error.empty());
  EXPECT_GE(reports[0].waiting, 1u);
  EXPECT_EQ(loggedCount("analytics: upload failed"), 1);  // once per failure spell

  Collector collector(port);
  ASSERT_EQ(collector.port(), port);
  // The next two requests get a 503 and their events are not stored, so a retry that works does
  // not produce duplicates at the collector.
  collector.failNext(2);
  recordLevels(log, 6, 8);
  ASSERT_TRUE(pumpUntil([&] { return collector.ids().size() >= 8; }));
  log.sync();
  // The server stores the ids before the client has its answer, so the reports can lag behind and
  // are waited for separately.
  ASSERT_TRUE(pumpUntil([&] { return delivered(reports) >= 8; }));
  const auto ids = collector.ids();
  EXPECT_EQ(ids.size(), 8u);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 8u);
}

TEST_F(EventLogTest, TheQueueSurvivesARestartAndLosesOnlyATornLine) {
  const int port = analyticstest::freePort();
  std::string firstSession;
  {
    sdk::EventLog log(config("http://127.0.0.1:" + std::to_string(port) + "/events"));
    // Kept for the check on the ids: events carried over must keep the session they were recorded
    // in and not take the new log's.
    firstSession = log.session();
    recordLevels(log, 1, 5);
    // Nobody listens: the flush gives up at the first failed upload, long before its limit
    // (a wait for the limit would outlast the test's time-out).
    EXPECT_FALSE(log.flush(std::chrono::minutes(20)));
  }
  ASSERT_EQ(readLines(queueFile()).size(), 5u);
  { std::ofstream(queueFile(), std::ios::app) << R"({"id":"half-a-li)"; }

  Collector collector;
  sdk::EventLog log(config(collector.url()));
  recordLevels(log, 6, 6);
  ASSERT_TRUE(log.flush(std::chrono::seconds(10)));
  const auto ids = collector.ids();
  // Five events from the first log and one from the second; the half line appended to the queue is
  // not among them.
  EXPECT_EQ(ids.size(), 6u);
  EXPECT_EQ(ids.front(), firstSession + "-1");
  EXPECT_EQ(loggedCount("1 unreadable lines dropped"), 1);
}

TEST_F(EventLogTest, GzipOnlyAfterTheServerOffersItAndBackToPlainWhenRefused) {
  Collector collector;
  collector.advertiseGzip(true);
  auto c = config(collector.url());
  sdk::EventLog log(c);
  std::vector<sdk::UploadReport> reports;
  log.setReportCallback([&](const sdk::UploadReport& r) { reports.push_back(r); });
  // The count runs over the whole test, so each call asks for one more than the last.
  auto deliveredOnce = [&](size_t n) { return pumpUntil([&] { return delivered(reports) >= n; }); };
  recordLevels(log, 1, 1);
  ASSERT_TRUE(deliveredOnce(1));
  EXPECT_FALSE(reports.back().gzipped);
  recordLevels(log, 2, 2);
  ASSERT_TRUE(deliveredOnce(2));
  EXPECT_TRUE(reports.back().gzipped);
  EXPECT_EQ(collector.gzippedRequests(), 1);

  // The offer is withdrawn along with the refusal, so the plain answer to the third event does not
  // invite gzip again. The gzipped try gets a 415 and stores nothing, which is why three ids
  // remain in the end.
  collector.advertiseGzip(false);
  collector.refuseGzip(true);
  recordLevels(log, 3, 3);
  ASSERT_TRUE(deliveredOnce(3));
  EXPECT_FALSE(reports.back().gzipped);
  EXPECT_EQ(collector.ids().size(), 3u);
}

TEST_F(EventLogTest, ABoundedQueueDropsTheOldestAndAnAddressThatIsNotWebIsRefused) {
  const int port = analyticstest::freePort();
  auto c = config("http://127.0.0.1:" + std::to_string(port) + "/events");
  c.queueCapacity = 4;
  {
    sdk::EventLog log(c);
    recordLevels(log, 1, 10);
    log.sync();
  }
  const auto lines = readLines(queueFile());
  // Ten events into a queue of four: levels 1 to 6 are dropped and 7 to 10 stay, so the last line
  // has level_show 10. The six drops are logged once.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(std::get<int64_t>(sdk::parseJsonLine(lines.back())->params[1].second), 10);
  EXPECT_EQ(loggedCount("upload queue full"), 1);

  // The address is not a web one, so the log must not upload at all.
  sdk::EventLog fileOnly(config("file:///etc/passwd"));
  EXPECT_FALSE(fileOnly.uploading());
}

TEST_F(EventLogTest, ASlowServerNeverHoldsUpTheFile) {
  Collector collector;
  collector.hold(true);
  sdk::EventLog log(config(collector.url()));
  recordLevels(log, 1, 1);
  // The collector counts a request before it starts to hold it, so from here on the first POST is
  // known to be waiting.
  ASSERT_TRUE(pumpUntil([&] { return collector.requests() == 1; }));
  recordLevels(log, 2, 6);
  log.sync();  // returns while the first POST still waits for its answer
  EXPECT_EQ(readLines(log.filePath()).size(), 6u);
  // The first event is still in the queue file too, because it leaves only once its delivery is
  // confirmed.
  EXPECT_EQ(readLines(queueFile()).size(), 6u);
  EXPECT_TRUE(collector.ids().empty());
  // The hold has to be lifted before the flush, which waits for the answers.
  collector.hold(false);
  ASSERT_TRUE(log.flush(std::chrono::seconds(10)));
  EXPECT_EQ(collector.ids().size(), 6u);
}

}  // namespace
