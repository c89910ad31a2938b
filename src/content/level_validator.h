#pragma once
// The level validator shared by the generator, the levelcheck tool and the tests. It checks
// what the board relies on: answers formable from the wheel and real words, a grid where
// every run of letters is exactly one answer, and a catalogue whose files agree with it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/level_records.h"

namespace content {

class WordSet;
class Blocklist;

struct LevelRules {
  const WordSet* words = nullptr;        // when set, every answer must be in it
  const Blocklist* blocklist = nullptr;  // when set, no answer may be on it
  // The shape of a good crossword: every run of letters is one answer and the grid is one
  // piece. A level without it can still be finished, so the game leaves it to levelcheck.
  bool wholeGrid = true;
};

// The wheel's layouts place 3 to 16 buttons (one rising tone for each letter traced), and a
// button shows one letter from A to Z.
inline constexpr size_t kMinWheelLetters = 3;
inline constexpr size_t kMaxWheelLetters = 16;

// Every fault of one level as a reason; empty when the level is sound. The game, levelcheck and
// the endless generator check with these rules (the game without the word list, the blocklist
// and the grid's shape).
std::vector<std::string> checkLevel(const Level& level, const LevelRules& rules);

// The first level of the catalogue is where the first tutorial guides a new player through
// "NEW" and then "WE": the reason when it does not hold both answers, else nullopt.
std::optional<std::string> firstTutorialFault(const Level& firstLevel);

// What the game checks on every level it loads (levelcheck's rules save the word list, the
// blocklist and the grid's shape): the first fault of a member's levels (the level counted
// from 1), or nullopt when each can be played to the end. A file without levels is one.
std::optional<std::string> firstLevelFault(const std::vector<Level>& levels);

struct CatalogueRules {
  int groups = 78;
  std::vector<int> memberEnds = {20, 48};  // global level numbers that must end a member
  bool dailies = true;                     // expect a file for every calendar day
  int dailyMinAnswers = 5;
  int wheelRepeatWindow = 200;   // a wheel's letters may not return sooner
  double maxAnswerShare = 0.02;  // of campaign levels holding one answer word
};

struct Fault {
  std::string file;  // resource name
  std::string key;   // level key, or empty for a fault of the file or catalogue
  std::string reason;
  std::string text() const { return file + ": " + (key.empty() ? "" : key + ": ") + reason; }
};

struct CatalogueReport {
  int groups = 0, members = 0, levels = 0, dailyFiles = 0, distinctAnswers = 0;
  std::string mostUsedAnswer;
  double mostUsedShare = 0;
  std::vector<Fault> faults;
};

// Checks the catalogue, every member file and the daily files under `root`.
CatalogueReport checkCatalogue(const std::filesystem::path& root, const LevelRules& levelRules,
                               const CatalogueRules& rules);

// Days of a month in a leap year (the daily files cover 29 February).
int daysInMonth(int month);

}  // namespace content
