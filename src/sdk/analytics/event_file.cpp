/*
 * Appends event lines to a file opened on first use and rotated by size. append drives everything:
 * it opens the file if needed, rotates when the text would not fit, then writes and flushes. size_
 * tracks the length so that the limit can be checked without asking the file system.
 */
#include "sdk/analytics/event_file.h"

#include <system_error>

#include "engine/log.h"

namespace sdk {

EventFile::EventFile(std::filesystem::path path, uintmax_t rotateBytes, int keepRotated)
    : path_(std::move(path)), rotateBytes_(rotateBytes), keepRotated_(keepRotated) {}

EventFile::~EventFile() {
  if (file_) std::fclose(file_);
}

std::filesystem::path EventFile::rotatedPath(const std::filesystem::path& path, int n) {
  // For n = 2, events.jsonl becomes events.2.jsonl in the same folder.
  if (n == 0) return path;
  return path.parent_path() /
         (path.stem().string() + "." + std::to_string(n) + path.extension().string());
}

bool EventFile::open() {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  file_ = std::fopen(path_.c_str(), "a+b");
  if (!file_) return false;
  std::fseek(file_, 0, SEEK_END);
  const long end = std::ftell(file_);
  size_ = end > 0 ? static_cast<uintmax_t>(end) : 0;
  // A file ending in `{"a":1` without a newline gets one here, so the next event starts on its own
  // line.
  if (size_ > 0) {
    std::fseek(file_, -1, SEEK_END);
    const int last = std::fgetc(file_);
    // C requires a repositioning call between reading and writing on the same stream.
    std::fseek(file_, 0, SEEK_END);
    if (last != '\n' && std::fputc('\n', file_) != EOF) ++size_;
  }
  return true;
}

// Leaves file_ null, so open must succeed before the next write.
void EventFile::rotate() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  if (keepRotated_ < 1) {
    std::filesystem::remove(path_, ec);
    return;
  }
  std::filesystem::remove(rotatedPath(path_, keepRotated_), ec);
  // Runs from the oldest down so that no rename overwrites a file still to be moved. With
  // keepRotated_ 3: .3 is removed, .2 becomes .3, .1 becomes .2 and the live file becomes .1.
  for (int n = keepRotated_ - 1; n >= 0; --n) {
    const auto from = rotatedPath(path_, n);
    if (std::filesystem::exists(from, ec))
      std::filesystem::rename(from, rotatedPath(path_, n + 1), ec);
  }
}

bool EventFile::append(std::string_view lines) {
  if (lines.empty()) return true;
  if (!file_ && !open()) {
    if (!failing_) engine::log::warning("analytics: cannot write " + path_.string());
    failing_ = true;
    return false;
  }
  // With a limit of 100 and 90 bytes present, 10 more still fit and 11 rotate. An empty file takes
  // any text whole, since rotating would gain nothing.
  if (size_ > 0 && size_ + lines.size() > rotateBytes_) {
    rotate();
    if (!open()) {
      if (!failing_) engine::log::warning("analytics: cannot write " + path_.string());
      failing_ = true;
      return false;
    }
  }
  const bool written =
      std::fwrite(lines.data(), 1, lines.size(), file_) == lines.size() && std::fflush(file_) == 0;
  size_ += lines.size();
  if (!written && !failing_) engine::log::warning("analytics: cannot write " + path_.string());
  // A successful write re-arms the warning for the next run of failures.
  failing_ = !written;
  return written;
}

}  // namespace sdk
