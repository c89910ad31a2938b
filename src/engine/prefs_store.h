#pragma once
// The player's persisted key-value store: 32-bit integers and texts under text keys, each read
// with a default. One SQLite database, <data dir>/prefs.sqlite3, table prefs(key, value) in WAL
// mode; every write is committed at once, so a crash never loses a write that returned. All
// rows are cached in memory, so reads never touch the disk. Main thread only.
//
// A database that cannot be read (not a database, damaged, failing its quick check) is moved
// aside as prefs.sqlite3.corrupt-<timestamp> (with its -wal and -shm files), a log line says
// so, and a fresh store starts. If even a fresh file cannot be made, the store keeps working
// in memory for the run and says so in the log.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore {
 public:
  // The process-wide store the game uses; the test harness reopens it per test.
  static PrefsStore& instance();

  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (creating the folder and file when needed) <dataDir>/prefs.sqlite3, closing any
  // database open before. Returns false when the store runs in memory only.
  bool open(const std::filesystem::path& dataDir);
  // Closes the database; the store then starts empty and in memory until the next open.
  void close();
  bool isPersistent() const;
  std::filesystem::path file() const;  // empty while in memory only

  // A key never written, or written with the other kind, reads as the default.
  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, int32_t value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
