// Checks a content folder: every level of the catalogue and every daily file, against the word
// list and the blocklist, then measures the difficulty curve and looks for long common words a
// level leaves out although its grid could hold them. Prints each fault as
// "file: level key: reason", the curve, then one summary line; exits 1 when there is any fault,
// 2 on bad usage or missing inputs. Last, the share of answers (with the endless generator's
// pool) that have a definition; each one without counts as a fault.
//   levelcheck [--words FILE] [--blocklist FILE] [--scowl DIR] [--answer-words FILE]
//              [--wordnet DIR] ASSETS_DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/blocklist.h"
#include "content/game_dictionary.h"
#include "content/level_validator.h"
#include "content_review.h"
#include "definition_share.h"
#include "definitions/word_definitions.h"
#include "engine/engine_context.h"
#include "engine/resources.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: levelcheck [--words FILE] [--blocklist FILE] [--scowl DIR]"
               " [--answer-words FILE] [--wordnet DIR] ASSETS_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string words = CW_GENERATED_ASSETS "/ospd.txt", blockPath = CW_DATA_DIR "/blocklist.txt";
  std::string scowl = CW_SCOWL_DIR, root;
  std::string answerWords = CW_GENERATED_ASSETS "/answer_words.txt";
  std::string wordnet = definitions::WordDefinitions::kDefaultFolder;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--words") && i + 1 < argc)
      words = argv[++i];
    else if (!std::strcmp(argv[i], "--blocklist") && i + 1 < argc)
      blockPath = argv[++i];
    else if (!std::strcmp(argv[i], "--scowl") && i + 1 < argc)
      scowl = argv[++i];
    else if (!std::strcmp(argv[i], "--answer-words") && i + 1 < argc)
      answerWords = argv[++i];
    else if (!std::strcmp(argv[i], "--wordnet") && i + 1 < argc)
      wordnet = argv[++i];
    else if (argv[i][0] != '-' && root.empty())
      root = argv[i];
    else
      return usage();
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
  engine::current().resources.setRoots({wordFile.parent_path()});
  GameDictionary dictionary(wordFile.stem().string());
  if (!dictionary.lastError().empty()) {
    std::fprintf(stderr, "levelcheck: word list %s: %s\n", words.c_str(),
                 dictionary.lastError().c_str());
    return 2;
  }
  review::WordIndex common;
  if (auto fault = review::WordIndex::common(scowl, blocklist, common)) {
    std::fprintf(stderr, "levelcheck: %s (is the scowl package installed?)\n", fault->c_str());
    return 2;
  }
  const auto report = content::checkCatalogue(root, {&dictionary.words, &blocklist}, {});
  size_t faults = report.faults.size();
  for (const auto& fault : report.faults) std::printf("%s\n", fault.text().c_str());

  review::Catalogue catalogue;
  if (auto fault = review::loadCatalogue(root, catalogue)) {
    if (report.faults.empty()) std::printf("%s\n", fault->c_str());
    ++faults;
  } else {
    auto leftOut = [&](const std::string& where, const Level& level) {
      const auto missing = review::leftOutLongWords(level, common);
      if (missing.empty()) return;
      std::string list;
      for (const auto& w : missing) list += (list.empty() ? "" : ", ") + w;
      std::printf("%s: leaves out %s, which the grid could hold\n", where.c_str(), list.c_str());
      ++faults;
    };
    for (size_t i = 0; i < catalogue.campaign.size(); ++i)
      leftOut("level " + std::to_string(i + 1), catalogue.campaign[i]);
    for (const auto& [name, level] : catalogue.daily) leftOut(name, level);
    const auto curve =
        review::measureCurve(catalogue.campaign, catalogue.memberSizes,
                             review::WordIndex::fromLines(dictionary.dictText()), {});
    for (const auto& line : curve.lines()) std::printf("levelcheck: %s\n", line.c_str());
    for (const auto& miss : curve.faults) std::printf("curve: %s\n", miss.c_str());
    faults += curve.faults.size();
    definitions::WordDefinitions glossary(wordnet);
    faults += review::printDefinitionShare(catalogue, answerWords, glossary);
  }
  std::printf(
      "levelcheck: %d groups, %d members, %d levels, %d daily files, %d distinct answers"
      " (most used %s in %.2f%% of levels): %zu faults\n",
      report.groups, report.members, report.levels, report.dailyFiles, report.distinctAnswers,
      report.mostUsedAnswer.c_str(), 100 * report.mostUsedShare, faults);
  return faults == 0 ? 0 : 1;
}
