#include "engine/resources.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

// DT_REG for a regular file or a link to one, DT_DIR for a real folder, DT_UNKNOWN otherwise
// (a link to a folder is not descended into).
unsigned char typeOf(int folder, const dirent* entry) {
  if (entry->d_type == DT_REG || entry->d_type == DT_DIR) return entry->d_type;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return DT_UNKNOWN;
  struct stat info {};
  if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
  if (S_ISDIR(info.st_mode)) return DT_DIR;
  if (S_ISLNK(info.st_mode) && ::fstatat(folder, entry->d_name, &info, 0) != 0) return DT_UNKNOWN;
  return S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
}

// Adds the regular files of the open folder `folder` (its descriptor is taken over) to
// `files` as "prefix" + name, descending into real subfolders (not into links to folders). A
// subfolder the player may not read is skipped; any other failure to list a folder ends the
// listing of the root there (returns false). Plain POSIX calls with string names: this runs at
// every start over about a thousand files, where building std::filesystem paths per entry cost
// over a millisecond.
bool listFolder(int folder, const std::string& prefix, std::unordered_set<std::string>& files) {
  DIR* dir = ::fdopendir(folder);
  if (!dir) {
    ::close(folder);
    return false;
  }
  bool ok = true;
  errno = 0;
  while (ok) {
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      ok = errno == 0;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const unsigned char type = typeOf(::dirfd(dir), entry);
    if (type == DT_REG) {
      files.insert(prefix + entry->d_name);
    } else if (type == DT_DIR) {
      const int sub =
          ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) {
        ok = errno == EACCES;
      } else {
        ok = listFolder(sub, prefix + entry->d_name + '/', files);
      }
    }
    errno = 0;
  }
  ::closedir(dir);
  return ok;
}

// The relative paths of the regular files under `root`. A missing root lists nothing; an
// unreadable folder ends the listing of its root there.
std::unordered_set<std::string> listRoot(const std::filesystem::path& root) {
  std::unordered_set<std::string> files;
  const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) listFolder(folder, std::string(), files);
  return files;
}

}  // namespace

void Resources::setRoots(std::vector<std::filesystem::path> roots) {
  // A root already listed keeps its listing (the start-up sets the default roots, then the
  // same ones behind an artist's folder): each folder is listed once.
  std::vector<std::unordered_set<std::string>> listings(roots.size());
  for (size_t i = 0; i < roots.size(); ++i) {
    const auto kept = std::find(roots_.begin(), roots_.end(), roots[i]);
    listings[i] = kept != roots_.end()
                      ? std::move(listings_[static_cast<size_t>(kept - roots_.begin())])
                      : listRoot(roots[i]);
  }
  roots_ = std::move(roots);
  listings_ = std::move(listings);
}

void Resources::rescan() {
  for (size_t i = 0; i < roots_.size(); ++i) listings_[i] = listRoot(roots_[i]);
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
