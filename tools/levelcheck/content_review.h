#pragma once
// What a player of the catalogue meets, measured: the difficulty curve (the first level of each
// wheel size, the median answer count per band of levels, how many levels let a bonus word be
// found) held against its bounds, and every level that leaves out a long common word its grid
// could hold. levelcheck prints it; the shipped-content test holds the catalogue to it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/level_records.h"

namespace content {
class Blocklist;
}

namespace review {

struct AnswerBand {
  int first = 0, last = 0;  // level numbers, inclusive; last 0 = to the end
  int minMedian = 0;
};

struct CurveBounds {
  std::map<int, int> firstBy = {{4, 12}, {5, 45}, {6, 160}, {7, 700}};  // wheel size -> level
  std::vector<AnswerBand> bands = {{1, 50, 3}, {51, 500, 5}, {501, 0, 7}};
  int bonusFrom = 9;  // the board takes bonus words from this level on
  double minBonusShare = 0.8;
};

struct BandMedian {
  AnswerBand band;
  double median = 0;
};

struct Curve {
  std::map<int, int> firstOfSize;  // wheel size -> first level
  std::vector<BandMedian> medians;
  int bonusFrom = 0;
  double bonusShare = 0;                   // of levels from bonusFrom on
  int members = 0, lighterOpenings = 0;    // members whose first level is lighter than their last
  std::vector<std::string> faults;         // bounds the curve misses, by how much
  std::vector<std::string> lines() const;  // the curve as a reader wants it
};

// The words a level's wheel can make, by sorted letters.
class WordIndex {
 public:
  void add(const std::string& word);  // upper case
  // Words of 3+ letters the letters make, in no particular order.
  std::vector<std::string> formable(const std::string& letters) const;

  // Every line of 3+ characters of a word list, as the board's bonus-word check sees it.
  static WordIndex fromLines(std::string_view text);
  // The long-word rule's vocabulary: the answer lists' most common sizes (SCOWL up to 20),
  // 3-7 letters, minus the blocklist, upper case, as the generator reads them.
  static std::optional<std::string> common(const std::string& scowlDir,
                                           const content::Blocklist& blocklist, WordIndex& out);

 private:
  std::unordered_map<std::string, std::vector<std::string>> byKey_;
};

// Campaign levels in order (level 1 first), cut into members of the given sizes.
Curve measureCurve(const std::vector<Level>& campaign, const std::vector<int>& memberSizes,
                   const WordIndex& bonusWords, const CurveBounds& bounds);

// The common words (of `common`) as long as the wheel or one letter shorter, not answers of the
// level, that could be added to its grid as it stands (inside its columns and rows) and leave a
// valid level.
std::vector<std::string> leftOutLongWords(const Level& level, const WordIndex& common);

// Loads the campaign levels (catalogue order) and the daily puzzles under `root`.
struct Catalogue {
  std::vector<Level> campaign;
  std::vector<int> memberSizes;
  std::vector<std::pair<std::string, Level>> daily;  // resource name, level
};
std::optional<std::string> loadCatalogue(const std::filesystem::path& root, Catalogue& out);

}  // namespace review
