#pragma once
// An append-only file of event lines, rotated at a size: when the next write would take
// events.jsonl past the limit it becomes events.1.jsonl (the older ones move up to .2, .3 ...,
// the oldest beyond `keepRotated` is removed) and a fresh file starts. A line torn by a crash is
// closed with a newline before anything new is written, so every later line reads whole.
// Not thread-safe: the event log's worker owns it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace sdk {

class EventFile {
 public:
  EventFile(std::filesystem::path path, uintmax_t rotateBytes, int keepRotated);
  ~EventFile();
  EventFile(const EventFile&) = delete;
  EventFile& operator=(const EventFile&) = delete;

  // `lines` holds whole lines, each ending in '\n'. False (logged once per failure spell) when
  // the file cannot be written.
  bool append(std::string_view lines);

  // events.jsonl -> events.<n>.jsonl; n = 0 is the live file.
  static std::filesystem::path rotatedPath(const std::filesystem::path& path, int n);

 private:
  bool open();
  void rotate();

  std::filesystem::path path_;
  uintmax_t rotateBytes_;
  int keepRotated_;
  std::FILE* file_ = nullptr;
  uintmax_t size_ = 0;
  bool failing_ = false;
};

}  // namespace sdk
