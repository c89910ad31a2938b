#include "engine/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_save_report.h"

namespace engine {
namespace {

using Value = PrefsCache::Value;

// Why opening failed: a damaged file is moved aside, a busy or unwritable one is left alone
// (another copy of the game may hold it, and a fresh file would not open either).
enum class OpenFailure { None, Damaged, Unusable };

OpenFailure classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_ERROR:  // e.g. a prefs table of another shape
      return OpenFailure::Damaged;
    default:
      return OpenFailure::Unusable;
  }
}

SaveProblem problemOf(int code, int systemErrno) {
  if (systemErrno == ENOSPC || systemErrno == EDQUOT) return SaveProblem::DiskFull;
  if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
    return SaveProblem::ReadOnly;
  switch (code & 0xff) {
    case SQLITE_FULL:
      return SaveProblem::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return SaveProblem::ReadOnly;
    default:
      return SaveProblem::WriteError;
  }
}

std::string_view problemName(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::None:
      return "none";
    case SaveProblem::DiskFull:
      return "disk full";
    case SaveProblem::ReadOnly:
      return "read-only";
    case SaveProblem::WriteError:
      return "write error";
  }
  return "";
}

std::string timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Looks at the store's path before SQLite opens it: a FIFO there would block the open for ever
// and a device or a folder fails late, so only a regular file or none goes on (the reason comes
// back otherwise). A missing file is made here, readable by the player alone: SQLite gives its
// journal files the same mode.
std::optional<std::string> prepareStoreFile(const std::filesystem::path& file) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return std::nullopt;  // made, or SQLite reports why it cannot be
  }
  if (fd < 0) return std::nullopt;  // unreadable: SQLite's own failure says why
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) return "not a regular file";
  return std::nullopt;
}

// "file:" URI of a path, for opening a database as immutable.
std::string fileUri(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

struct PrefsStore::Impl {
  explicit Impl(PrefsCache& rows) : cache(rows) {}

  sqlite3* db = nullptr;
  bool readOnly = false;  // db is a read-only connection
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::filesystem::path file;
  PrefsCache& cache;  // the store's rows, kept by PrefsStore
  // Writes not yet on disk: a value to store, or nullopt for a deleted key. `clearAll` stands
  // for a deleteAll that comes before every write in `pending`.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool clearAll = false;
  SaveProblem problem = SaveProblem::None;
  std::function<void(CommitPoint)> observer;

  ~Impl() { closeDb(); }

  void closeDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    readOnly = false;
  }

  std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  // Opens the existing file without writing anything to it; an unwritable folder cannot hold
  // the WAL index, so the last resort reads the file as immutable.
  int openForReading() {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, 1000);
      rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK || classify(rc) == OpenFailure::Damaged) return rc;
    closeDb();
    return sqlite3_open_v2(fileUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
  }

  // Makes `db` a writable connection with the table and statements ready.
  int openForWriting() {
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(db, 1000);
    if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
    // Each commit writes the pages it changes to the WAL, usually one leaf: small pages keep
    // that to about 1 KB a step (a page size holds only for a new file).
    if (!exec("PRAGMA page_size=512") || !exec("PRAGMA journal_mode=WAL") ||
        !exec("PRAGMA synchronous=NORMAL") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)"))
      return sqlite3_extended_errcode(db);
    rc = sqlite3_prepare_v3(db,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &remove, nullptr);
    return rc;
  }

  // Opens the file, checks it and loads every row. On failure the database is closed again.
  OpenFailure tryOpen(std::string& why) {
    auto fail = [&](int code) {
      if (why.empty()) why = lastError();
      closeDb();
      return classify(code);
    };
    if (auto fault = prepareStoreFile(file)) {
      why = *fault;
      return OpenFailure::Unusable;
    }
    // The check runs on a read-only connection first: a writable one that fails to read the
    // file deletes its -wal on close, and that journal may hold the last writes.
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (exists) {
      int rc = openForReading();
      if (rc == SQLITE_OK) rc = checkIntegrity(why);
      if (rc != SQLITE_OK) return fail(rc);
      closeDb();
    }
    const int rc = openForWriting();
    if (rc != SQLITE_OK) {
      const std::string writeWhy =
          db && sqlite3_errcode(db) == SQLITE_OK ? "the file is read-only" : lastError();
      closeDb();
      // A readable store that cannot be written is still the player's progress: read it.
      if (!exists || openForReading() != SQLITE_OK) {
        why = writeWhy;
        return fail(rc);
      }
      readOnly = true;
      problem =
          problemOf(rc, 0) == SaveProblem::DiskFull ? SaveProblem::DiskFull : SaveProblem::ReadOnly;
      log::error("prefs: " + file.string() + " cannot be written (" + writeWhy +
                 "); reading it and keeping new progress in memory");
    }
    if (int c = loadAll(); c != SQLITE_OK) return fail(c);
    return OpenFailure::None;
  }

  // Swaps a read-only connection for a writable one once the file can be written again.
  bool reopenWritable() {
    sqlite3* reader = db;
    db = nullptr;
    if (openForWriting() == SQLITE_OK) {
      sqlite3_close_v2(reader);
      readOnly = false;
      return true;
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close_v2(db);
    db = reader;
    return false;
  }

  int checkIntegrity(std::string& why) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(check);
      if (rc == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        rc = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        if (rc != SQLITE_OK) why = std::string("quick_check: ") + (text ? text : "no answer");
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    if (rc != SQLITE_OK && why.empty()) why = lastError();
    sqlite3_finalize(check);
    return rc;
  }

  int loadAll() {
    cache.clear();
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr);
    // A read-only file made before the table existed simply holds nothing yet.
    if (rc != SQLITE_OK && readOnly) return SQLITE_OK;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(rows);
      if (rc != SQLITE_ROW) break;
      auto key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      if (!key) continue;
      switch (sqlite3_column_type(rows, 1)) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 v = sqlite3_column_int64(rows, 1);
          // A value outside 32 bits was not written by us; it reads as the default.
          if (v >= INT32_MIN && v <= INT32_MAX) cache.set(key, static_cast<int32_t>(v));
          break;
        }
        case SQLITE_TEXT: {
          auto text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
          cache.set(key, std::string(text, static_cast<size_t>(sqlite3_column_bytes(rows, 1))));
          break;
        }
        default:
          break;
      }
    }
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  void moveAside() {
    const std::string stamp = timestamp();
    std::string target = file.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
      target = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    // The side files keep their suffix after the new name, so SQLite can still open the copy
    // together with its journal.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const std::filesystem::path from = file.string() + suffix;
      if (!std::filesystem::exists(from, ec)) continue;
      std::filesystem::rename(from, target + suffix, ec);
      if (ec) log::error("prefs: cannot move " + from.string() + " aside: " + ec.message());
    }
    log::error("prefs: " + file.string() + " was unreadable; moved it to " + target +
               " and started a fresh store");
  }

  int stepStatement(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int store(const std::string& key, const std::optional<Value>& value) {
    sqlite3_stmt* statement = value ? upsert : remove;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!value) return stepStatement(statement);
    if (auto* i = std::get_if<int32_t>(&*value)) {
      sqlite3_bind_int(statement, 2, *i);
    } else {
      const auto& s = std::get<std::string>(*value);
      sqlite3_bind_text(statement, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return stepStatement(statement);
  }

  // Everything pending, in one transaction; on failure it all stays pending for the next step.
  void flush() {
    if (pending.empty() && !clearAll) return;
    if (!db) return;  // in memory for the whole run; open() has said so
    if (readOnly && !reopenWritable()) {
      report(SaveProblem::ReadOnly, "the store was opened read-only");
      return;
    }
    if (observer) observer(CommitPoint::Before);
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearAll)
      rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it)
      rc = store(it->first, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const std::string why = lastError();
      const int systemErrno = sqlite3_system_errno(db);
      if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
      report(problemOf(rc, systemErrno), why);
      return;
    }
    pending.clear();
    clearAll = false;
    report(SaveProblem::None, "");
    if (observer) observer(CommitPoint::After);
  }

  void report(SaveProblem now, const std::string& why) {
    reportSaveChange(problem, now, std::string(problemName(now)) + ": " + why);
  }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>(cache_)) {}
