#pragma once
// Levels past the last one of the catalogue, made on the player's machine. Level N depends only
// on N, the word lists and the catalogue's last levels, so it is the same on every machine and
// after every restart, and can be made in any order.
//
// The levels come in blocks of the catalogue's last member size, shaped like its last era (the
// same curve: a few 6-letter openers, then 7-letter wheels ramping up their answers). Each
// wheel size walks a fixed seeded order of its wheels, so a wheel returns only after every other
// wheel of its size had its turn; the wheels of the catalogue's last levels wait until the end
// of the first round. An answer word may return only after a rest: the levels are cut into
// slots of kAnswerSlot levels (each word's slots start at a phase of its own) and a word may be
// an answer only in the first level of its slot that could take it, so no window of
// kAnswerWindow levels holds it more than kAnswerWindow / 50 times.
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/level_records.h"
#include "content/levelgen/curve.h"

namespace levelgen {
class WordPool;
class BonusIndex;
}  // namespace levelgen

namespace content {

class WordSet;

constexpr uint64_t kEndlessSeed = 0x656E646C657373ull;
constexpr int kAnswerWindow = 1000;
// Any kAnswerWindow consecutive levels touch at most (kAnswerWindow - 1) / 53 + 2 = 20 slots.
constexpr int kAnswerSlot = 53;
constexpr int kWheelRest = 200;  // the least number of levels before a wheel returns

struct EndlessSetup {
  int firstLevel = 1;  // number of the first generated level (the catalogue's size + 1)
  int blockSize = 20;  // levels per block
  // The catalogue's last levels, oldest first, ending with the level before firstLevel.
  std::vector<Level> tail;
  uint64_t seed = kEndlessSeed;
  const WordSet* words = nullptr;  // when set, every answer is checked against it
  // When set and raised (the game is closing), the setup stops early: the generator is then
  // incomplete and must not be asked for levels.
  const std::atomic<bool>* giveUp = nullptr;
};

class EndlessGenerator {
 public:
  EndlessGenerator(const levelgen::WordPool& pool, const levelgen::BonusIndex& bonus,
                   EndlessSetup setup);

  // Level `number` (>= firstLevel), validated; its "a" is its number.
  Level level(int number);
  // The levels of block `index` (0 = the first generated block), in order.
  std::vector<Level> block(int index);

  int firstLevel() const { return setup_.firstLevel; }
  int blockSize() const { return setup_.blockSize; }
  // Wheels each size walks before one returns (for the tests).
  size_t wheelCount(int letters) const;

 private:
  struct Slot {
    levelgen::Shape shape;
    std::string key;  // sorted wheel letters
  };
  Slot slotOf(int number) const;
  const std::vector<int>& candidates(int number);
  std::vector<int> bannedAt(int number);
  std::optional<Level> attempt(int number, const Slot& slot, uint64_t seed,
                               const std::vector<int>& banned) const;

  const levelgen::WordPool& pool_;
  EndlessSetup setup_;
  std::vector<levelgen::Shape> blockShapes_;
  std::map<int, std::vector<std::string>> cycles_;  // wheel keys by wheel size
  std::vector<std::vector<int>> tailAnswers_;       // pool indices per tail level
  std::map<int, std::vector<int>> candidateCache_;  // sorted pool indices per level number
};

}  // namespace content
