// The catalogue-wide half of the validator: the files agree with the catalogue, member ends
// fall where the rewards expect them, wheels and answers are spread, and the daily files exist.
#include <simdjson.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "content/level_json.h"
#include "content/level_map_manager.h"
#include "content/level_validator.h"
#include "engine/resources.h"

namespace content {
namespace {

// The same letters in a different order give the same string, so two wheels compare equal whatever
// order their level files list them in.
std::string sortedLetters(std::string letters) {
  std::sort(letters.begin(), letters.end());
  return letters;
}

// Holds the running state of one check. The campaign pass fills the counters, wheel sets and
// answer counts; the answer and daily passes then read them, so the campaign pass must come first.
struct Checker {
  Checker(const LevelRules& level, const CatalogueRules& catalogue)
      : levelRules(level), rules(catalogue) {}
  engine::Resources resources;
  simdjson::dom::parser parser;
  // Both rule sets are held by reference, so the caller's objects must outlive the checker.
  const LevelRules& levelRules;
  const CatalogueRules& rules;
  CatalogueReport report;
  std::unordered_map<std::string, int> lastWheelUse;  // sorted letters -> global number
  std::unordered_set<std::string> campaignWheels;
  std::map<std::string, int> answerLevels;  // word -> campaign levels holding it
  // Counts campaign levels across files, from 1 once the first is read. A file that cannot be read
  // adds nothing to it.
  int globalNumber = 0;

  void fault(std::string file, std::string key, std::string reason) {
    report.faults.push_back({std::move(file), std::move(key), std::move(reason)});
  }

  // Reads one level file and checks its levels; returns the record count, or -1.
  int checkFile(const std::string& name, bool campaign) {
    std::vector<Level> levels;
    std::vector<std::string> keys;
    if (auto error = readLevelFile(resources, name, parser, levels, &keys)) {
      // The message is cut by the length of the name plus two characters, the size of a "name: "
      // prefix, because the fault carries the file in its own field. A message shorter than that
      // would make substr throw.
      report.faults.push_back({name, "", error->substr(name.size() + 2)});
      return -1;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
      const Level& level = levels[i];
      // keys runs parallel to levels, so keys[i] is where level i sits in the file.
      for (auto& reason : checkLevel(level, levelRules)) fault(name, keys[i], reason);
      if (!campaign) continue;
      ++globalNumber;
      if (globalNumber == 1)
        if (auto reason = firstTutorialFault(level)) fault(name, keys[i], *reason);
      std::string wheel = sortedLetters(level.b);
      campaignWheels.insert(wheel);
      // try_emplace leaves an existing entry alone, so on a repeat the iterator still gives the
      // earlier level's number.
      auto [it, first] = lastWheelUse.try_emplace(wheel, globalNumber);
      if (!first) {
        // With a window of 50, a wheel seen at level 10 is a fault at 59 (gap 49) and passes at 60
        // (gap 50).
        if (globalNumber - it->second < rules.wheelRepeatWindow)
          fault(name, keys[i],
                "wheel letters " + wheel + " repeat level " + std::to_string(it->second) +
                    " within " + std::to_string(rules.wheelRepeatWindow) + " levels");
        // Moved forward even after a fault, so the next repeat is measured from the nearest use.
        it->second = globalNumber;
      }
      // A set, so a word that appears twice in one level still counts as one level. Entries that
      // do not parse are left out.
      std::set<std::string> words;
      for (const auto& entry : level.e)
        if (auto info = InfoWord::Parse(entry)) words.insert(info->word);
      for (const auto& w : words) ++answerLevels[w];
    }
    return static_cast<int>(levels.size());
  }

