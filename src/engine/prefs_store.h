#pragma once
// The player's persisted key-value store: 32-bit integers and texts under text keys, each read
// with a default. One SQLite database, <data dir>/prefs.sqlite3, table prefs(key, value) in WAL
// mode. All rows are cached in memory, so reads never touch the disk. Main thread only.
//
// Progress moves in whole steps: writes made inside a step (see beginStep) are committed
// together in one SQLite transaction when the outermost step ends, so a kill at any moment
// leaves the store as it was before the step or after it, never between. A write outside any
// step is a step of its own and is on disk when the call returns.
//
// A database that cannot be read (not a database, damaged, failing its quick check) is moved
// aside as prefs.sqlite3.corrupt-<timestamp> (with its -wal and -shm files), a log line says
// so, and a fresh store starts. A readable database that cannot be written (read-only file or
// folder) is still read. Writes that cannot be saved (that, or a full disk) stay in memory,
// are retried with every later step, and saveProblem() says why; the log gets one line each
// time the problem changes, not one per write. Only when no file can be opened or made at all
// does the store run in memory for the whole run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs_cache.h"

namespace engine {

enum class SaveProblem { None, DiskFull, ReadOnly, WriteError };

// The player-facing notice for a problem ("Progress can't be saved: disk full"); empty for None.
std::string_view saveProblemNotice(SaveProblem problem);

class PrefsStore {
 public:
  // The process-wide store the game uses; the test harness reopens it per test.

  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (creating the folder and file when needed) <dataDir>/prefs.sqlite3, closing any
  // database open before. Returns false when the store runs in memory only; a store opened
  // read-only returns true and reports SaveProblem::ReadOnly.
  bool open(const std::filesystem::path& dataDir);
  // Closes the database (unsaved writes are lost); the store then starts empty and in memory.
  void close();
  bool isPersistent() const;
  std::filesystem::path file() const;  // empty while in memory only

  // A key never written, or written with the other kind, reads as the default.
  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, int32_t value);
  void setString(std::string_view key, std::string_view value);
  // An integer that must lie in [lo, hi] (a hand-edited or stale store may hold anything):
  // a value outside comes back as the nearest bound, text or a missing key as the default
  // (itself kept in range). Each key that needed mending is logged once per run.
  int32_t getIntInRange(std::string_view key, int32_t lo, int32_t hi, int32_t defaultValue) const;
  // Adds `delta` to an integer (the default when unset), saturating at the 32-bit limits
  // instead of wrapping; returns the stored result.
  int32_t addInt(std::string_view key, int32_t delta, int32_t defaultValue = 0);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // One logical step. Commits when the last open Step ends; a step begun inside another joins
  // it. Reads inside see the step's writes at once.
  class [[nodiscard]] Step {
   public:
    Step(Step&& other) noexcept;
    Step& operator=(Step&&) = delete;
    ~Step();

   private:
    friend class PrefsStore;
    explicit Step(PrefsStore* store) : store_(store) {}
    PrefsStore* store_;
  };
  Step beginStep();
  template <class F>
  void step(F&& body) {
    Step scope = beginStep();
    body();
  }
  bool inStep() const;

  // Why the last commit could not reach the disk; None once a commit succeeds again.
  SaveProblem saveProblem() const;
  // Writes held in memory because they could not be saved yet.
  bool hasUnsavedWrites() const;

  // Called right before and right after each commit reaches SQLite (after = it returned OK):
  // the place a crash test stops the process. Empty to remove.
  enum class CommitPoint { Before, After };
  void setCommitObserver(std::function<void(CommitPoint)> observer);
  // Caps the database at `pages` pages, so a later write fails as on a full disk (tests).
  void limitSizeForTesting(int pages);

 private:
  void endStep();
  void written();
  void commit();  // saves the pending writes, the back-end's way
  struct Impl;
  PrefsCache cache_;  // made before impl_, which keeps a reference to it
  int depth_ = 0;     // open steps
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
