/*
 * Guards a data folder with a non-blocking flock on a descriptor that the FolderLock owns.
 * acquire() tries to open the lock file for writing, then for reading, then the folder itself, and
 * locks the first that opens. claimDataFolder() turns the outcome into an exit code: only a lock
 * held elsewhere stops the start, while a failure to lock just logs a warning.
 */
#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/log.h"
#include "engine/platform.h"

namespace engine {
namespace {

int lockFd(int fd) {
  // A signal can interrupt flock, so EINTR tries again.
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

FolderLock::~FolderLock() { release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void FolderLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FolderLock::Result FolderLock::acquire(const std::filesystem::path& dataDir) {
  // flock ties a lock to the open file, so without this a second call on the same folder would
  // clash with our own lock and report Taken.
  release();
  const std::filesystem::path file = dataDir / "crosswheel.lock";
  // O_CLOEXEC keeps a program started from the game from inheriting the descriptor and holding the
  // lock after the game ends.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A folder the game cannot write to still gets locked, through the folder itself.
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Result::Unavailable;
  const int error = lockFd(fd);
  if (error == 0) {
    fd_ = fd;
    return Result::Locked;
  }
  ::close(fd);
  return error == EWOULDBLOCK ? Result::Taken : Result::Unavailable;
}

int claimDataFolder(const std::filesystem::path& dataDir, bool windowed) {
  static FolderLock lock;  // held for the life of the process
  switch (lock.acquire(dataDir)) {
    case FolderLock::Result::Locked:
      return 0;
    case FolderLock::Result::Unavailable:
      log::warning("cannot lock the data folder " + dataDir.string() +
                   "; another copy of the game could share it");
      return 0;
    case FolderLock::Result::Taken:
      break;
  }
  const std::string line =
      "crosswheel: another copy of the game is using the data folder " + dataDir.string();
  std::fprintf(stderr, "%s\n", line.c_str());
  if (windowed) {
    showNotice("Crosswheel is already running",
               "Another copy of Crosswheel is already running with the same saved progress. "
               "Close it first, or start this copy with another data folder.");
  }
  return kDataFolderInUseExitCode;
}

}  // namespace engine
