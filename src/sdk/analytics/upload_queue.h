#pragma once
// The events still to be delivered, one JSON line each, kept in a file so they survive a restart.
// New lines are appended; delivered ones are cut from the front by writing the rest to a
// temporary file, syncing it and renaming it into place, so a crash leaves either the old queue
// or the new one. On load, lines that do not read as events (a line torn by a crash) are
// dropped. The queue holds at most `capacity` lines: when it overflows the oldest go first.
// Not thread-safe: the event log's worker owns it.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace sdk {

class UploadQueue {
 public:
  UploadQueue(std::filesystem::path file, size_t capacity);

  // Reads what a previous run left. Returns the number of lines dropped as unreadable.
  size_t load();
  void push(const std::vector<std::string>& lines);
  // The oldest lines, up to `count`.
  std::vector<std::string> front(size_t count) const;
  void pop(size_t count);

  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  // Lines dropped so far because the queue was full.
  size_t overflowed() const { return overflowed_; }

 private:
  bool rewrite();
  bool trimToCapacity();
  // Logs the first failure of a spell only, so a read-only folder does not flood the log.
  void noteWrite(bool ok);

  std::filesystem::path file_;
  size_t capacity_;
  std::deque<std::string> lines_;
  size_t overflowed_ = 0;
  bool failing_ = false;
};

}  // namespace sdk
