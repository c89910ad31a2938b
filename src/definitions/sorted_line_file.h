#pragma once
// A text file whose lines are sorted by their first space-separated field, searched in place:
// a binary search seeks and reads a few lines, so a 5 MB index costs nothing to open and
// microseconds to ask. Also reads one line at a byte offset (the data files' addressing).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace definitions {

class SortedLineFile {
 public:
  // A line longer than this is not a line of ours: the file is treated as damaged.
  static constexpr size_t kMaxLine = 64 * 1024;

  // False when the file cannot be opened.
  bool open(const std::filesystem::path& file);
  bool isOpen() const { return in_.is_open(); }

  // The line whose first field is exactly `key`, without its line end. Lines that start with
  // a space (the licence header) have an empty first field and sort before every key.
  std::optional<std::string> find(std::string_view key);
  // The line that starts at `offset`; nullopt past the end or on a read failure.
  std::optional<std::string> lineAt(std::uint64_t offset);

 private:
  std::optional<std::string> readLine();
  // The first line start at or after `pos`, or the file size when none is.
  std::optional<std::uint64_t> lineStartFrom(std::uint64_t pos);

  std::ifstream in_;
  std::uint64_t size_ = 0;
};

}  // namespace definitions