PrefsStore::~PrefsStore() = default;

bool PrefsStore::open(const std::filesystem::path& dataDir) {
  close();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  impl_->file = dataDir / "prefs.sqlite3";
  std::string why;
  OpenFailure failure = impl_->tryOpen(why);
  if (failure == OpenFailure::Damaged) {
    log::error("prefs: cannot open " + impl_->file.string() + ": " + why);
    impl_->moveAside();
    why.clear();
    failure = impl_->tryOpen(why);
  }
  if (failure != OpenFailure::None) {
    log::error("prefs: cannot open " + impl_->file.string() + " (" + why +
               "); keeping preferences in memory for this run");
    impl_->file.clear();
    cache_.clear();
    impl_->problem = SaveProblem::ReadOnly;
    return false;
  }
  return true;
}

void PrefsStore::close() {
  impl_->closeDb();
  impl_->file.clear();
  cache_.reset();
  impl_->pending.clear();
  impl_->clearAll = false;
  impl_->problem = SaveProblem::None;
}

bool PrefsStore::isPersistent() const { return impl_->db != nullptr; }
std::filesystem::path PrefsStore::file() const { return impl_->file; }

// The cache takes the value at once, so the run goes on consistently even when the disk write
// fails; the write stays pending until a commit succeeds.
void PrefsStore::setInt(std::string_view key, int32_t value) {
  if (cache_.holds(key, value)) return;
  cache_.set(std::string(key), value);
  impl_->pending.insert_or_assign(std::string(key), Value{value});
  written();
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
  if (cache_.holds(key, value)) return;
  Value v{std::string(value)};
  cache_.set(std::string(key), v);
  impl_->pending.insert_or_assign(std::string(key), std::move(v));
  written();
}

void PrefsStore::deleteKey(std::string_view key) {
  cache_.erase(key);
  impl_->pending.insert_or_assign(std::string(key), std::nullopt);
  written();
}

void PrefsStore::deleteAll() {
  cache_.clear();
  impl_->pending.clear();
  impl_->clearAll = true;
  written();
}

void PrefsStore::commit() { impl_->flush(); }

SaveProblem PrefsStore::saveProblem() const { return impl_->problem; }

bool PrefsStore::hasUnsavedWrites() const { return !impl_->pending.empty() || impl_->clearAll; }

void PrefsStore::setCommitObserver(std::function<void(CommitPoint)> observer) {
  impl_->observer = std::move(observer);
}

void PrefsStore::limitSizeForTesting(int pages) {
  if (!impl_->db) return;
  const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
  impl_->exec(sql.c_str());
}

}  // namespace engine
