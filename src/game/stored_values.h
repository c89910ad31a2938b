#pragma once
// Every number the game keeps in the store, with the range it may hold. The store is checked
// once, when the game reads it at start, before any screen or the board reads a key: a number
// outside its range takes the nearest valid value, written back in one store step with one
// log line per key, so no later read or addition starts from a damaged value ("Coin" = -5 would
// otherwise go on to -3). Then the pointer keys are made to agree with each other and with the
// catalogue: "Group", "IdGroup" and "Level" name a level the catalogue has, "LevelShow" is that
// level's global number and "MaxLevel" is at least it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class PrefsStore;
}  // namespace engine
class LevelMapManager;

struct StoredRange {
  std::string_view key;
  int32_t lo, hi;
};

// The table of stored numbers and their ranges (the pointer keys' upper bounds come from the
// catalogue as well).
std::span<const StoredRange> storedRanges();

// Mends the store as above, in one step; `catalogue` may be null (then only the table
// applies). Returns how many keys were mended (stored_pointer.cpp).
int mendStoredValues(engine::PrefsStore& store, LevelMapManager* catalogue);
// The table's half alone (stored_values.cpp).
int mendStoredRanges(engine::PrefsStore& store);

// What both halves mend with: `key` kept within [lo, hi] (a key never written is left alone,
// its default applies; text under it becomes the default), and the value in force returned;
// each mended key is written back with one log line and counted in `mended`.
int32_t keepStoredInRange(engine::PrefsStore& store, std::string_view key, int32_t lo, int32_t hi,
                          int32_t defaultValue, int& mended);
void mendStoredKey(engine::PrefsStore& store, std::string_view key, const std::string& held,
                   int32_t value, const std::string& why);
