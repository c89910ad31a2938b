// The web build's preference store: the same cache and steps as the desktop store, with the
// whole store kept as one JSON text under one key of the page's localStorage. A commit writes
// that text whole in one setItem, which the browser applies all or nothing, so a reload finds
// the store as it was before the step or after it. A write the browser refuses (the storage
// full or switched off) stays in memory and is retried with every later step.
#include <emscripten.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <variant>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/saturating.h"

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

using Value = std::variant<int32_t, std::string>;
using Cache = std::map<std::string, Value, std::less<>>;

}  // namespace

std::string_view saveProblemNotice(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::None:
      return "";
    case SaveProblem::DiskFull:
      return "Progress can't be saved: disk full";
    case SaveProblem::ReadOnly:
      return "Progress can't be saved: read-only";
    case SaveProblem::WriteError:
      return "Progress can't be saved";
  }
  return "";
}

struct PrefsStore::Impl {
  std::filesystem::path file;  // names the storage key; empty while in memory only
  Cache cache;
  bool dirty = false;
  int depth = 0;
  SaveProblem problem = SaveProblem::None;
  std::set<std::string, std::less<>> mended;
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
        if (number >= INT32_MIN && number <= INT32_MAX) cache[key] = static_cast<int32_t>(number);
      } else if (value.is_string()) {
        cache[key] = value.get<std::string>();
      }
    }
  }

  void flush() {
    if (!dirty || file.empty()) return;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : cache) {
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

  void report(SaveProblem now, const std::string& why) {
    if (now == problem) return;
    if (now == SaveProblem::None)
      log::plain("prefs: saving works again; the progress kept in memory is saved");
    else
      log::error("prefs: progress can't be saved (" + why +
                 "); keeping it in memory and retrying with every step");
    problem = now;
  }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::~PrefsStore() = default;

bool PrefsStore::open(const std::filesystem::path& dataDir) {
  close();
  impl_->file = dataDir / "prefs";
  impl_->load();
  return true;
}

void PrefsStore::close() {
  impl_->file.clear();
  impl_->cache.clear();
  impl_->dirty = false;
  impl_->problem = SaveProblem::None;
  impl_->mended.clear();
}

bool PrefsStore::isPersistent() const { return !impl_->file.empty(); }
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

int32_t PrefsStore::getIntInRange(std::string_view key, int32_t lo, int32_t hi,
                                  int32_t defaultValue) const {
  const int32_t fallback = std::clamp(defaultValue, lo, hi);
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return fallback;
  const auto* v = std::get_if<int32_t>(&it->second);
  const int32_t value = v ? std::clamp(*v, lo, hi) : fallback;
  if ((!v || value != *v) && impl_->mended.insert(std::string(key)).second) {
    const std::string held = v ? std::to_string(*v) : "text";
    log::warning("prefs: '" + std::string(key) + "' holds " + held + ", outside " +
                 std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                 std::to_string(value));
  }
  return value;
}

void PrefsStore::setInt(std::string_view key, int32_t value) {
  auto it = impl_->cache.find(key);
  if (it != impl_->cache.end() && std::get_if<int32_t>(&it->second) &&
      std::get<int32_t>(it->second) == value)
    return;
  impl_->cache.insert_or_assign(std::string(key), value);
  written();
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
  auto it = impl_->cache.find(key);
  if (it != impl_->cache.end() && std::get_if<std::string>(&it->second) &&
      std::get<std::string>(it->second) == value)
    return;
  impl_->cache.insert_or_assign(std::string(key), std::string(value));
  written();
}

int32_t PrefsStore::addInt(std::string_view key, int32_t delta, int32_t defaultValue) {
  const int32_t result = saturatingAdd(getInt(key, defaultValue), delta);
  setInt(key, result);
  return result;
}

bool PrefsStore::hasKey(std::string_view key) const {
  return impl_->cache.find(key) != impl_->cache.end();
}

void PrefsStore::deleteKey(std::string_view key) {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return;
  impl_->cache.erase(it);
  written();
}

void PrefsStore::deleteAll() {
  impl_->cache.clear();
  written();
}

void PrefsStore::written() {
  impl_->dirty = true;
  if (impl_->depth == 0) impl_->flush();
}

PrefsStore::Step PrefsStore::beginStep() {
  ++impl_->depth;
  return Step(this);
}

void PrefsStore::endStep() {
  if (--impl_->depth == 0) impl_->flush();
}

bool PrefsStore::inStep() const { return impl_->depth > 0; }

PrefsStore::Step::Step(Step&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }

PrefsStore::Step::~Step() {
  if (store_) store_->endStep();
}

SaveProblem PrefsStore::saveProblem() const { return impl_->problem; }

bool PrefsStore::hasUnsavedWrites() const { return impl_->dirty; }

void PrefsStore::setCommitObserver(std::function<void(CommitPoint)> observer) {
  impl_->observer = std::move(observer);
}

void PrefsStore::limitSizeForTesting(int) {}

}  // namespace engine
