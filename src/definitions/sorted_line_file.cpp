#include "definitions/sorted_line_file.h"

namespace definitions {

bool SortedLineFile::open(const std::filesystem::path& file) {
  in_.close();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return false;
  in_.open(file, std::ios::binary);
  if (!in_) return false;
  size_ = size;
  return true;
}

std::optional<std::string> SortedLineFile::readLine() {
  std::string line;
  char chunk[4096];
  while (true) {
    in_.read(chunk, sizeof chunk);
    const auto got = static_cast<size_t>(in_.gcount());
    if (got == 0) break;
    const std::string_view piece(chunk, got);
    const size_t end = piece.find('\n');
    if (end != std::string_view::npos) {
      line.append(piece.substr(0, end));
      in_.clear();
      in_.seekg(static_cast<std::streamoff>(got - end - 1) * -1, std::ios::cur);
      return line.size() <= kMaxLine ? std::optional(std::move(line)) : std::nullopt;
    }
    line.append(piece);
    if (line.size() > kMaxLine) return std::nullopt;
  }
  // The last line of a file may lack its line end.
  in_.clear();
  return line;
}

std::optional<std::string> SortedLineFile::lineAt(std::uint64_t offset) {
  if (!isOpen() || offset >= size_) return std::nullopt;
  in_.clear();
  if (!in_.seekg(static_cast<std::streamoff>(offset))) return std::nullopt;
  return readLine();
}

std::optional<std::uint64_t> SortedLineFile::lineStartFrom(std::uint64_t pos) {
  if (pos == 0) return 0;
  // The line that holds the byte before `pos` ends somewhere at or after it.
  in_.clear();
  if (!in_.seekg(static_cast<std::streamoff>(pos - 1)) || !readLine()) return std::nullopt;
  const auto at = in_.tellg();
  return at < 0 ? size_ : static_cast<std::uint64_t>(at);
}

std::optional<std::string> SortedLineFile::find(std::string_view key) {
  if (!isOpen() || key.empty()) return std::nullopt;
  // Every line that could match starts inside [low, high).
  std::uint64_t low = 0, high = size_;
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    const auto start = lineStartFrom(mid);
    if (!start) return std::nullopt;
    if (*start >= high) {
      high = mid;
      continue;
    }
    auto line = lineAt(*start);
    if (!line) return std::nullopt;
    const std::string_view field = std::string_view(*line).substr(0, line->find(' '));
    const int order = field.compare(key);
    if (order == 0) return line;
    if (order < 0)
      low = *start + line->size() + 1;
    else
      high = *start;
  }
  return std::nullopt;
}

}  // namespace definitions
