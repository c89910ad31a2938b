#pragma once
// One game per data folder: an exclusive flock on <data dir>/crosswheel.lock, held until the
// process ends (the kernel drops it even after a crash or a kill, so it never goes stale). Two
// copies writing one store would undo each other's progress.
#include <filesystem>
#include <string>

namespace engine {

// Exit code of a copy that finds its data folder taken by another running copy.
inline constexpr int kDataFolderInUseExitCode = 4;

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  enum class Result { Locked, Taken, Unavailable };
  // Takes the lock; Taken when another process holds it. Unavailable when no lock file can be
  // opened (a read-only folder: then the folder itself is locked when possible).
  Result acquire(const std::filesystem::path& dataDir);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

// What main calls before opening the store: takes the lock for the rest of the process, or,
// when another copy holds it, prints one line on stderr, shows a message box when the game
// has a window, and returns kDataFolderInUseExitCode. Returns 0 when this copy may go on.
int claimDataFolder(const std::filesystem::path& dataDir, bool windowed);

}  // namespace engine