  void checkCampaign() {
    std::vector<GroupLevel> groups;
    if (auto error = readCatalogue(resources, "level_map", parser, groups)) {
      fault("level_map", "", error->substr(std::string("level_map: ").size()));
      return;
    }
    ThumbnailData thumbnails;
    // Without this resource the pictures are checked for their ending alone.
    bool haveThumbnails = resources.exists("bg_thumbnail");
    if (haveThumbnails) {
      if (auto error = readThumbnails(resources, "bg_thumbnail", parser, thumbnails))
        fault("bg_thumbnail", "", error->substr(std::string("bg_thumbnail: ").size()));
    }
    report.groups = static_cast<int>(groups.size());
    if (report.groups != rules.groups)
      fault("level_map", "",
            "has " + std::to_string(groups.size()) + " groups, expected " +
                std::to_string(rules.groups));
    std::set<std::string> names;
    std::set<int> memberEnds;
    for (size_t g = 0; g < groups.size(); ++g) {
      const GroupLevel& group = groups[g];
      const std::string where = "group " + std::to_string(g);
      if (!themeIndex(group.c)) fault("level_map", where, "unknown theme key \"" + group.c + "\"");
      // The empty test comes first, so an empty name is never inserted; insert reports a duplicate
      // through its second value.
      if (group.a.empty() || !names.insert(group.a).second)
        fault("level_map", where, "display name \"" + group.a + "\" is empty or not unique");
      if (group.lstMember.empty()) fault("level_map", where, "has no members");
      for (size_t k = 0; k < group.lstMember.size(); ++k) {
        const LevelMember& member = group.lstMember[k];
        // Groups are numbered from 0 in resource names, but members from 1.
        const std::string name = levelResourceName(static_cast<int>(g), static_cast<int>(k + 1));
        ++report.members;
        const std::string& picture = member.d;
        // The size test must come first: on a shorter name, size() - 4 would wrap around. It also
        // refuses a bare ".jpg".
        if (picture.size() <= 4 || picture.substr(picture.size() - 4) != ".jpg")
          fault("level_map", where,
                "member " + std::to_string(k + 1) + " picture \"" + picture +
                    "\" does not end in .jpg");
        else if (haveThumbnails && !thumbnails.Data.count(picture.substr(0, picture.size() - 4)))
          fault("level_map", where,
                "member " + std::to_string(k + 1) + " picture \"" + picture +
                    "\" is not in bg_thumbnail");
        int count = checkFile(name, true);
        if (count < 0) continue;
        report.levels += count;
        if (count != member.lc)
          fault(
              name, "",
              "holds " + std::to_string(count) + " levels but lc is " + std::to_string(member.lc));
        if (count == 0) fault(name, "", "holds no levels");
        // After the file is read, globalNumber is its last level: members of 20 and 30 levels give
        // the ends 20 and 50.
        memberEnds.insert(globalNumber);
      }
      // A level file beyond the catalogue's members would make the board offer a member
      // the screens do not know.
      std::string extra =
          levelResourceName(static_cast<int>(g), static_cast<int>(group.lstMember.size() + 1));
      if (resources.exists(extra)) fault(extra, "", "exists but the catalogue has no such member");
    }
    // Ends past the last level read are skipped, so a catalogue of 90 levels is not faulted for an
    // expected end at 100.
    for (int end : rules.memberEnds)
      if (report.levels >= end && !memberEnds.count(end))
        fault("level_map", "", "level " + std::to_string(end) + " does not end a member");
  }

  void checkAnswerSpread() {
    report.distinctAnswers = static_cast<int>(answerLevels.size());
    // Avoids dividing by zero below when no campaign level was read.
    if (report.levels == 0) return;
    for (const auto& [word, count] : answerLevels) {
      double share = static_cast<double>(count) / report.levels;
      // The strict comparison over a sorted map means that, on a tie, the alphabetically first
      // word is reported.
      if (share > report.mostUsedShare) {
        report.mostUsedShare = share;
        report.mostUsedAnswer = word;
      }
      if (share > rules.maxAnswerShare)
        fault("level_map", "", "answer " + word + " is in " + std::to_string(count) + " levels");
    }
  }

  // Daily levels stay out of the global numbering, the repeat window and the answer counts. Their
  // wheels are compared with the whole campaign, however far apart.
  void checkDailies() {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= daysInMonth(month); ++day) {
        const std::string name = dailyResourceName(month, day);
        std::vector<Level> levels;
        std::vector<std::string> keys;
        if (auto error = readLevelFile(resources, name, parser, levels, &keys)) {
          fault(name, "", error->substr(name.size() + 2));
          continue;
        }
        ++report.dailyFiles;
        if (levels.empty()) fault(name, "", "holds no levels");
        for (size_t i = 0; i < levels.size(); ++i) {
          for (auto& reason : checkLevel(levels[i], levelRules)) fault(name, keys[i], reason);
          // Counts the raw entries, including repeated ones or ones that would not parse.
          if (static_cast<int>(levels[i].e.size()) < rules.dailyMinAnswers)
            fault(name, keys[i],
                  "has fewer than " + std::to_string(rules.dailyMinAnswers) + " answers");
          if (campaignWheels.count(sortedLetters(levels[i].b)))
            fault(name, keys[i], "wheel " + levels[i].b + " is also a campaign wheel");
        }
      }
    }
  }
};

}  // namespace

// The roots must be set before the first read. If the catalogue itself cannot be read, the later
// passes still run: the spread check stops at zero levels, and the dailies have no campaign wheels
// to clash with.
CatalogueReport checkCatalogue(const std::filesystem::path& root, const LevelRules& levelRules,
                               const CatalogueRules& rules) {
  Checker checker(levelRules, rules);
  checker.resources.setRoots({root});
  checker.checkCampaign();
  checker.checkAnswerSpread();
  if (rules.dailies) checker.checkDailies();
  // The report is a member of a local, not a local itself, so without std::move it would be
  // copied.
  return std::move(checker.report);
}

}  // namespace content
