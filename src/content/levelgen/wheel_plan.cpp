#include "content/levelgen/wheel_plan.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "content/levelgen/parallel.h"
#include "content/levelgen/rng.h"

namespace levelgen {
namespace {

// What the planner needs to know of one wheel, at both tier caps.
struct WheelInfo {
  std::string key;
  uint64_t order = 0;          // hashed, so wheels are taken in a seeded, unsorted order
  int tier = 0;                // of its most common full-length word
  std::array<int, 2> words{};  // answer candidates at tier <= 20 and <= 35
  std::array<bool, 2> bonusOnly{};
  int longCommon = 0;  // common words as long as the wheel or one shorter: the grid takes them
  bool daily = false;
  int uses = 0, lastUse = -(1 << 30);
};

size_t capIndex(int tierCap) { return tierCap <= kCommonTier ? 0 : 1; }

uint64_t keyHash(uint64_t seed, const std::string& key) {
  uint64_t h = seed;
  for (char c : key) h = deriveSeed(h, static_cast<unsigned char>(c));
  return h;
}

std::vector<WheelInfo> wheelsOf(const WordPool& pool, const BonusIndex& bonus, int n, uint64_t seed,
                                int threads) {
  std::vector<WheelInfo> wheels;
  for (const auto& [key, tier] : pool.wheels(n)) {
    WheelInfo w;
    w.key = key;
    w.tier = tier;
    w.order = keyHash(seed, key);
    wheels.push_back(std::move(w));
  }
  parallelFor(wheels.size(), threads, [&](size_t i) {
    WheelInfo& w = wheels[i];
    for (int w2 : pool.subWords(w.key, kCommonTier))
      w.longCommon += static_cast<int>(pool.at(w2).word.size()) >= std::max(3, n - 1);
    for (int cap : {kCommonTier, 35}) {
      w.words[capIndex(cap)] = static_cast<int>(pool.subWords(w.key, cap).size());
      w.bonusOnly[capIndex(cap)] = bonus.hasBonusOnly(w.key, pool, cap);
    }
  });
  std::sort(wheels.begin(), wheels.end(), [](const WheelInfo& a, const WheelInfo& b) {
    return std::tie(a.order, a.key) < std::tie(b.order, b.key);
  });
  return wheels;
}

// The rules a wheel must meet, from strict to loose; a level takes the first that any wheel
// meets.
struct Rule {
  int words;
  bool bonus;
  int wheelTier;
  bool calm;  // its long common words do not push the level past its target
};

WheelInfo* pick(std::vector<WheelInfo>& wheels, const Rule& rule, const Shape& shape, int now,
                int window) {
  WheelInfo* best = nullptr;
  const size_t cap = capIndex(shape.tierCap);
  for (WheelInfo& w : wheels) {
    if (w.daily || w.tier > rule.wheelTier || w.words[cap] < rule.words) continue;
    if (rule.bonus && !w.bonusOnly[cap]) continue;
    if (rule.calm && w.longCommon > shape.target) continue;
    if (now - w.lastUse < window) continue;
    if (!best || w.uses < best->uses) best = &w;
  }
  return best;
}

// How many answer candidates a wheel should offer for a shape: a few more than wanted, so the
// layout has a choice.
int wordsWanted(const Shape& shape) { return shape.letters <= 4 ? shape.target : shape.target + 2; }

}  // namespace

std::optional<std::string> planWheels(const WordPool& pool, const BonusIndex& bonus,
                                      const std::vector<Shape>& campaign,
                                      const std::vector<Shape>& daily, uint64_t seed, int window,
                                      int threads, WheelPlan& out) {
  std::array<std::vector<WheelInfo>, 9> bySize;
  for (int n = 3; n <= 7; ++n) bySize[size_t(n)] = wheelsOf(pool, bonus, n, seed, threads);

  // The dailies: wheels of common words with a comfortable choice of answers.
  out.daily.clear();
  for (const Shape& shape : daily) {
    auto& wheels = bySize[size_t(shape.letters)];
    WheelInfo* chosen = nullptr;
    for (WheelInfo& w : wheels) {
      if (w.daily || w.tier > shape.wheelTier) continue;
      if (w.words[capIndex(shape.tierCap)] < shape.target + 4) continue;
      chosen = &w;
      break;
    }
    if (!chosen) return "no wheel left for the daily puzzles";
    chosen->daily = true;
    out.daily.push_back({shape, chosen->key});
  }

  out.campaign.clear();
  for (size_t i = 0; i < campaign.size(); ++i) {
    const Shape& shape = campaign[i];
    const int now = static_cast<int>(i);
    auto& wheels = bySize[size_t(shape.letters)];
    const int wanted = wordsWanted(shape);
    std::vector<Rule> rules;
    for (int words = wanted; words >= shape.lo; --words)
      rules.push_back({words, shape.needsBonus, shape.wheelTier, shape.letters <= 5});
    for (int words = wanted; words >= shape.lo; --words)
      rules.push_back({words, shape.needsBonus, shape.wheelTier, false});
    if (shape.needsBonus) rules.push_back({shape.lo, false, shape.wheelTier, false});
    rules.push_back({1, false, 35, false});
    WheelInfo* chosen = nullptr;
    size_t ruleIndex = 0;
    for (; ruleIndex < rules.size() && !chosen; ++ruleIndex)
      chosen = pick(wheels, rules[ruleIndex], shape, now, window);
    if (!chosen)
      return "no " + std::to_string(shape.letters) + "-letter wheel left for level " +
             std::to_string(i + 2);
    const Rule& used = rules[ruleIndex - 1];
    out.fewerCandidates += used.words < wanted;
    out.heavier += shape.letters <= 5 && !used.calm;
    out.noBonusOnly += shape.needsBonus && !used.bonus;
    out.rarerWheel += used.wheelTier > shape.wheelTier;
    ++chosen->uses;
    chosen->lastUse = now;
    out.campaign.push_back({shape, chosen->key});
    // A rarer wheel brings its own full-length word among the answers.
    if (chosen->tier > shape.tierCap) out.campaign.back().shape.tierCap = chosen->tier;
  }
  return std::nullopt;
}

}  // namespace levelgen
