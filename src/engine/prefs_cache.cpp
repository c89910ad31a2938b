/*
 * Looks up and edits preference rows in a hash map, answering a missing key or a value of the
 * wrong kind with the caller's default. Reading leaves the rows as they are, so a value mended by
 * getIntInRange is returned but not stored. The one thing a read can change is the set of keys
 * already warned about.
 */
#include "engine/prefs_cache.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

int32_t PrefsCache::getInt(std::string_view key, int32_t defaultValue) const {
  auto it = rows_.find(key);
  if (it == rows_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsCache::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = rows_.find(key);
  if (it == rows_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

int32_t PrefsCache::getIntInRange(std::string_view key, int32_t lo, int32_t hi,
                                  int32_t defaultValue) const {
  // The default is clamped too: 12 with a range of 0..10 gives 10. lo must not exceed hi, as
  // std::clamp requires.
  const int32_t fallback = std::clamp(defaultValue, lo, hi);
  auto it = rows_.find(key);
  if (it == rows_.end()) return fallback;
  const auto* v = std::get_if<int32_t>(&it->second);
  const int32_t value = v ? std::clamp(*v, lo, hi) : fallback;
  // A stored 15 in 0..10 returns 10 and warns. insert reports false for a key already in the set,
  // so later reads stay quiet; a good value never reaches the insert.
  if ((!v || value != *v) && mended_.insert(std::string(key)).second) {
    const std::string held = v ? std::to_string(*v) : "text";
    log::warning("prefs: '" + std::string(key) + "' holds " + held + ", outside " +
                 std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                 std::to_string(value));
  }
  return value;
}

bool PrefsCache::has(std::string_view key) const { return rows_.find(key) != rows_.end(); }

namespace {

// A row of the other kind counts as not held, so a caller that skips equal writes still replaces
// it.
template <typename Stored, typename T>
bool rowHolds(const PrefsCache::Rows& rows, std::string_view key, const T& value) {
  const auto it = rows.find(key);
  if (it == rows.end()) return false;
  const auto* held = std::get_if<Stored>(&it->second);
  return held && *held == value;
}

}  // namespace

bool PrefsCache::holds(std::string_view key, int32_t value) const {
  return rowHolds<int32_t>(rows_, key, value);
}

bool PrefsCache::holds(std::string_view key, std::string_view value) const {
  return rowHolds<std::string>(rows_, key, value);
}

void PrefsCache::set(std::string key, Value value) {
  rows_.insert_or_assign(std::move(key), std::move(value));
}

bool PrefsCache::erase(std::string_view key) {
  auto it = rows_.find(key);
  if (it == rows_.end()) return false;
  rows_.erase(it);
  return true;
}

void PrefsCache::clear() { rows_.clear(); }

void PrefsCache::reset() {
  rows_.clear();
  mended_.clear();
}

}  // namespace engine
