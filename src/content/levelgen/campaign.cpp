#include "content/levelgen/campaign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "content/levelgen/curve.h"
#include "content/levelgen/level_builder.h"
#include "content/levelgen/parallel.h"
#include "content/levelgen/rng.h"
#include "content/levelgen/wheel_plan.h"

namespace levelgen {

std::vector<std::vector<int>> planMembers(uint64_t seed) {
  Rng rng(deriveSeed(seed, 1000));
  std::vector<std::vector<int>> groups = {{20, 28}};
  int total = 48;
  for (int g = 1; g < 78; ++g) {
    std::vector<int> sizes;
    for (int k = 0; k < 4; ++k) sizes.push_back(rng.between(15, 30));
    for (int s : sizes) total += s;
    groups.push_back(sizes);
  }
  // Nudge members one level at a time, round robin, until the campaign has its exact length.
  for (size_t i = 0; total != kCampaignLevels; ++i) {
    auto& sizes = groups[1 + (i / 4) % 77];
    int& s = sizes[i % 4];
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

GeneratedLevel tutorial() { return {"NEW", 3, 2, {"0,0,H,NEW", "2,0,V,WE"}, 10, {}}; }

constexpr uint64_t kDailySeedPart = 1u << 20;
constexpr int kRepairRounds = 12;

// A job is a run of levels: one member of the campaign, or one month of daily puzzles.
struct Job {
  size_t first = 0, count = 0;  // into the task list
};

std::vector<Job> jobsOf(const std::vector<std::vector<int>>& members) {
  std::vector<Job> jobs;
  size_t at = 0;
  for (const auto& group : members)
    for (int size : group) {
      // Task 0 is level 2: the tutorial has no task.
      const size_t count = static_cast<size_t>(size) - (at == 0 ? 1 : 0);
      jobs.push_back({at, count});
      at += count;
    }
  return jobs;
}

// Words many planned wheels could take are held back a little, in proportion to how far their
// demand exceeds what one word may take, so the answers spread out before the cap has to act.
std::vector<double> demandPenalty(const WordPool& pool, const std::vector<LevelTask>& tasks,
                                  int cap, int threads) {
  std::vector<std::vector<int>> candidates(tasks.size());
  parallelFor(tasks.size(), threads, [&](size_t i) {
    candidates[i] = pool.subWords(tasks[i].plan.key, tasks[i].plan.shape.tierCap);
  });
  std::vector<int> demand(pool.size(), 0);
  for (const auto& list : candidates)
    for (int w : list) ++demand[size_t(w)];
  std::vector<double> penalty(pool.size(), 0.0);
  for (size_t w = 0; w < pool.size(); ++w)
    if (demand[w] > cap) penalty[w] = 2.0 * std::log2(static_cast<double>(demand[w]) / cap);
  return penalty;
}

void runTasks(const WordPool& pool, const std::vector<LevelTask>& tasks,
              const std::vector<Job>& jobs, const std::vector<double>& penalty,
              const std::vector<char>& layAgain, int threads, std::vector<GeneratedLevel>& out) {
  parallelFor(jobs.size(), threads, [&](size_t j) {
    for (size_t i = jobs[j].first; i < jobs[j].first + jobs[j].count; ++i)
      if (layAgain[i]) out[i] = makeLevel(pool, tasks[i], penalty);
  });
}

// Keeps every answer word within `cap` campaign levels: for each word over it, the levels
// where it matters least give it up and are laid out again, with every word at its cap held
// back too. A word matters least where it is not one of the level's longest words, and in late
// levels, whose big wheels have the most words to spare (the early levels stay as they are).
// Sequential decisions, parallel layouts.
std::optional<std::string> spreadAnswers(const WordPool& pool, std::vector<LevelTask>& tasks,
                                         size_t campaignTasks, const std::vector<Job>& jobs,
                                         const std::vector<double>& penalty, int cap, int threads,
                                         std::vector<GeneratedLevel>& levels, bool verbose) {
  for (int round = 1;; ++round) {
    std::vector<int> uses(pool.size(), 0);
    std::vector<std::vector<size_t>> holders(pool.size());
    for (size_t i = 0; i < campaignTasks; ++i)
      for (int w : levels[i].answers) {
        ++uses[size_t(w)];
        holders[size_t(w)].push_back(i);
      }
    std::vector<char> layAgain(campaignTasks, 0);
    int over = 0;
    for (size_t w = 0; w < pool.size(); ++w) {
      if (uses[w] <= cap) continue;
      ++over;
      auto& list = holders[w];
      const int len = static_cast<int>(pool.at(static_cast<int>(w)).word.size());
      auto keyOf = [&](size_t i) {
        const bool matters = len >= std::max(3, tasks[i].plan.shape.letters - 1);
        return std::make_pair(matters, campaignTasks - i);
      };
      std::sort(list.begin(), list.end(), [&](size_t a, size_t b) { return keyOf(a) < keyOf(b); });
      for (size_t k = 0; k < static_cast<size_t>(uses[w] - cap); ++k) {
        auto& banned = tasks[list[k]].banned;
        banned.insert(std::lower_bound(banned.begin(), banned.end(), int(w)), int(w));
        layAgain[list[k]] = 1;
      }
    }
    if (verbose && over)
      std::printf("levelgen: round %d: %d answer words over %d levels\n", round, over, cap);
    if (!over) return std::nullopt;
    if (round > kRepairRounds)
      return std::to_string(over) + " answer words stay in more than " + std::to_string(cap) +
             " levels";
    // A level laid out again may not take a word already at its cap.
    for (size_t i = 0; i < campaignTasks; ++i) {
      if (!layAgain[i]) continue;
      std::set<int> own(levels[i].answers.begin(), levels[i].answers.end());
      auto& banned = tasks[i].banned;
      for (int w : pool.subWords(tasks[i].plan.key, tasks[i].plan.shape.tierCap))
        if (uses[size_t(w)] - static_cast<int>(own.count(w)) >= cap &&
            !std::binary_search(banned.begin(), banned.end(), w))
          banned.insert(std::lower_bound(banned.begin(), banned.end(), w), w);
      tasks[i].seed = deriveSeed(tasks[i].seed, static_cast<uint64_t>(round));
    }
    runTasks(pool, tasks, jobs, penalty, layAgain, threads, levels);
  }
}

}  // namespace

std::optional<std::string> generate(const WordPool& pool, const BonusIndex& bonus,
                                    const GeneratorOptions& options, Generated& out) {
  out.memberSizes = planMembers(options.seed);
  std::vector<Shape> dailyShapes;
  for (int d = 0; d < kDailyLevels; ++d) dailyShapes.push_back(dailyShape(d));
  WheelPlan plan;
  if (auto fault = planWheels(pool, bonus, campaignShapes(out.memberSizes), dailyShapes,
                              options.seed, options.repeatWindow, options.threads, plan))
    return fault;
  if (options.verbose)
    std::printf(
        "levelgen: wheels planned; %d levels with fewer candidates than wanted, %d without a "
        "bonus-only word, %d with a rarer wheel, %d heavier than wanted\n",
        plan.fewerCandidates, plan.noBonusOnly, plan.rarerWheel, plan.heavier);

  std::vector<LevelTask> tasks;
  for (size_t i = 0; i < plan.campaign.size(); ++i) {
    const int global = static_cast<int>(i) + 2;
    tasks.push_back({plan.campaign[i], global, deriveSeed(options.seed, uint64_t(global)), {}});
  }
  const int cap = static_cast<int>(options.maxAnswerShare * kCampaignLevels);
  const std::vector<double> penalty = demandPenalty(pool, tasks, cap, options.threads);
  std::vector<Job> jobs = jobsOf(out.memberSizes);
  const size_t campaignTasks = tasks.size();
  for (size_t d = 0; d < plan.daily.size(); ++d)
    tasks.push_back({plan.daily[d], 0, deriveSeed(options.seed, kDailySeedPart + d), {}});
  for (size_t at = campaignTasks; at < tasks.size(); at += 31)
    jobs.push_back({at, std::min<size_t>(31, tasks.size() - at)});

  // Longest jobs first, so the threads finish together.
  std::vector<size_t> weight(jobs.size());
  for (size_t j = 0; j < jobs.size(); ++j)
    for (size_t i = jobs[j].first; i < jobs[j].first + jobs[j].count; ++i)
      weight[j] += size_t(1) << tasks[i].plan.shape.letters;
  std::vector<size_t> order(jobs.size());
  for (size_t j = 0; j < order.size(); ++j) order[j] = j;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return weight[a] > weight[b]; });
  std::vector<Job> sorted;
  for (size_t j : order) sorted.push_back(jobs[j]);

  std::vector<GeneratedLevel> levels(tasks.size());
  runTasks(pool, tasks, sorted, penalty, std::vector<char>(tasks.size(), 1), options.threads,
           levels);
  std::vector<Job> campaignJobs;
  for (const Job& job : sorted)
    if (job.first < campaignTasks) campaignJobs.push_back(job);
  if (auto fault = spreadAnswers(pool, tasks, campaignTasks, campaignJobs, penalty, cap,
                                 options.threads, levels, options.verbose))
    return fault;

  out.campaign.clear();
  out.campaign.push_back(tutorial());
  out.campaign.insert(out.campaign.end(), levels.begin(),
                      levels.begin() + static_cast<std::ptrdiff_t>(campaignTasks));
  out.daily.assign(levels.begin() + static_cast<std::ptrdiff_t>(campaignTasks), levels.end());
  return std::nullopt;
}

}  // namespace levelgen
