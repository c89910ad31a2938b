#pragma once
// The preference store's rows held in memory, as both store back-ends keep them: 32-bit
// integers and texts under text keys, read with defaults. Where the rows are saved is the
// back-end's business; this only holds them.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class PrefsCache {
 public:
  using Value = std::variant<int32_t, std::string>;
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Rows = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

  // A key never written, or written with the other kind, reads as the default.
  int32_t getInt(std::string_view key, int32_t defaultValue) const;
  std::string getString(std::string_view key, std::string_view defaultValue) const;
  // A value outside [lo, hi] comes back as the nearest bound, text or a missing key as the
  // default kept in range; each key that needed mending is logged once until reset().
  int32_t getIntInRange(std::string_view key, int32_t lo, int32_t hi, int32_t defaultValue) const;
  bool has(std::string_view key) const;
  // Whether the key already holds exactly this value (so writing it would change nothing).
  bool holds(std::string_view key, int32_t value) const;
  bool holds(std::string_view key, std::string_view value) const;

  void set(std::string key, Value value);
  // Whether the key was there.
  bool erase(std::string_view key);
  // Drops every row; the keys already logged as mended stay so.
  void clear();
  // Drops every row and forgets which keys were logged, as for a store opened afresh.
  void reset();
  const Rows& rows() const { return rows_; }

 private:
  Rows rows_;
  mutable std::set<std::string, std::less<>> mended_;  // keys whose stored value was out of range
};

}  // namespace engine
