#include "engine/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "engine/engine_context.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, 6> kExtensions = {"",     ".json", ".txt",
                                                         ".png", ".jpg",  ".wav"};
}

Resources& Resources::instance() { return EngineContext::current().resources; }

void Resources::setRoots(std::vector<std::filesystem::path> roots) {
  roots_ = std::move(roots);
  rescan();
}

void Resources::rescan() {
  listings_.assign(roots_.size(), {});
  for (size_t i = 0; i < roots_.size(); ++i) {
    std::error_code ec;
    auto it = std::filesystem::recursive_directory_iterator(
        roots_[i], std::filesystem::directory_options::skip_permission_denied, ec);
    // A missing root lists nothing; an unreadable folder ends the listing of its root there.
    for (const auto end = std::filesystem::recursive_directory_iterator(); !ec && it != end;
         it.increment(ec)) {
      std::error_code typeError;
      if (it->is_regular_file(typeError))
        listings_[i].insert(it->path().lexically_relative(roots_[i]).generic_string());
    }
  }
}

bool Resources::isSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == ".." ||
        segment.find('\\') != std::string_view::npos ||
        segment.find('\0') != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::path(std::string_view name) const {
  if (!isSafeName(name)) return std::nullopt;
  std::string candidate;
  for (size_t i = 0; i < roots_.size(); ++i) {
    for (std::string_view ext : kExtensions) {
      candidate.assign(name).append(ext);
      if (listings_[i].contains(candidate)) return roots_[i] / candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::readText(std::string_view name) const {
  auto file = path(name);
  if (!file) return std::nullopt;
  return readFile(*file);
}

bool readFileInto(const std::filesystem::path& file, const std::function<char*(size_t)>& allocate) {
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const size_t size = ok ? static_cast<size_t>(info.st_size) : 0;
  char* out = ok ? allocate(size) : nullptr;
  ok = out != nullptr;
  for (size_t done = 0; ok && done < size;) {
    const ssize_t got = ::read(fd, out + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    ok = got > 0;  // a file that shrank while read is a failure, not a short answer
    if (ok) done += static_cast<size_t>(got);
  }
  ::close(fd);
  return ok;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::string data;
  const bool ok = readFileInto(file, [&data](size_t size) {
    data.resize(size);
    return data.data();
  });
  if (!ok) return std::nullopt;
  return data;
}

}  // namespace engine
