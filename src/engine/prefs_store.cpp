#include "engine/prefs_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "engine/engine_context.h"
#include "engine/log.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, std::string>;

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Cache = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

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

std::string timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

struct PrefsStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::filesystem::path file;
  Cache cache;

  ~Impl() { closeDb(); }

  void closeDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  // Opens the file, checks it and loads every row. On failure the database is closed again.
  OpenFailure tryOpen(std::string& why) {
    auto fail = [&](int code) {
      if (why.empty()) why = lastError();
      closeDb();
      return classify(code);
    };
    // The check runs on a read-only connection first: a writable one that fails to read the
    // file deletes its -wal on close, and that journal may hold the last writes.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        rc = checkIntegrity(why);
      }
      if (rc != SQLITE_OK) return fail(rc);
      closeDb();
    }
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, 1000);
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")) {
      return fail(sqlite3_errcode(db));
    }
    rc = sqlite3_prepare_v3(db,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &remove, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc);
    if (int c = loadAll(); c != SQLITE_OK) return fail(c);
    return OpenFailure::None;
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
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(rows);
      if (rc != SQLITE_ROW) break;
      auto key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      if (!key) continue;
      switch (sqlite3_column_type(rows, 1)) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 v = sqlite3_column_int64(rows, 1);
          // A value outside 32 bits was not written by us; it reads as the default.
          if (v >= INT32_MIN && v <= INT32_MAX) cache[key] = static_cast<int32_t>(v);
          break;
        }
        case SQLITE_TEXT: {
          auto text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
          cache[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(rows, 1)));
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

  bool write(std::string_view key, const Value& value) {
    if (!db) return false;
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(upsert, 2, *i);
    } else {
      const auto& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (rc != SQLITE_DONE)
      log::error("prefs: cannot store '" + std::string(key) + "': " + lastError());
    return rc == SQLITE_DONE;
  }
};

PrefsStore& PrefsStore::instance() { return EngineContext::current().prefs; }

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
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
    impl_->cache.clear();
    return false;
  }
  return true;
}

void PrefsStore::close() {
  impl_->closeDb();
  impl_->file.clear();
  impl_->cache.clear();
}

bool PrefsStore::isPersistent() const { return impl_->db != nullptr; }
std::filesystem::path PrefsStore::file() const { return impl_->file; }

int32_t PrefsStore::getInt(std::string_view key, int32_t defaultValue) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

// The cache takes the value even when the disk write fails, so the run goes on consistently.
void PrefsStore::setInt(std::string_view key, int32_t value) {
  impl_->write(key, value);
  impl_->cache.insert_or_assign(std::string(key), value);
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
  Value v{std::string(value)};
  impl_->write(key, v);
  impl_->cache.insert_or_assign(std::string(key), std::move(v));
}

bool PrefsStore::hasKey(std::string_view key) const {
  return impl_->cache.find(key) != impl_->cache.end();
}

void PrefsStore::deleteKey(std::string_view key) {
  if (impl_->db) {
    sqlite3_reset(impl_->remove);
    sqlite3_bind_text(impl_->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(impl_->remove) != SQLITE_DONE) {
      log::error("prefs: cannot delete '" + std::string(key) + "': " + impl_->lastError());
    }
    sqlite3_reset(impl_->remove);
  }
  if (auto it = impl_->cache.find(key); it != impl_->cache.end()) impl_->cache.erase(it);
}

void PrefsStore::deleteAll() {
  if (impl_->db && !impl_->exec("DELETE FROM prefs")) {
    log::error("prefs: cannot delete all keys: " + impl_->lastError());
  }
  impl_->cache.clear();
}

}  // namespace engine
