#pragma once
// A text file whose lines are sorted by their first space-separated field, searched in place:
// a binary search reads one small chunk per step, so a 5 MB index costs nothing to open and a
// few microseconds to ask. Also reads one line at a byte offset (the data files' addressing).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace definitions {

class SortedLineFile {
 public:
  // A line longer than this is not a line of ours: the file is treated as damaged.
  static constexpr size_t kMaxLine = 64 * 1024;

  SortedLineFile() = default;
  SortedLineFile(const SortedLineFile&) = delete;
  SortedLineFile& operator=(const SortedLineFile&) = delete;
  ~SortedLineFile();

  // False when the file cannot be opened or is no regular file.
  bool open(const std::filesystem::path& file);
  bool isOpen() const { return fd_ >= 0; }

  // The line whose first field is exactly `key`, without its line end. Lines that start with
  // a space (the licence header) have an empty first field and sort before every key.
  std::optional<std::string> find(std::string_view key);
  // The line that starts at `offset`; nullopt past the end, on a read failure or a line
  // longer than kMaxLine.
  std::optional<std::string> lineAt(std::uint64_t offset);

 private:
  void close();
  // The byte at `pos`, from the chunk read last or a fresh one; nullopt past the end or on a
  // read failure.
  std::optional<char> at(std::uint64_t pos);
  // The start of the first line at or after `pos` (the file size when none starts there);
  // nullopt when the line in the way is longer than kMaxLine or cannot be read.
  std::optional<std::uint64_t> lineStartFrom(std::uint64_t pos);
  // -1, 0 or 1 as the first field of the line at `start` sorts before, equals or after `key`.
  std::optional<int> compareField(std::uint64_t start, std::string_view key);

  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::array<char, 512> chunk_{};
  std::uint64_t chunkStart_ = 0;
  size_t chunkSize_ = 0;
};

}  // namespace definitions
