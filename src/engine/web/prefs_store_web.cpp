// The web build's preference store: the same cache and steps as the desktop store, with the
// whole store kept as one JSON text under one key of the page's localStorage. A commit writes
// that text whole in one setItem, which the browser applies all or nothing, so a reload finds
// the store as it was before the step or after it. A write the browser refuses (the storage
// full or switched off) stays in memory and is retried with every later step.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_save_report.h"
#include "engine/prefs_store.h"

namespace engine {
namespace {

// The stored text under `key`, or null when there is none or storage cannot be read. The
// caller frees the result.
// clang-format off
EM_JS(char*, cw_storage_read, (const char* key), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// 0 written, 1 storage full, 2 storage unavailable.
// clang-format off
EM_JS(int, cw_storage_write, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 0;
  } catch (e) {
    return e && e.name === 'QuotaExceededError' ? 1 : 2;
  }
});
// clang-format on

}  // namespace

struct PrefsStore::Impl {
  explicit Impl(PrefsCache& rows) : cache(rows) {}

  std::filesystem::path file;  // names the storage key; empty while in memory only
  PrefsCache& cache;           // the store's rows, kept by PrefsStore
  bool dirty = false;
  SaveProblem problem = SaveProblem::None;
  std::function<void(CommitPoint)> observer;

  std::string storageKey() const { return "crosswheel:" + file.string(); }

  void load() {
    cache.clear();
    char* text = cw_storage_read(storageKey().c_str());
    if (!text) return;
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!stored.is_object()) {
      log::error("prefs: the stored preferences are damaged; starting a fresh store");
      return;
    }
    for (const auto& [key, value] : stored.items()) {
      if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX)
          cache.set(key, static_cast<int32_t>(number));
      } else if (value.is_string()) {
        cache.set(key, value.get<std::string>());
      }
    }
  }

  void flush() {
    if (!dirty || file.empty()) return;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : cache.rows()) {
      if (const auto* i = std::get_if<int32_t>(&value))
        stored[key] = *i;
      else
        stored[key] = std::get<std::string>(value);
    }
    if (observer) observer(CommitPoint::Before);
    const int rc = cw_storage_write(
        storageKey().c_str(),
        stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    if (rc != 0) {
      report(rc == 1 ? SaveProblem::DiskFull : SaveProblem::WriteError,
             rc == 1 ? "the browser's storage is full" : "the browser's storage is unavailable");
      return;
    }
    dirty = false;
    report(SaveProblem::None, "");
    if (observer) observer(CommitPoint::After);
  }

  void report(SaveProblem now, const std::string& why) { reportSaveChange(problem, now, why); }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>(cache_)) {}
PrefsStore::~PrefsStore() = default;

bool PrefsStore::open(const std::filesystem::path& dataDir) {
  close();
  impl_->file = dataDir / "prefs";
  impl_->load();
  return true;
}

void PrefsStore::close() {
  impl_->file.clear();
  cache_.reset();
  impl_->dirty = false;
  impl_->problem = SaveProblem::None;
}

bool PrefsStore::isPersistent() const { return !impl_->file.empty(); }
std::filesystem::path PrefsStore::file() const { return impl_->file; }

// Every write marks the whole store for saving; the next commit writes it out.
void PrefsStore::setInt(std::string_view key, int32_t value) {
  if (cache_.holds(key, value)) return;
  cache_.set(std::string(key), value);
  impl_->dirty = true;
  written();
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
  if (cache_.holds(key, value)) return;
  cache_.set(std::string(key), std::string(value));
  impl_->dirty = true;
  written();
}

void PrefsStore::deleteKey(std::string_view key) {
  if (!cache_.erase(key)) return;
  impl_->dirty = true;
  written();
}

void PrefsStore::deleteAll() {
  cache_.clear();
  impl_->dirty = true;
  written();
}

void PrefsStore::commit() { impl_->flush(); }

SaveProblem PrefsStore::saveProblem() const { return impl_->problem; }

bool PrefsStore::hasUnsavedWrites() const { return impl_->dirty; }

void PrefsStore::setCommitObserver(std::function<void(CommitPoint)> observer) {
  impl_->observer = std::move(observer);
}

void PrefsStore::limitSizeForTesting(int) {}

}  // namespace engine
