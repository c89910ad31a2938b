// The level generator: builds the whole campaign and the daily puzzles from the SCOWL lists and
// our blocklist, checks every level with the shared validator and writes them under --out.
//   levelgen --out assets [--threads N] [--seed S] [--scowl DIR] [--blocklist FILE]
//            [--words FILE]
// The same seed and word lists give the same bytes whatever the thread count.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "content/blocklist.h"
#include "content/game_dictionary.h"
#include "content/level_validator.h"
#include "content/levelgen/campaign.h"
#include "content/levelgen/word_pool.h"
#include "content/levelgen/writer.h"
#include "content/word_source.h"
#include "engine/engine_context.h"
#include "engine/resources.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: levelgen --out DIR [--threads N] [--seed S] [--scowl DIR] "
               "[--blocklist FILE] [--words FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, scowl = CW_SCOWL_DIR, blockPath = CW_DATA_DIR "/blocklist.txt";
  std::string words = CW_GENERATED_ASSETS "/ospd.txt";
  levelgen::GeneratorOptions options;
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--out") && hasValue)
      out = argv[++i];
    else if (!std::strcmp(argv[i], "--scowl") && hasValue)
      scowl = argv[++i];
    else if (!std::strcmp(argv[i], "--blocklist") && hasValue)
      blockPath = argv[++i];
    else if (!std::strcmp(argv[i], "--words") && hasValue)
      words = argv[++i];
    else if (!std::strcmp(argv[i], "--threads") && hasValue)
      options.threads = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && hasValue)
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    else
      return usage();
  }
  if (out.empty() || options.threads < 1) return usage();
  const auto start = std::chrono::steady_clock::now();

  content::Blocklist blocklist;
  if (auto fault = blocklist.load(blockPath)) {
    std::fprintf(stderr, "levelgen: %s\n", fault->c_str());
    return 1;
  }
  std::vector<content::TieredWord> source;
  if (auto fault = content::readScowl(scowl, {"english-words", "american-words"}, 35, source)) {
    std::fprintf(stderr, "levelgen: %s\n", fault->c_str());
    return 1;
  }
  levelgen::WordPool pool(source, blocklist, 35);
  // The bonus list tells which wheels let a player find a bonus word.
  auto bonusText = engine::readFile(words);
  if (!bonusText) {
    std::fprintf(stderr, "levelgen: %s: cannot read the word list\n", words.c_str());
    return 1;
  }
  const levelgen::BonusIndex bonus(*bonusText);
  std::printf("levelgen: %zu answer words, seed %llu, %d threads\n", pool.size(),
              static_cast<unsigned long long>(options.seed), options.threads);

  levelgen::Generated content;
  if (auto fault = levelgen::generate(pool, bonus, options, content)) {
    std::fprintf(stderr, "levelgen: %s\n", fault->c_str());
    return 1;
  }
  const double genSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (auto fault = levelgen::writeContent(content, out)) {
    std::fprintf(stderr, "levelgen: %s\n", fault->c_str());
    return 1;
  }

  // The written files go through the same validator as the shipped content in the tests.
  engine::current().resources.setRoots({std::filesystem::path(words).parent_path()});
  GameDictionary dictionary(std::filesystem::path(words).stem().string());
  content::LevelRules rules{dictionary.lastError().empty() ? &dictionary.words : nullptr,
                            &blocklist};
  if (!rules.words)
    std::fprintf(stderr, "levelgen: warning: %s; answers not checked against it\n",
                 dictionary.lastError().c_str());
  auto report = content::checkCatalogue(out, rules, {});
  for (const auto& fault : report.faults) std::fprintf(stderr, "%s\n", fault.text().c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "levelgen: %d groups, %d members, %d levels, %d daily files, %d distinct answers "
      "(most used %s in %.2f%% of levels); generated in %.2f s, %.2f s in all\n",
      report.groups, report.members, report.levels, report.dailyFiles, report.distinctAnswers,
      report.mostUsedAnswer.c_str(), 100 * report.mostUsedShare, genSeconds, seconds);
  return report.faults.empty() ? 0 : 1;
}
