/*
 * Keeps pending lines in memory in lines_ and mirrors them to a file. load fills the deque and
 * must come first, since it clears what is there. push appends to the file unless the queue
 * overflows; overflow and pop go through rewrite, which replaces the file with the current lines.
 */
#include "sdk/analytics/upload_queue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/log.h"
#include "sdk/analytics/event_record.h"

namespace sdk {
namespace {

// write may take fewer bytes than asked, so the loop goes on from where it stopped.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

UploadQueue::UploadQueue(std::filesystem::path file, size_t capacity)
    : file_(std::move(file)), capacity_(capacity < 1 ? 1 : capacity) {}

size_t UploadQueue::load() {
  lines_.clear();
  std::ifstream in(file_, std::ios::binary);
  if (!in) return 0;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t dropped = 0;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    const bool whole = end != std::string::npos;
    if (!whole) end = content.size();
    std::string line = content.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    // A last line without its newline is dropped even if it parses. The rewrite below then removes
    // it from the file, so the next append does not continue on the same line.
    if (whole && parseJsonLine(line))
      lines_.push_back(std::move(line));
    else
      ++dropped;
  }
  const bool trimmed = trimToCapacity();
  if (dropped > 0 || trimmed) rewrite();
  if (dropped > 0)
    engine::log::warning("analytics: " + std::to_string(dropped) +
                         " unreadable lines dropped from " + file_.filename().string());
  return dropped;
}

void UploadQueue::push(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  for (const auto& line : lines) lines_.push_back(line);
  // The rewrite already covers the new lines, so appending them as well would store them twice.
  if (trimToCapacity()) {
    rewrite();
    return;
  }
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  std::string text;
  for (const auto& line : lines) text.append(line).push_back('\n');
  const bool ok = fd >= 0 && writeAll(fd, text);
  if (fd >= 0) ::close(fd);
  noteWrite(ok);
}

// A success ends the spell: fail, fail, success, fail logs two warnings.
void UploadQueue::noteWrite(bool ok) {
  if (!ok && !failing_) engine::log::warning("analytics: cannot write " + file_.string());
  failing_ = !ok;
}

std::vector<std::string> UploadQueue::front(size_t count) const {
  const size_t n = std::min(count, lines_.size());
  return {lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Removes by count, not by content. A push that overflows between front and pop shifts the lines,
// and pop would then remove ones that front did not return.
void UploadQueue::pop(size_t count) {
  const size_t n = std::min(count, lines_.size());
  if (n == 0) return;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n));
  rewrite();
}

bool UploadQueue::trimToCapacity() {
  if (lines_.size() <= capacity_) return false;
  const size_t excess = lines_.size() - capacity_;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(excess));
  // The zero count doubles as the "not warned yet" flag, so it must be tested before the excess is
  // added.
  if (overflowed_ == 0)
    engine::log::warning("analytics: upload queue full; the oldest events are dropped");
  overflowed_ += excess;
  return true;
}

bool UploadQueue::rewrite() {
  std::error_code ec;
  if (lines_.empty()) {
    // Removing a file that does not exist is no error, so an empty queue without a file succeeds.
    std::filesystem::remove(file_, ec);
    return !ec;
  }
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  const std::filesystem::path temp = file_.string() + ".tmp";
  std::string text;
  for (const auto& line : lines_) text.append(line).push_back('\n');
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even when an earlier step failed.
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) {
    std::filesystem::rename(temp, file_, ec);
    ok = !ec;
  }
  if (!ok) std::filesystem::remove(temp, ec);
  noteWrite(ok);
  return ok;
}

}  // namespace sdk
