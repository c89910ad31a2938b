/*
 * Finds a line by bisecting byte positions, as lines differ in length and have no table of starts.
 * lineStartFrom() turns a position into a line start, and compareField() tells find() which side
 * to keep. Bytes come through at(), whose single chunk is overwritten by each fresh read, so calls
 * on one object must not overlap. A failed read passes up as nullopt and ends the search.
 */
#include "definitions/sorted_line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace definitions {

SortedLineFile::~SortedLineFile() { close(); }

void SortedLineFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  // An empty chunk covers no position, so bytes of the previous file cannot answer for the next
  // one.
  chunkSize_ = 0;
}

bool SortedLineFile::open(const std::filesystem::path& file) {
  close();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // A directory can be opened read-only as well, so the type is checked here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::optional<char> SortedLineFile::at(std::uint64_t pos) {
  if (pos >= size_ || fd_ < 0) return std::nullopt;
  if (pos < chunkStart_ || pos >= chunkStart_ + chunkSize_) {
    ssize_t got;
    do {
      got = ::pread(fd_, chunk_.data(), chunk_.size(), static_cast<off_t>(pos));
    } while (got < 0 && errno == EINTR);
    chunkStart_ = pos;
    chunkSize_ = got > 0 ? static_cast<size_t>(got) : 0;
    // No bytes below size_ means a read error or a file that has shrunk since open().
    if (chunkSize_ == 0) return std::nullopt;
  }
  return chunk_[pos - chunkStart_];
}

std::optional<std::string> SortedLineFile::lineAt(std::uint64_t offset) {
  if (offset >= size_) return std::nullopt;
  std::string line;
  for (std::uint64_t pos = offset; pos < size_; ++pos) {
    const auto ch = at(pos);
    if (!ch) return std::nullopt;
    if (*ch == '\n') break;
    if (line.size() == kMaxLine) return std::nullopt;
    line += *ch;
  }
  return line;
}

// In "ab\ncd\n" position 3 gives 3, because byte 2 is a line end, while position 4 scans on to 6,
// the file size.
std::optional<std::uint64_t> SortedLineFile::lineStartFrom(std::uint64_t pos) {
  if (pos == 0) return 0;
  // The line that holds the byte before `pos` ends at or after it.
  for (std::uint64_t p = pos - 1; p < size_ && p - (pos - 1) <= kMaxLine; ++p) {
    const auto ch = at(p);
    if (!ch) return std::nullopt;
    if (*ch == '\n') return p + 1;
  }
  // Tells the loop's two ends apart: bytes left over mean an overlong line, none left means a last
  // line without a line end.
  if (size_ - (pos - 1) > kMaxLine + 1) return std::nullopt;
  return size_;
}

std::optional<int> SortedLineFile::compareField(std::uint64_t start, std::string_view key) {
  // Byte order, as the files are sorted; a field is compared only as far as it can differ.
  for (size_t i = 0; i <= key.size(); ++i) {
    // The end of the file counts as a line end, so an unterminated last line compares normally.
    const auto ch = start + i < size_ ? at(start + i) : std::optional<char>('\n');
    if (!ch) return std::nullopt;
    const bool fieldEnds = *ch == ' ' || *ch == '\n';
    // All of the key has matched: for key "do", field "do" ends here and is equal, but "dog" goes
    // on and sorts after.
    if (i == key.size()) return fieldEnds ? 0 : 1;
    if (fieldEnds) return -1;
    const auto a = static_cast<unsigned char>(*ch), b = static_cast<unsigned char>(key[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return 1;
}

std::optional<std::string> SortedLineFile::find(std::string_view key) {
  if (!isOpen() || key.empty() || key.find_first_of(" \n") != std::string_view::npos)
    return std::nullopt;
  // Every line that could match starts inside [low, high).
  std::uint64_t low = 0, high = size_;
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    const auto start = lineStartFrom(mid);
    if (!start) return std::nullopt;
    // No line starts between mid and high, so only the part before mid remains.
    if (*start >= high) {
      high = mid;
      continue;
    }
    const auto order = compareField(*start, key);
    if (!order) return std::nullopt;
    if (*order == 0) return lineAt(*start);
    if (*order < 0)
      low = *start + 1;  // the next line starts later still
    else
      high = *start;
  }
  return std::nullopt;
}

}  // namespace definitions
