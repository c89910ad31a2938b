/*
 * Generates a whole campaign and a set of daily levels from a word pool and a seed. Member sizes
 * are planned first, because a level's place in its member sets its answer count; then the wheels
 * are divided among one job per band plus one for the dailies. Worker threads run the jobs, each
 * picking wheels, asking for a layout and turning it into a level. A job has its own random
 * generator, usage counts and result slot, and shares just the read-only pool. Results are joined
 * in job order, not in order of completion.
 */
#include "campaign.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "layout.h"
#include "rng.h"

namespace levelgen {

// The first row reads: levels 2-28, 3 letters, tier up to 35, 2 to 3 answers, grid at most 3 by 3.
// Rows must follow on without gaps, because generate joins their levels in this order and a
// level's number is its position. Where two rows share a wheel size, the one with the lower tier
// cap must come first, since planJobs gives the first its common wheels.
const std::vector<Band>& campaignBands() {
  static const std::vector<Band> bands = {
      {2, 28, 3, 35, 2, 3, 3, 3},       {29, 280, 4, 20, 3, 4, 5, 5},
      {281, 560, 4, 35, 3, 5, 5, 5},    {561, 1400, 5, 20, 4, 6, 6, 6},
      {1401, 2100, 5, 35, 5, 7, 6, 6},  {2101, 3150, 6, 20, 5, 7, 7, 7},
      {3151, 4340, 6, 35, 6, 9, 7, 7},  {4341, 5600, 7, 20, 6, 9, 8, 8},
      {5601, 7000, 7, 35, 7, 11, 8, 8},
  };
  return bands;
}

std::vector<std::vector<int>> planMembers(uint64_t seed) {
  Rng rng(deriveSeed(seed, 1000));
  std::vector<std::vector<int>> groups = {{20, 28}};
  // The fixed first group, 20 + 28, is already counted.
  int total = 48;
  for (int g = 1; g < 78; ++g) {
    std::vector<int> sizes;
    for (int k = 0; k < 4; ++k) sizes.push_back(rng.between(15, 30));
    for (int s : sizes) total += s;
    groups.push_back(sizes);
  }
  // Nudge members one level at a time, round robin, until the campaign has its exact length.
  for (size_t i = 0; total != kCampaignLevels; ++i) {
    // i = 0 is the first member of group 1, i = 5 the second member of group 2, and i = 308 starts
    // over. Group 0 is never touched, which keeps its fixed sizes.
    auto& sizes = groups[1 + (i / 4) % 77];
    int& s = sizes[i % 4];
    // The limits of 12 and 30 cannot block the loop: the 308 adjustable members allow totals from
    // 3744 to 9288, and 7000 lies between.
    if (total > kCampaignLevels && s > 12) {
      --s;
      --total;
    } else if (total < kCampaignLevels && s < 30) {
      ++s;
      ++total;
    }
  }
  return groups;
}

namespace {

// The work of one band or of the dailies. targets and globalNumbers run in parallel, one entry per
// level to generate. uses and window refer to positions inside the job, not to campaign level
// numbers.
struct Job {
  Band band;
  std::vector<std::string> keys;   // wheels this job may use
  std::vector<int> targets;        // answers wanted per level
  std::vector<int> globalNumbers;  // per level, 0 for dailies
  uint64_t seed = 0;
  int window = 200;
  int answerCap = 1;  // levels one answer word may appear in
  bool coins = true;
};

// Valid for a to z only; any other character would be shifted to something unrelated.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Layout answers refer to words by index, so `words` and `tiers` must be the same parallel lists
// the layout was requested with. Coins are drawn before the wheel, both from the caller's
// generator, so changing either draw changes the levels that follow.
GeneratedLevel buildLevel(const Layout& layout, const std::vector<std::string>& words,
                          const std::vector<int>& tiers, const std::string& key,
                          const LevelSpec& spec, Rng& rng) {
  struct Answer {
    std::string word;
    int x, y;
    bool v, coin = false;
    size_t order;
  };
  std::vector<Answer> answers;
  size_t longest = 0;
  GeneratedLevel level;
  for (size_t i = 0; i < layout.answers.size(); ++i) {
    const auto& p = layout.answers[i];
    answers.push_back({upper(words[size_t(p.word)]), p.x, p.y, p.vertical, false, i});
    longest = std::max(longest, words[size_t(p.word)].size());
    level.tier = std::max(level.tier, tiers[size_t(p.word)]);
  }
  // Coin words: about a quarter of the answers, never the longest word (when every answer is
  // as long, never the first one placed). Shown level 10 teaches coins, so it always has one.
  int coins = spec.coins && (spec.globalNumber == 0 || spec.globalNumber >= 10)
                  ? static_cast<int>(answers.size()) / 4
                  : 0;
  // Division rounds down, so 3 answers give no coin word; this lifts level 10 to one.
  if (spec.globalNumber == 10) coins = std::max(coins, 1);
  std::vector<size_t> eligible;
  for (size_t i = 0; i < answers.size(); ++i)
    if (answers[i].word.size() < longest) eligible.push_back(i);
  // With a single answer the list stays empty, and the level gets no coin word.
  if (eligible.empty())
    for (size_t i = 1; i < answers.size(); ++i) eligible.push_back(i);
  rng.shuffle(eligible);
  for (int c = 0; c < coins && c < static_cast<int>(eligible.size()); ++c)
    answers[eligible[size_t(c)]].coin = true;
  // Coin words first, then reading order: the first answer of a level with coins is a coin word.
  std::sort(answers.begin(), answers.end(), [](const Answer& a, const Answer& b) {
    // false sorts before true, so !coin brings coin words to the front, and across comes before
    // down at the same cell. The coin choice above uses positions in the unsorted list, so it has
    // to be finished before this sort.
    return std::make_tuple(!a.coin, a.y, a.x, a.v) < std::make_tuple(!b.coin, b.y, b.x, b.v);
  });
  for (const auto& a : answers)
    level.entries.push_back(std::to_string(a.x) + "," + std::to_string(a.y) + "," +
                            (a.v ? "V" : "H") + (a.coin ? "B" : "") + "," + a.word);
  level.cols = layout.cols;
  level.rows = layout.rows;
  // The wheel is a shuffle of its letters that does not spell out an answer.
  std::vector<char> letters(key.begin(), key.end());
  // The tries are limited: if all 50 shuffles spell an answer, the last one is kept.
  for (int tries = 0; tries < 50; ++tries) {
    rng.shuffle(letters);
    level.wheel = upper(std::string(letters.begin(), letters.end()));
    bool spellsAnswer = std::any_of(answers.begin(), answers.end(),
                                    [&](const Answer& a) { return a.word == level.wheel; });
    if (!spellsAnswer) break;
  }
  return level;
}

// One band, level after level: pick a fresh wheel, its answer words, and a layout.
std::optional<std::string> runJob(const WordPool& pool, const Job& job,
                                  std::vector<GeneratedLevel>& out) {
  // All random choices of the job come from this one generator, so an added or dropped draw
  // changes each level after it.
  Rng rng(job.seed);
  const Band& band = job.band;
  // The large negative start makes an unused wheel pass any window in use, even the dailies' 1 <<
  // 20, without overflowing an int.
  std::vector<int> uses(job.keys.size(), 0), lastUse(job.keys.size(), -(1 << 30));
  std::unordered_map<int, int> answerUses;
  // Word lists are fetched when a wheel is first tried and kept, since a wheel can be tried many
  // times.
  std::vector<std::vector<int>> pools(job.keys.size());
  std::vector<char> pooled(job.keys.size(), 0);
  for (size_t li = 0; li < job.targets.size(); ++li) {
    const int now = static_cast<int>(li);
    bool placed = false;
    // Each round takes the rested wheels with the fewest uses and tries up to 40 of them. Failed
    // tries also count as uses, so the next round moves on to other wheels, or to a higher use
    // count once these run out.
    for (int round = 0; round < 8 && !placed; ++round) {
      int minUse = 1 << 30;
      for (size_t k = 0; k < job.keys.size(); ++k)
        if (now - lastUse[k] >= job.window) minUse = std::min(minUse, uses[k]);
      std::vector<int> cand;
      for (size_t k = 0; k < job.keys.size(); ++k)
        if (now - lastUse[k] >= job.window && uses[k] == minUse) cand.push_back(int(k));
      for (int attempt = 0; attempt < 40 && !cand.empty() && !placed; ++attempt) {
        const size_t pick = size_t(rng.below(static_cast<int>(cand.size())));
        const size_t k = size_t(cand[pick]);
        // Overwriting the pick with the last candidate and shortening the list draws without
        // replacement, so a wheel is tried once per round.
        cand[pick] = cand.back();
        cand.pop_back();
        if (!pooled[k]) {
          pools[k] = pool.subWords(job.keys[k], band.tierCap);
          pooled[k] = 1;
        }
        LayoutRequest req;
        std::vector<int> tiers;
        int common = 0;
        for (int w : pools[k]) {
          const int used = answerUses.count(w) ? answerUses[w] : 0;
          // Words at their cap are left out of the request, so indexes into req.words differ from
          // indexes into pools[k].
          if (used >= job.answerCap) continue;
          const AnswerWord& a = pool.at(w);
          const double len = static_cast<double>(a.word.size());
          const bool longCommon = a.word.size() >= 5 && a.tier <= 20;
          common += longCommon;
          req.words.push_back(a.word);
          req.preferred.push_back(longCommon);
          tiers.push_back(a.tier);
          // Favours common, long and little-used words, with some random variation. An unused
          // 5-letter word of tier 20 scores 2.25 + 7.5 + 4 = 13.75 before the random part; at half
          // its cap it loses 1.5.
          req.weight.push_back((35 - a.tier) / 10.0 * 1.5 + 1.5 * len + 1.5 * rng.unit() +
                               (longCommon ? 4.0 : 0.0) - 3.0 * used / job.answerCap);
        }
        // Looks at the first word only, so it relies on subWords listing full-length words first.
        const bool fullWord =
            !req.words.empty() && static_cast<int>(req.words[0].size()) == band.letters;
        if (!fullWord || static_cast<int>(req.words.size()) < band.lo) {
          // Charging a use pushes the wheel behind untried ones. lastUse stays as it was, because
          // no level was made.
          ++uses[k];
          continue;
        }
        req.lo = band.lo;
        // Many long common words raise the target, within the band's range: with 6 to 9 answers
        // and a target of 7, 11 such words give 9 and 3 leave it at 7.
        req.target = std::clamp(std::max(job.targets[li], common), band.lo, band.hi);
        req.maxCols = band.maxCols;
        req.maxRows = band.maxRows;
        auto layout = findLayout(req, rng);
        ++uses[k];
        if (!layout) continue;
        lastUse[k] = now;
        // Repeats the filter used for the request, in the same order, to turn layout indexes back
        // into pool words. If the pool is 12, 40, 7 and 40 is at its cap, index 1 means 7. It must
        // finish before the counts below change, or the indexes would shift.
        std::vector<int> indexOf;
        for (int w : pools[k]) {
          const int used = answerUses.count(w) ? answerUses[w] : 0;
          if (used < job.answerCap) indexOf.push_back(w);
        }
        for (const auto& p : layout->answers) ++answerUses[indexOf[size_t(p.word)]];
        out.push_back(buildLevel(*layout, req.words, tiers, job.keys[k],
                                 {job.globalNumbers[li], job.coins}, rng));
        placed = true;
      }
    }
    // One level that cannot be placed fails the whole job; the number reported counts from the
    // start of the band.
    if (!placed)
      return "band of levels " + std::to_string(band.first) + "-" + std::to_string(band.last) +
             ": no wheel left for level " + std::to_string(li + 1) + " of the band";
  }
  return std::nullopt;
}

constexpr size_t kDailyWheels = 480;  // 366 days and room for wheels that will not lay out

// Chains the letters into the seed, so wheels fall in an order that has nothing to do with the
// alphabet and changes with the seed.
uint64_t keyHash(uint64_t seed, const std::string& key) {
  uint64_t h = seed;
  for (char c : key) h = deriveSeed(h, static_cast<unsigned char>(c));
  return h;
}

// Splits each wheel size's wheels between its bands (and, for six letters, the dailies), so no
// two jobs ever share a wheel.
std::vector<Job> planJobs(const WordPool& pool, const GeneratorOptions& options,
                          const std::vector<std::vector<int>>& members) {
  std::vector<Job> jobs;
  const auto& bands = campaignBands();
  for (const Band& b : bands) {
    Job job;
    job.band = b;
    // Seeding by first level keeps bands independent. No band starts at 1000, 9998 or 9999, the
    // numbers used for the member plan and the dailies.
    job.seed = deriveSeed(options.seed, static_cast<uint64_t>(b.first));
    job.window = options.repeatWindow;
    const int count = b.last - b.first + 1;
    // At a share of 0.02, a band of 252 levels allows 5 uses. The 27 levels of the first band
    // would round down to 0 and rule out every word, hence the minimum of 1.
    job.answerCap = std::max(1, static_cast<int>(options.maxAnswerShare * count));
    jobs.push_back(job);
  }
  // Answer counts ramp up inside each member and drop back at the next one.
  std::vector<std::pair<int, int>> position(kCampaignLevels + 1);  // global -> (index, size)
  // Slot 0 stays unused. The member sizes must add up to exactly kCampaignLevels, or this would
  // write past the end or leave levels without a position.
  int global = 1;
  for (const auto& group : members)
    for (int size : group)
      for (int i = 0; i < size; ++i) position[size_t(global++)] = {i, size};
  for (Job& job : jobs) {
    for (int g = job.band.first; g <= job.band.last; ++g) {
      auto [i, size] = position[size_t(g)];
      const int span = job.band.hi - job.band.lo + 1;
      // With 4 to 6 answers and a member of 30 levels, the first ten get 4, the next ten 5 and the
      // last ten 6.
      job.targets.push_back(job.band.lo + std::min(span - 1, span * i / std::max(1, size)));
      job.globalNumbers.push_back(g);
    }
  }
  Job daily;
  daily.band = {1, kDailyLevels, 6, 20, 6, 9, 7, 7};
  daily.seed = deriveSeed(options.seed, 9999);
  // Longer than the year, so a daily wheel is never reused; the equally large cap below leaves
  // answer words unlimited in practice.
  daily.window = 1 << 20;
  daily.answerCap = 1 << 20;
  Rng dailyRng(deriveSeed(options.seed, 9998));
  for (int d = 0; d < kDailyLevels; ++d) {
    daily.targets.push_back(dailyRng.between(6, 8));
    daily.globalNumbers.push_back(0);
  }

  for (int n = 3; n <= 7; ++n) {
    // These pointers into `jobs` hold only while the vector does not grow, which is why the daily
    // job is appended after the loop.
    std::vector<Job*> sized;
    for (Job& job : jobs)
      if (job.band.letters == n) sized.push_back(&job);
    std::vector<std::pair<uint64_t, std::string>> easy, hard, dailyKeys;
    for (const auto& [key, tier] : pool.wheels(n)) {
      const uint64_t h = keyHash(options.seed, key);
      // A wheel is easy if it is common and has enough common words for the lower band's minimum.
      // The word lookup comes last because it is the costly test. Sizes with a single band skip
      // the split, so their wheels all land in `hard`.
      const bool easyOk = tier <= 20 && sized.size() == 2 &&
                          static_cast<int>(pool.subWords(key, 20).size()) >= sized[0]->band.lo;
      if (easyOk)
        easy.push_back({h, key});
      else
        hard.push_back({h, key});
    }
    auto assign = [](std::vector<std::pair<uint64_t, std::string>>& keys, Job& job) {
      // Sorting by hash and then key fixes the wheel order whatever order the pool lists them in;
      // runJob picks by index, so that order affects the result.
      std::sort(keys.begin(), keys.end());
      for (auto& [h, key] : keys) job.keys.push_back(key);
    };
    if (n == 6) {
      // The dailies take common six-letter wheels with room for 6-9 common answers, the first
      // ones in hashed order; the campaign band of those wheels may reuse its own after 200
      // levels.
      std::sort(easy.begin(), easy.end());
      std::vector<std::pair<uint64_t, std::string>> rest;
      for (auto& entry : easy) {
        // Nine is the top of the dailies' answer range. Wheels that fall short, or come after the
        // quota is filled, go back to the campaign.
        if (dailyKeys.size() < kDailyWheels && pool.subWords(entry.second, 20).size() >= 9)
          dailyKeys.push_back(entry);
        else
          rest.push_back(entry);
      }
      easy = std::move(rest);
    }
    // Each size from 3 to 7 needs one or two bands; a third would receive no wheels.
    if (sized.size() == 1) {
      hard.insert(hard.end(), easy.begin(), easy.end());
      assign(hard, *sized[0]);
    } else {
      assign(easy, *sized[0]);
      assign(hard, *sized[1]);
    }
    if (n == 6) assign(dailyKeys, daily);
    if (options.verbose)
      for (Job* job : sized)
        std::printf("levelgen: levels %d-%d (%d letters, tier <= %d): %zu wheels\n",
                    job->band.first, job->band.last, n, job->band.tierCap, job->keys.size());
  }
  if (options.verbose) std::printf("levelgen: daily puzzles: %zu wheels\n", daily.keys.size());
  // Must be the last job, because generate takes the final result as the dailies.
  jobs.push_back(std::move(daily));
  return jobs;
}

// Written by hand, so the wheel may spell its answer. NEW runs along the top row and WE goes down
// from column 2, sharing the W.
GeneratedLevel tutorial() { return {"NEW", 3, 2, {"0,0,H,NEW", "2,0,V,WE"}, 10}; }

}  // namespace

// On failure the first error in job order is returned, whichever thread failed first. memberSizes
// has been replaced by then, while campaign and daily are still as they were.
std::optional<std::string> generate(const WordPool& pool, const GeneratorOptions& options,
                                    Generated& out) {
  out.memberSizes = planMembers(options.seed);
  std::vector<Job> jobs = planJobs(pool, options, out.memberSizes);
  // Longest bands first so the threads finish together.
  std::vector<size_t> order(jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return jobs[a].band.letters * jobs[a].targets.size() >
           jobs[b].band.letters * jobs[b].targets.size();
  });
  // Sized up front and never resized while threads run. Each job writes only its own slots, so no
  // lock is needed.
  std::vector<std::vector<GeneratedLevel>> results(jobs.size());
  std::vector<std::optional<std::string>> errors(jobs.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // fetch_add hands each position to exactly one worker, and a worker stops when the positions
    // run out.
    for (size_t i; (i = next.fetch_add(1)) < order.size();) {
      const size_t j = order[i];
      errors[j] = runJob(pool, jobs[j], results[j]);
    }
  };
  std::vector<std::thread> threads;
  // The calling thread works too, so this starts one fewer than asked; a setting of 1 or less
  // starts none.
  for (int t = 1; t < std::max(1, options.threads); ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  for (auto& e : errors)
    if (e) return e;
  out.campaign.clear();
  out.campaign.push_back(tutorial());
  // Leaves out the last job, the dailies. A successful job yields one level per target, so after
  // the tutorial at index 0, level n lands at index n - 1.
  for (size_t j = 0; j + 1 < jobs.size(); ++j)
    for (auto& level : results[j]) out.campaign.push_back(std::move(level));
  out.daily = std::move(results.back());
  return std::nullopt;
}

}  // namespace levelgen
