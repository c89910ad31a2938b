/*
 * Picks a wheel for each level number, works out which answers must rest there and has the level
 * builder lay out the grid. The constructor does the shared work once: the shapes of one block,
 * the answers of the catalogue's tail and a shuffled cycle of wheels for each size. After that
 * level() goes through slotOf, bannedAt and attempt, and block() is a run of level() calls. Only
 * candidateCache_ changes after construction, and no lock guards it, so one generator must not
 * serve two threads at once.
 */
#include "content/endless/endless_generator.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "content/level_validator.h"
#include "content/levelgen/level_builder.h"
#include "content/levelgen/rng.h"
#include "content/levelgen/word_pool.h"

namespace content {
namespace {

using levelgen::deriveSeed;

constexpr int kAttempts = 4;

// Each letter's result seeds the next step, so an empty key gives back the seed itself. The cast
// to unsigned char keeps a byte above 127 from widening into a huge value on platforms where char
// is signed.
uint64_t keyHash(uint64_t seed, const std::string& key) {
  uint64_t h = seed;
  for (char c : key) h = deriveSeed(h, static_cast<unsigned char>(c));
  return h;
}

std::string lowerAscii(std::string_view word) {
  std::string out(word);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Lower case comes first so that a catalogue wheel such as "WEN" compares equal to the pool's
// lower-case keys.
std::string wheelKey(const Level& level) { return levelgen::sortedLetters(lowerAscii(level.b)); }

// Every wheel of `letters` letters that suits the shape of its levels: a choice of answers
// beyond the most the curve asks for, and a word the player can only ever find as a bonus.
std::vector<std::string> suitableWheels(const levelgen::WordPool& pool,
                                        const levelgen::BonusIndex& bonus, int letters,
                                        int mostAnswers, int tierCap,
                                        const std::atomic<bool>* giveUp) {
  std::vector<std::string> keys;
  for (const auto& [key, tier] : pool.wheels(letters)) {
    (void)tier;
    // Stopping here leaves a partial list.
    if (giveUp && *giveUp) break;
    // With mostAnswers at 12, a wheel needs at least 14 words within the tier cap to stay.
    if (static_cast<int>(pool.subWords(key, tierCap).size()) < mostAnswers + 2) continue;
    if (!bonus.empty() && !bonus.hasBonusOnly(key, pool, tierCap)) continue;
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

// The pool is held by reference and must outlive the generator, as must setup.words; the bonus
// index is read only in here.
EndlessGenerator::EndlessGenerator(const levelgen::WordPool& pool,
                                   const levelgen::BonusIndex& bonus, EndlessSetup setup)
    : pool_(pool), setup_(std::move(setup)) {
  // slotOf divides by the block size, so it must not be zero.
  setup_.blockSize = std::max(1, setup_.blockSize);
  blockShapes_ = levelgen::memberShapes(std::max(2, setup_.firstLevel), setup_.blockSize);

  std::set<std::string> recent;  // wheels of the catalogue's last kWheelRest levels
  const size_t tailSize = setup_.tail.size();
  // The comparison comes before the subtraction because size_t would wrap on a tail shorter than
  // kWheelRest.
  for (size_t i = tailSize > size_t(kWheelRest) ? tailSize - kWheelRest : 0; i < tailSize; ++i)
    recent.insert(wheelKey(setup_.tail[i]));
  for (const auto& level : setup_.tail) {
    std::vector<int> answers;
    for (const auto& entry : level.e)
      if (auto parts = InfoWord::ParseParts(entry)) {
        const int index = pool_.find(lowerAscii(parts->word));
        // A word the pool lacks can never be a generated answer, so it needs no rest.
        if (index >= 0) answers.push_back(index);
      }
    std::sort(answers.begin(), answers.end());
    // Pushed even when empty: bannedAt finds a tail level by its position. The sort above is what
    // its binary search relies on.
    tailAnswers_.push_back(std::move(answers));
  }

  std::map<int, std::pair<int, int>> demand;  // letters -> (most answers, tier cap)
  for (const auto& s : blockShapes_) {
    // A wheel can land on any level of its size, so it must suit the most demanding one: targets
    // 12 and 15 with caps 20 and 35 become (15, 35).
    auto& [most, cap] = demand[s.letters];
    most = std::max(most, s.target);
    cap = std::max(cap, s.tierCap);
  }
  for (const auto& [letters, need] : demand) {
    std::vector<std::string> keys =
        suitableWheels(pool_, bonus, letters, need.first, need.second, setup_.giveUp);
    if (keys.empty())  // a thin word list: any wheel of the size, rather than none
      for (const auto& [key, tier] : pool_.wheels(letters)) keys.push_back(key);
    // The key breaks ties between equal hashes, so the order depends on neither the pool's order
    // nor the sort's implementation.
    std::sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
      return std::make_tuple(keyHash(setup_.seed, a), a) <
             std::make_tuple(keyHash(setup_.seed, b), b);
    });
    std::stable_partition(keys.begin(), keys.end(),
                          [&](const std::string& k) { return !recent.count(k); });
    cycles_[letters] = std::move(keys);
  }
}

size_t EndlessGenerator::wheelCount(int letters) const {
  auto it = cycles_.find(letters);
  return it == cycles_.end() ? 0 : it->second.size();
}

// Needs number >= firstLevel, or the remainder could be a negative index. Say blocks of 20 open
// with five 6-letter levels and go on with 7-letter ones: offset 47 is block 2, position 7, so
// before is 2, perBlock is 15 and the turn is 2 * 15 + 2 = 32. A cycle of 30 wheels then gives
// wheel 2.
EndlessGenerator::Slot EndlessGenerator::slotOf(int number) const {
  const int offset = number - setup_.firstLevel;
  const int blockIndex = offset / setup_.blockSize, at = offset % setup_.blockSize;
  const levelgen::Shape& shape = blockShapes_[static_cast<size_t>(at)];
  // The wheel's turn among the levels of its size: whole blocks before, then this block's.
  int perBlock = 0, before = 0;
  for (size_t i = 0; i < blockShapes_.size(); ++i)
    if (blockShapes_[i].letters == shape.letters) {
      ++perBlock;
      before += static_cast<int>(i) < at;
    }
  const auto it = cycles_.find(shape.letters);
  // The empty key sends level() straight to its fallback.
  if (it == cycles_.end() || it->second.empty()) return {shape, {}};
  const auto& cycle = it->second;
  const size_t turn = static_cast<size_t>(blockIndex) * size_t(perBlock) + size_t(before);
  return {shape, cycle[turn % cycle.size()]};
}

// These are the words a level could use, not the ones it did use, so looking back never requires
// generating earlier levels. The reference points into the cache and lasts until a later call
// evicts that entry.
const std::vector<int>& EndlessGenerator::candidates(int number) {
  auto it = candidateCache_.find(number);
  if (it != candidateCache_.end()) return it->second;
  const Slot slot = slotOf(number);
  std::vector<int> words =
      slot.key.empty() ? std::vector<int>{} : pool_.subWords(slot.key, slot.shape.tierCap);
  std::sort(words.begin(), words.end());
  // Only the last slot's worth of levels is ever looked back at.
  if (candidateCache_.size() > 4 * size_t(kAnswerSlot))
    candidateCache_.erase(candidateCache_.begin(),
                          candidateCache_.lower_bound(number - kAnswerSlot));
  return candidateCache_.emplace(number, std::move(words)).first->second;
}

std::vector<int> EndlessGenerator::bannedAt(int number) {
  const std::vector<int> own = candidates(number);
  std::vector<int> banned;
  const int tailFirst = setup_.firstLevel - static_cast<int>(tailAnswers_.size());
  for (int w : own) {
    const int phase =
        static_cast<int>(deriveSeed(setup_.seed ^ 0xA5A5, static_cast<uint64_t>(w)) % kAnswerSlot);
    // With phase 10, level 100 gives 110 % 53 = 4, so the word's slot starts at 96 and levels 96
    // to 99 are searched. At level 96 itself the loop is empty and the word is free.
    const int slotStart = number - (number + phase) % kAnswerSlot;
    for (int m = slotStart; m < number; ++m) {
      const std::vector<int>* earlier = nullptr;
      if (m >= setup_.firstLevel)
        earlier = &candidates(m);
      else if (m >= tailFirst)
        earlier = &tailAnswers_[static_cast<size_t>(m - tailFirst)];
      if (earlier && std::binary_search(earlier->begin(), earlier->end(), w)) {
        banned.push_back(w);
        break;
      }
    }
  }
  return banned;  // sorted, as `own` is
}

std::optional<Level> EndlessGenerator::attempt(int number, const Slot& slot, uint64_t seed,
                                               const std::vector<int>& banned) const {
  levelgen::LevelTask task{{slot.shape, slot.key}, number, seed, banned};
  const std::vector<double> noPenalty(pool_.size(), 0.0);
  const levelgen::GeneratedLevel made = levelgen::makeLevel(pool_, task, noPenalty);
  Level level;
  level.a = number;
  level.b = made.wheel;
  level.c = made.cols;
  level.d = made.rows;
  level.e = made.entries;
  level.f = made.tier;
  // Both checks must find nothing; otherwise level() moves on to its next seed.
  if (!checkLevel(level, {setup_.words, nullptr, true}).empty()) return std::nullopt;
  if (firstLevelFault({level})) return std::nullopt;
  return level;
}

Level EndlessGenerator::level(int number) {
  number = std::max(number, setup_.firstLevel);
  const Slot slot = slotOf(number);
  if (!slot.key.empty()) {
    const std::vector<int> banned = bannedAt(number);
    uint64_t seed = deriveSeed(setup_.seed, static_cast<uint64_t>(number));
    // Each retry's seed is derived from the one before, so the same attempt succeeds on every run.
    // The banned list does not depend on the seed and is shared by all attempts.
    for (int k = 0; k < kAttempts; ++k, seed = deriveSeed(seed, static_cast<uint64_t>(k)))
      if (auto level = attempt(number, slot, seed, banned)) return *level;
  }
  // Never offered in practice (the layout always holds the wheel's own word); a sound level of
  // the catalogue beats no level.
  Level fallback = setup_.tail.empty() ? Level{0, "WEN", 3, 2, {"0,0,H,NEW", "2,0,V,WE"}, 10}
                                       : setup_.tail.back();
  // A tail level still carries its own catalogue number.
  fallback.a = number;
  return fallback;
}

// Index counts from 0 and a negative one means 0: with firstLevel 1001 and blocks of 20, index 2
// gives levels 1041 to 1060. Going upwards lets each level reuse the candidates cached for those
// before it.
std::vector<Level> EndlessGenerator::block(int index) {
  std::vector<Level> levels;
  const int first = setup_.firstLevel + std::max(0, index) * setup_.blockSize;
  for (int i = 0; i < setup_.blockSize; ++i) levels.push_back(level(first + i));
  return levels;
}

}  // namespace content
