/*
 * Checks that a data folder can be locked by one process at a time and that a second copy of the
 * game is turned away with a message and an exit code. The second process is a forked child, which
 * hands its outcome back through its exit status.
 */
#include "engine/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

using engine::FolderLock;

// Whether another process could take the folder's lock right now.
FolderLock::Result fromAnotherProcess(const std::filesystem::path& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    FolderLock lock;
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test program.
    _exit(static_cast<int>(lock.acquire(dir)));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return static_cast<FolderLock::Result>(WEXITSTATUS(status));
}

TEST(FolderLock, OneProcessPerDataFolderUntilTheHolderLetsGo) {
  enginetest::TempDir dir;
  FolderLock lock;
  ASSERT_EQ(lock.acquire(dir.path()), FolderLock::Result::Locked);
  EXPECT_EQ(fromAnotherProcess(dir.path()), FolderLock::Result::Taken);
  enginetest::TempDir other;
  // The lock belongs to one folder: another folder stays free while the first is held.
  EXPECT_EQ(fromAnotherProcess(other.path()), FolderLock::Result::Locked);
  lock.release();
  EXPECT_EQ(fromAnotherProcess(dir.path()), FolderLock::Result::Locked);
}

TEST(FolderLock, ASecondCopyIsToldOnStderrAndGetsItsOwnExitCode) {
  enginetest::TempDir dir;
  FolderLock lock;
  ASSERT_EQ(lock.acquire(dir.path()), FolderLock::Result::Locked);
  // Capturing starts before the fork so that the child inherits the redirected stderr; waiting for
  // the child ensures that its message is complete when read.
  testing::internal::CaptureStderr();
  const pid_t pid = fork();
  if (pid == 0) _exit(engine::claimDataFolder(dir.path(), /*windowed=*/false));
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(WEXITSTATUS(status), engine::kDataFolderInUseExitCode);
  EXPECT_EQ(engine::kDataFolderInUseExitCode, 4);
  EXPECT_NE(said.find("another copy of the game"), std::string::npos) << said;
  // The first newline is also the last character, so the message is a single line.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
