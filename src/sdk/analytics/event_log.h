#pragma once
// The event-analytics service: every recorded event becomes one JSON line in a file (rotated at
// a size) and, when an upload address is set, is also queued on disk and POSTed there in
// batches as a JSON array, gzipped once the server says it accepts gzip. A failed POST is
// retried with a doubling back-off; a restart carries on with what the queue file still holds.
//
// record() only hands the event to a writer thread, so it never blocks a frame; a second thread
// does the uploads, so a slow server never holds up the file. What the uploader learns comes
// back through engine::MainThreadDispatcher as UploadReports. Destroying the log writes
// everything recorded so far, aborts a POST in flight and joins both threads; events not yet
// delivered stay in the queue file for the next run. A log made held touches neither the disk
// nor the network until release(); destroyed before that, it drops what it kept.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/event_record.h"

namespace sdk {

struct EventLogConfig {
  std::filesystem::path folder;  // the state folder of the service
  std::string fileName = "events.jsonl";
  std::string queueFileName = "events_queue.jsonl";
  uintmax_t rotateBytes = 4u << 20;
  int keepRotated = 3;
  std::string uploadUrl;  // empty: the file only
  size_t queueCapacity = 10000;
  size_t batchSize = 100;
  int timeoutMs = 10000;
  std::chrono::milliseconds firstRetry{2000};
  std::chrono::milliseconds longestRetry{std::chrono::minutes(5)};
  std::string session;  // empty: a new id for this run
  // Held: events are kept in memory only (no file, no upload) until release().
  bool held = false;
};

struct UploadReport {
  size_t delivered = 0;  // events the server took in this exchange
  size_t waiting = 0;    // events still queued after it
  bool gzipped = false;  // whether this batch went compressed
  std::string error;     // empty on success; "HTTP 503", a transport error, ...
};

class EventLog {
 public:
  using ReportCallback = std::function<void(const UploadReport&)>;

  explicit EventLog(EventLogConfig config);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Main thread. Stamps the event with the current time, the session and the user id.
  void record(std::string name, EventValues params);
  void setUserId(std::string user);
  // Collection off: record() drops events (nothing written, nothing sent).
  void setCollectionEnabled(bool enabled);
  // A held log opens its files, writes what it kept and starts uploading; a log that is not
  // held is left as it is. Main thread.
  void release();
  bool held() const { return config_.held; }

  // Runs on the main thread, through the dispatcher, after each upload attempt.
  void setReportCallback(ReportCallback callback);

  // Blocks until everything recorded before the call is in the file and the queue (tests,
  // tools).
  void sync();

  // Like sync, then also waits until the upload queue is empty, at most `limit`: a short wait at
  // the end of a run (the bot) so a live collector has everything. It stops waiting as soon as
  // an upload fails (the events stay queued for the next run): a dead collector costs no wait.
  // True when the queue is empty.
  bool flush(std::chrono::milliseconds limit);

  const std::string& session() const { return config_.session; }
  std::filesystem::path filePath() const { return config_.folder / config_.fileName; }
  bool uploading() const { return !config_.uploadUrl.empty(); }

 private:
  void startThreads();
  void writerLoop();
  void uploaderLoop();
  void writeBatch(const std::vector<EventRecord>& batch);
  // Called with queueMutex_ held; lets go of it while the POST runs.
  void tryUpload(std::unique_lock<std::mutex>& queueLock);
  void report(UploadReport report);
  void noteWaiting(size_t waiting, std::optional<bool> failing = std::nullopt);

  EventLogConfig config_;
  std::string user_;
  bool collecting_ = true;
  uint64_t nextSequence_ = 1;

  // The inbox, between the main thread and the writer.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::vector<EventRecord> inbox_;
  uint64_t handedOver_ = 0;     // events given to the writer
  uint64_t stored_ = 0;         // events the writer has written
  size_t waiting_ = 0;          // events in the upload queue
  bool uploadFailing_ = false;  // the last upload attempt failed and waits to be retried
  bool stopping_ = false;

  // The file belongs to the writer; the queue and the upload state to queueMutex_.
  struct Files;
  std::unique_ptr<Files> files_;
  std::mutex queueMutex_;
  std::condition_variable uploadWake_;
  bool queueReady_ = false;  // the queue left by the last run has been read

  std::atomic<bool> aborting_{false};
  ReportCallback reportCallback_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::thread writer_, uploader_;
};

}  // namespace sdk
