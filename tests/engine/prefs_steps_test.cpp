// Whole steps, saving that fails visibly, and balances that saturate.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/saturating.h"
#include "temp_dir.h"

namespace {

using engine::PrefsStore;
using engine::SaveProblem;

// Collects the engine's log lines from construction until destruction. The sink captures `this`,
// so the object has to stay where it was built, and the destructor takes the sink away before
// `lines` is gone. Where a test creates it decides which lines count: anything logged earlier is
// not in the vector.
struct StepLog {
  std::vector<std::string> lines;
  StepLog() {
    engine::log::setSink(
        [this](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~StepLog() { engine::log::setSink(nullptr); }
};

// What a second connection reads right now, or "-" when the key is not on disk.
std::string onDisk(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  // A connection of its own sees only committed rows, which is what tells a pending write apart
  // from a saved one.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  std::string out = "-";
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // SQLite turns an integer column into text here, so a stored 2 comes back as "2". The text
  // belongs to the statement and has to be copied into `out` before the finalize.
  if (sqlite3_step(st) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Runs `body` in a child process and returns its exit status (or 128 + the signal that ended
// it). As root the child drops to an unprivileged user, so file modes apply to it.
int inChild(const std::function<int()>& body, bool unprivileged = false) {
  const pid_t pid = fork();
  if (pid == 0) {
    // Root ignores permission bits, hence the switch of user. The group goes first, because once
    // the user is no longer root the process may not change its group. Exit status 99 sets a
    // failed switch apart from the statuses the body returns.
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    // `_exit` skips the exit handlers and stdio buffers the child inherited from the test runner,
    // which would otherwise run or be flushed twice.
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by SIGKILL (9) yields 137, which an ordinary return of 0 to 3 can't be mistaken
  // for.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(PrefsSteps, WritesOfAStepReachTheDiskTogetherAndNestedStepsJoin) {
  enginetest::TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  // Committed on its own, so 1 is the value the second connection must still find halfway through
  // the step.
  store.setInt("Level", 1);
  {
    // The step ends when this guard goes out of scope, which is why the block closes before the
    // disk is checked again.
    auto step = store.beginStep();
    store.setString("MapPlaying", "NEW,");
    // This step opens inside another one, so its end must not commit; its writes wait for the
    // outer guard.
    store.step([&] {
      store.setInt("Level", 2);
      store.deleteKey("MapPlaying");
    });
    EXPECT_TRUE(store.inStep());
    // Visible inside the step, not yet on disk, even after the inner step ended.
    EXPECT_EQ(store.getInt("Level"), 2);
    EXPECT_FALSE(store.hasKey("MapPlaying"));
    EXPECT_EQ(onDisk(store.file(), "Level"), "1");
    store.setInt("LevelShow", 2);
  }
  EXPECT_FALSE(store.inStep());
  EXPECT_EQ(onDisk(store.file(), "Level"), "2");
  EXPECT_EQ(onDisk(store.file(), "LevelShow"), "2");
  // Set and deleted within the same step, so the key leaves no row behind.
  EXPECT_EQ(onDisk(store.file(), "MapPlaying"), "-");
}

// The child dies inside the commit observer, and the parent then opens the same folder. Level and
// MapPlaying must agree: 1 with the list or 2 without it, never a mix.
TEST(PrefsSteps, AKillLeavesTheStateBeforeOrAfterTheStep) {
  struct Case {
    const char* name;
    PrefsStore::CommitPoint killAt;
    int expectedLevel;
    bool expectedList;
  };
  for (const Case& c : {Case{"before the commit", PrefsStore::CommitPoint::Before, 1, true},
                        Case{"after the commit", PrefsStore::CommitPoint::After, 2, false}}) {
    SCOPED_TRACE(c.name);
    enginetest::TempDir dir;
    const int status = inChild([&] {
      PrefsStore store;
      store.open(dir.path());
      store.setInt("Level", 1);
      store.setString("MapPlaying", "NEW,WE,");
      // Installed after the two set-up writes, so the first commit it sees is the step's. SIGKILL
      // can't be caught, so no destructor gets to tidy up or save.
      store.setCommitObserver([&](PrefsStore::CommitPoint point) {
        if (point == c.killAt) raise(SIGKILL);
      });
      store.step([&] {
        store.setInt("Level", 2);
        store.deleteKey("MapPlaying");
      });
      // Reached only if the observer did not fire at the chosen point; the status is then 0 and
      // the check for 137 fails.
      return 0;
    });
    EXPECT_EQ(status, 128 + SIGKILL);
    PrefsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("Level"), c.expectedLevel);
    EXPECT_EQ(store.hasKey("MapPlaying"), c.expectedList);
  }
}

TEST(PrefsSteps, AFullDiskKeepsWritesInMemoryLogsOnceAndRetriesOnTheNextStep) {
  enginetest::TempDir dir;
  StepLog log;
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  store.setInt("Level", 20);
  store.limitSizeForTesting(1);
  const std::string big(20000, 'x');
  // Five texts of 20000 bytes come to 100000, far more than the limit leaves room for.
  for (int i = 0; i < 5; ++i) store.setString("Big" + std::to_string(i), big);
  store.setInt("Level", 21);
  EXPECT_EQ(store.saveProblem(), SaveProblem::DiskFull);
  EXPECT_EQ(engine::saveProblemNotice(store.saveProblem()), "Progress can't be saved: disk full");
  EXPECT_TRUE(store.hasUnsavedWrites());
  EXPECT_EQ(store.getInt("Level"), 21);
  // Level was saved as 20 before the limit. The 21 waits in memory with the big texts, though it
  // is a small write itself.
  EXPECT_EQ(onDisk(store.file(), "Level"), "20");
  EXPECT_EQ(log.lines.size(), 1u);

  store.limitSizeForTesting(1 << 20);  // space again
  // Writing an unrelated key is enough to retry: the waiting Level and Big4 go to disk along with
  // Coin.
  store.setInt("Coin", 5);
  EXPECT_EQ(store.saveProblem(), SaveProblem::None);
  EXPECT_FALSE(store.hasUnsavedWrites());
  EXPECT_EQ(onDisk(store.file(), "Level"), "21");
  EXPECT_EQ(onDisk(store.file(), "Big4"), big);
}

TEST(PrefsSteps, AReadOnlyStoreIsStillReadAndSaysSo) {
  struct Case {
    const char* name;
    mode_t folderMode;
  };
  // The file is 0444 in both cases. With 0555 the folder also refuses new files beside it, while
  // 0777 leaves the file's own mode as the sole obstacle.
  for (const Case& c : {Case{"read-only folder", 0555}, Case{"read-only file", 0777}}) {
    SCOPED_TRACE(c.name);
    enginetest::TempDir dir;
    {
      // Written and closed before the modes change, so the child finds a complete store holding
      // 21.
      PrefsStore store;
      ASSERT_TRUE(store.open(dir.path()));
      store.setInt("Level", 21);
    }
    ::chmod((dir.path() / "prefs.sqlite3").c_str(), 0444);
    ::chmod(dir.path().c_str(), c.folderMode);
    const int status = inChild(
        [&] {
          engine::log::setSink([](engine::log::Level, std::string_view) {});
          PrefsStore store;
          // A failed expectation in the child would not reach the parent's test result, so each
          // check has its own exit status: 1 for reading, 2 for the reported problem, 3 for the
          // write kept in memory.
          if (!store.open(dir.path()) || store.getInt("Level") != 21) return 1;
          if (store.saveProblem() != SaveProblem::ReadOnly) return 2;
          store.setInt("Level", 22);
          if (store.getInt("Level") != 22 || !store.hasUnsavedWrites()) return 3;
          return 0;
        },
        /*unprivileged=*/true);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(status, 0);
  }
}

TEST(PrefsSteps, AWriteThatChangesNothingMakesNoCommit) {
  enginetest::TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  int commits = 0;
  // The observer is told of points before and after a commit; counting just the latter makes one
  // commit add one.
  store.setCommitObserver(
      [&](PrefsStore::CommitPoint point) { commits += point == PrefsStore::CommitPoint::After; });
  // The rows run in order on one store, each starting from what the row before left. "The same
  // text again" changes nothing only because the previous row stored the text "0".
  struct Case {
    const char* what;
    std::function<void()> write;
    int commits;
  } cases[] = {
      {"a new key, even at the default", [&] { store.setInt("level_word", 0); }, 1},
      {"the same number again", [&] { store.setInt("level_word", 0); }, 0},
      {"a step of unchanged values", [&] { store.step([&] { store.setInt("level_word", 0); }); },
       0},
      {"a text where a number was", [&] { store.setString("level_word", "0"); }, 1},
      {"the same text again", [&] { store.setString("level_word", "0"); }, 0},
      {"a number where a text was", [&] { store.setInt("level_word", 0); }, 1},
      {"a changed value inside a step of unchanged ones",
       [&] {
         store.step([&] {
           store.setInt("level_word", 0);
           store.addInt("Coin", 5);
         });
       },
       1},
      {"a deleted key set back to what it was",
       [&] {
         // Outside a step the delete and the set commit separately, so two are counted although
         // Coin ends at 5 again.
         store.deleteKey("Coin");
         store.setInt("Coin", 5);
       },
       2},
  };
  for (const auto& c : cases) {
    commits = 0;
    c.write();
    EXPECT_EQ(commits, c.commits) << c.what;
  }
  EXPECT_EQ(onDisk(store.file(), "Coin"), "5");
  EXPECT_EQ(onDisk(store.file(), "level_word"), "0");
  // `commits` is declared after the store and goes away first, so the observer that refers to it
  // is removed before the store is destroyed.
  store.setCommitObserver(nullptr);
}

TEST(PrefsSteps, BalancesSaturateInsteadOfWrapping) {
  struct Case {
    int32_t start, delta, expected;
  };
  // The last case has operands at both extremes, but their sum, -1, fits and must come back
  // unclamped.
  for (const Case& c : {Case{INT32_MAX - 5, 100, INT32_MAX}, Case{INT32_MIN + 1, -10, INT32_MIN},
                        Case{40, -15, 25}, Case{INT32_MAX, INT32_MIN, -1}}) {
    EXPECT_EQ(engine::saturatingAdd(c.start, c.delta), c.expected);
  }
  EXPECT_EQ(engine::saturatingSub(INT32_MIN, 1), INT32_MIN);
  // The true product is 2 to the power 40, far beyond 32 bits.
  EXPECT_EQ(engine::saturatingMul(1 << 20, 1 << 20), INT32_MAX);
  enginetest::TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  store.setInt("Coin", INT32_MAX - 1);
  EXPECT_EQ(store.addInt("Coin", 50), INT32_MAX);
  // Brilliance has no value yet, so the sum starts from the third argument: 2 - 3 = -1. A balance
  // may go below zero.
  EXPECT_EQ(store.addInt("Brilliance", -3, 2), -1);
}

TEST(PrefsSteps, OutOfRangeOrWrongTypedValuesReadAsTheNearestValidOneWithOneLogLine) {
  enginetest::TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  store.setInt("IdGroup", -7);
  store.setString("Member", "two");
  store.setInt("Level", 5000);
  store.setInt("Fine", 3);
  // Created after the set-up writes, so the count below covers the reads alone.
  StepLog log;
  struct Case {
    const char* key;
    int32_t expected;
  };
  // The second round repeats the same reads to show that they add no further log lines.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : {Case{"IdGroup", 1}, Case{"Member", 1}, Case{"Level", 100},
                          Case{"Fine", 3}, Case{"Missing", 1}}) {
      // The default 0 lies below the range itself, so Missing reads as 1, and it does so without a
      // log line.
      EXPECT_EQ(store.getIntInRange(c.key, 1, 100, 0), c.expected) << c.key;
    }
  }
  EXPECT_EQ(log.lines.size(), 3u);         // one per mended key, not one per read
  EXPECT_EQ(store.getInt("IdGroup"), -7);  // reading mends nothing on disk by itself
}

}  // namespace
