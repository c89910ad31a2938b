/*
 * Checks what a PrefsStore leaves on disk by reading it back through a second store or a bare
 * SQLite connection, so a value held only in the first object's memory can't pass. Tests that need
 * a clean reopen write inside an inner block, which closes the first store before the next one
 * opens the folder. Later tests put foreign values or garbage in place of good data, or name a
 * folder that can't be created, and expect defaults, a fresh file or a store in memory. The log
 * sink is shared by the whole process, so the capture used there removes itself when its test
 * ends.
 */
#include "engine/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "temp_dir.h"

namespace {

using engine::PrefsStore;

// Collects log lines for the length of a test.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    engine::log::setSink(
        [this](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { engine::log::setSink(nullptr); }
};

std::string queryText(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  std::string out;
  // Stepping happens only if the statement compiled. A bad statement, an empty result and an SQL
  // NULL all end as "", so a caller can't tell them apart.
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    auto text = sqlite3_column_text(st, 0);
    // SQLite returns a null pointer for an SQL NULL, and a std::string can't be built from one.
    out = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

TEST(PrefsStore, ValuesPersistAcrossReopenWithTheirKinds) {
  enginetest::TempDir dir;
  {
    PrefsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("Coin", 7), 7);
    EXPECT_EQ(store.getString("MapPlaying", "none"), "none");
    // Asking with a default must not create the key.
    EXPECT_FALSE(store.hasKey("Coin"));
    store.setInt("Coin", 125);
    store.setInt("Min", INT32_MIN);
    store.setString("MapPlaying", "NEW,WEN,");
    store.setString("Empty", "");
    store.setInt("Replaced", 1);
    // The same key changes kind from number to text; after the reopen the text is read and the
    // number is gone.
    store.setString("Replaced", "now text");
    store.setInt("Gone", 3);
    store.deleteKey("Gone");
  }
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  EXPECT_EQ(store.getInt("Coin", 0), 125);
  EXPECT_EQ(store.getInt("Min", 0), INT32_MIN);
  EXPECT_EQ(store.getString("MapPlaying"), "NEW,WEN,");
  EXPECT_TRUE(store.hasKey("Empty"));
  // An empty text that was stored is a value, so it wins over the default "x".
  EXPECT_EQ(store.getString("Empty", "x"), "");
  // A key read as the other kind gives the default.
  EXPECT_EQ(store.getInt("MapPlaying", -4), -4);
  EXPECT_EQ(store.getString("Coin", "d"), "d");
  EXPECT_EQ(store.getString("Replaced"), "now text");
  EXPECT_EQ(store.getInt("Replaced", 9), 9);
  EXPECT_FALSE(store.hasKey("Gone"));
  // WAL mode is recorded in the database file, so a separate connection reports it too.
  EXPECT_EQ(queryText(store.file(), "PRAGMA journal_mode"), "wal");

  store.deleteAll();
  // The first store is still open, so this one sees the keys gone only if the deletion has already
  // been committed.
  PrefsStore again;
  ASSERT_TRUE(again.open(dir.path()));
  EXPECT_FALSE(again.hasKey("Coin"));
  EXPECT_EQ(again.getInt("Coin", 1), 1);
}

TEST(PrefsStore, EveryWriteIsOnDiskBeforeTheCallReturns) {
  enginetest::TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  store.setInt("Level", 42);
  // A second connection sees the write while the store is still open.
  EXPECT_EQ(queryText(store.file(), "SELECT value FROM prefs WHERE key = 'Level'"), "42");
  // The text comparison above would also pass for a stored "42"; this pins down that a number is
  // kept as a number.
  EXPECT_EQ(queryText(store.file(), "SELECT typeof(value) FROM prefs WHERE key = 'Level'"),
            "integer");
}

TEST(PrefsStore, KeysAndValuesWithQuotesAndSemicolonsAreData) {
  enginetest::TempDir dir;
  const std::string key = "a'; DROP TABLE prefs; --\"";
  const std::string value = "x'); DELETE FROM prefs; --";
  {
    PrefsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    // Spliced into the SQL, the quote in the key would end the literal and the DROP would run.
    // Getting both strings back unchanged shows they were handled as data.
    store.setString(key, value);
    store.setInt("other", 5);
    // Matches no key. Read as a condition it would be true for each row, and "other" would be gone
    // below.
    store.deleteKey("' OR 1=1 --");
  }
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  EXPECT_EQ(store.getString(key), value);
  EXPECT_EQ(store.getInt("other", 0), 5);
}

TEST(PrefsStore, ValuesOfForeignKindsOrOutOfRangeReadAsDefaults) {
  enginetest::TempDir dir;
  {
    // Opening once creates the file and its prefs table, which the raw insert needs.
    PrefsStore store;
    ASSERT_TRUE(store.open(dir.path()));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // 5000000000 is a valid SQLite integer but exceeds the 32-bit maximum of 2147483647, so it must
  // give the default instead of a truncated number.
  sqlite3_exec(db, "INSERT INTO prefs VALUES('big', 5000000000), ('real', 1.5), ('blob', x'00ff')",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  PrefsStore store;
  ASSERT_TRUE(store.open(dir.path()));
  EXPECT_EQ(store.getInt("big", -1), -1);
  EXPECT_EQ(store.getInt("real", -1), -1);
  EXPECT_EQ(store.getString("blob", "d"), "d");
}

TEST(PrefsStore, AGarbageFileIsMovedAsideAndAFreshStoreStarts) {
  enginetest::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  {
    std::ofstream out(file, std::ios::binary);
    // A fixed pattern starting with bytes 11, 48, 85, which is not the header a SQLite file begins
    // with.
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 37 + 11) & 0xff));
    std::ofstream wal(file.string() + "-wal", std::ios::binary);
    wal << "junk";
  }
  LogCapture log;
  PrefsStore store;
  EXPECT_TRUE(store.open(dir.path()));
  EXPECT_TRUE(store.isPersistent());
  EXPECT_EQ(store.getInt("Coin", 3), 3);
  store.setInt("Coin", 10);

  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.sqlite3.corrupt-")) aside.push_back(name);
  }
  // The database and its journal are kept, byte for byte, never deleted.
  std::sort(aside.begin(), aside.end());
  // The database's name is the beginning of its companions' names, so it sorts first, and "-shm"
  // sorts before "-wal". The last entry is therefore the junk journal whether or not an "-shm"
  // file exists.
  ASSERT_GE(aside.size(), 2u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / aside[0]), 4096u);
  EXPECT_TRUE(aside[1].ends_with("-shm") || aside[1].ends_with("-wal"));
  EXPECT_EQ(engine::readFile(dir.path() / aside.back()).value_or(""), "junk");
  bool said = false;
  for (const auto& line : log.lines) said = said || line.find("moved it to") != std::string::npos;
  EXPECT_TRUE(said);

  // Finding 10 here shows the replacement store writes to a real file and is not moved aside in
  // turn.
  PrefsStore reopened;
  ASSERT_TRUE(reopened.open(dir.path()));
  EXPECT_EQ(reopened.getInt("Coin", 0), 10);
}

TEST(PrefsStore, AnUnwritableFolderFallsBackToMemory) {
  LogCapture log;
  PrefsStore store;
  // Linux lets nobody create folders under /proc, not even root, so this fails whichever user runs
  // the tests.
  EXPECT_FALSE(store.open("/proc/cw-no-such-folder"));
  EXPECT_FALSE(store.isPersistent());
  store.setInt("Coin", 4);
  EXPECT_EQ(store.getInt("Coin", 0), 4);
  EXPECT_FALSE(log.lines.empty());
}

}  // namespace
