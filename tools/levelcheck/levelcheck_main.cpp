// Checks a content folder: every level of the catalogue and every daily file, against the word
// list and the blocklist. Prints each fault as "file: level key: reason", then one summary
// line; exits 1 when there is any fault, 2 on bad usage or missing inputs.
//   levelcheck [--words FILE] [--blocklist FILE] ASSETS_DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/blocklist.h"
#include "content/game_dictionary.h"
#include "content/level_validator.h"
#include "engine/resources.h"

int main(int argc, char** argv) {
  std::string words = CW_GENERATED_ASSETS "/ospd.txt", blockPath = CW_DATA_DIR "/blocklist.txt";
  std::string root;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--words") && i + 1 < argc)
      words = argv[++i];
    else if (!std::strcmp(argv[i], "--blocklist") && i + 1 < argc)
      blockPath = argv[++i];
    else if (argv[i][0] != '-' && root.empty())
      root = argv[i];
    else {
      std::fprintf(stderr, "usage: levelcheck [--words FILE] [--blocklist FILE] ASSETS_DIR\n");
      return 2;
    }
  }
  if (root.empty() || !std::filesystem::is_directory(root)) {
    std::fprintf(stderr, "levelcheck: %s is not a folder (usage: levelcheck ASSETS_DIR)\n",
                 root.c_str());
    return 2;
  }
  content::Blocklist blocklist;
  if (auto fault = blocklist.load(blockPath)) {
    std::fprintf(stderr, "levelcheck: %s\n", fault->c_str());
    return 2;
  }
  const std::filesystem::path wordFile(words);
  engine::Resources::instance().setRoots({wordFile.parent_path()});
  WordGameDict dictionary(wordFile.stem().string());
  if (!dictionary.lastError().empty()) {
    std::fprintf(stderr, "levelcheck: word list %s: %s\n", words.c_str(),
                 dictionary.lastError().c_str());
    return 2;
  }
  const auto report = content::checkCatalogue(root, {&dictionary.words, &blocklist}, {});
  for (const auto& fault : report.faults) std::printf("%s\n", fault.text().c_str());
  std::printf(
      "levelcheck: %d groups, %d members, %d levels, %d daily files, %d distinct answers"
      " (most used %s in %.2f%% of levels): %zu faults\n",
      report.groups, report.members, report.levels, report.dailyFiles, report.distinctAnswers,
      report.mostUsedAnswer.c_str(), 100 * report.mostUsedShare, report.faults.size());
  return report.faults.empty() ? 0 : 1;
}
