#pragma once
// The level in play as plain data: its grid (the squares that show their letter, the answers
// with their found flags), the bonus words found, this visit's counts (answers found,
// brilliance earned), the level pointer and the daily puzzle's progress. The board owns one, reads
// it and shows it; only the operations below change it. Applying an outcome returns the store step
// that records it, as plain writes the board commits in one transaction. No views, no store.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/grid.h"
#include "board/model/word_judge.h"
#include "content/level_records.h"

namespace model {

// One write of a store step.
struct StoreWrite {
  enum class Kind {
    Append,  // `text` appended to the stored text `key`
    Add,     // `amount` added to the stored integer `key`
  };
  Kind kind = Kind::Add;
  std::string key;
  std::string text;
  int32_t amount = 0;
};

// The writes of one logical step, in order.
struct StoreStep {
  std::vector<StoreWrite> writes;
};

// Which level is in play: the catalogue's group (from 0), member (from 1) and level (from 0),
// its shown number (from 1), and whether it is the daily puzzle (which keeps the group, member
// and shown number of the last normal level, for its colour and the way back).
struct LevelPointer {
  int group = 0, member = 1, level = 0, levelShow = 1;
  bool daily = false;
};

// The daily puzzle's progress bar: the butterflies caught and the answers they count against.
struct DailyProgress {
  int butterflies = 0;
  int words = 0;
};

// What a traced word comes to, decided before anything changes: its verdict, which answer,
// the answers it completes (their other letters show already) and what it pays.
struct Outcome {
  Verdict verdict = Verdict::NotAWord;
  std::string word;
  int answer = -1;             // NewAnswer, FoundBefore
  std::vector<int> completes;  // NewAnswer: found with it
  int brilliance = 0;          // NewAnswer: paid with it
  int bonusCoins = 0;          // NewBonus: paid at once (the level's outcome paid the others)
};

// An outcome applied: its store step and what the play holds after it.
struct Applied {
  StoreStep step;
  int unfound = 0;       // answers left
  int lastUnfound = -1;  // the one left when exactly one is
};

class Play {
 public:
  // A fresh visit: these answers (as the level lists them, none found), no bonus words,
  // nothing counted or settled; `daily` for the daily puzzle. The pointer and whether the
  // level is a replay otherwise stay.
  void Start(std::vector<InfoWord> answers, bool daily);
  // The grid's squares, all hidden (the cells are laid out; the answers follow with Start).
  void Lay(int columns, int rows);
  // A square shows its letter, or no longer does (its cell went back to the pool).
  void SetShown(int square, bool shown);
  // The level about to start (its answers follow with Start).
  void Open(const LevelPointer& pointer) { pointer_ = pointer; }
  // The pointer moves to another level of the catalogue; its shown number stays.
  void MoveTo(int group, int member, int level);
  // A replay: a level other than the newest (its end pays nothing).
  void SetReplay(bool replay) { replay_ = replay; }
  // The level's outcome is stored (it was solved); `paysBonusWords` once it has paid the bonus
  // words found so far, so that a later one pays its coin at once.
  void SettleOutcome(bool paysBonusWords);

  const Grid& grid() const { return grid_; }
  const std::vector<InfoWord>& answers() const { return grid_.answers; }
  const std::vector<std::string>& bonusWords() const { return bonusWords_; }
  bool daily() const { return pointer_.daily; }
  const bool& replay() const { return replay_; }
  bool outcomeStored() const { return outcomeStored_; }
  bool paysBonusWords() const { return paysBonusWords_; }
  const LevelPointer& pointer() const { return pointer_; }
  const DailyProgress& dailyProgress() const { return daily_; }
  int minLetters() const;  // the shortest answer's length; 0 without answers
  int answersFound() const { return answersFound_; }  // new answers traced this visit
  int brilliance() const { return brilliance_; }      // earned this visit
  // The answers not found yet; the index of the last of them in `lastUnfound`.
  int Unfound(int* lastUnfound = nullptr) const;
  // The first answer in level order not found yet; -1 when all are.
  int FirstOpen() const;

  // Decides what a traced word comes to on the level in play (the squares shown tell which
  // answers a new one completes; a bonus word found once the outcome paid the others pays its
  // coin at once). Changes nothing.
  Outcome Judge(std::string_view word, const std::function<bool(std::string_view)>& isWord) const;
  // Applies an outcome: a new answer and those it completes are found and its brilliance
  // counted (the step appends the found words to `foundKey` and adds the brilliance); a new
  // bonus word is kept (the step pays its coin when it pays at once); other outcomes change
  // nothing and store nothing.
  Applied Apply(const Outcome& outcome, std::string_view foundKey);
  // What a solved level pays, as its outcome's step records it: a first pass (`firstPass`)
  // pays a coin per bonus word found and, when it ends its member, the member's gift box.
  StoreStep LevelEndPay(bool firstPass, bool memberEnded) const;
  // An answer whose letters all show (revealed by boosters) counts as found; nothing paid.
  void MarkShown(int answer);
  // A found word read back from the store: the first answer with that text is found (a text
  // that is two answers restores its first occurrence). Its index, or -1 when none has it.
  int RestoreFound(std::string_view word);
  // One more butterfly caught; the new count.
  int CatchButterfly() { return ++daily_.butterflies; }
  // The bar read from the store as the grid shows: the stored butterflies, every answer.
  void ReadDailyProgress(int storedButterflies);
  // The bar as the puzzle is settled: the stored butterflies if more are stored (a restored
  // board settles before its bar has read them), every answer.
  void SettleDailyProgress(int storedButterflies);
  void RestoreButterflies(int butterflies) { daily_.butterflies = butterflies; }
  // Bonus words and counts given back as a visit left them (a preview, a restored screen).
  void RestoreBonusWords(std::vector<std::string> words) { bonusWords_ = std::move(words); }
  void RestoreCounts(int answersFound, int brilliance);

 private:
  Grid grid_;
  std::vector<std::string> bonusWords_;
  LevelPointer pointer_;
  DailyProgress daily_;
  int answersFound_ = 0;
  int brilliance_ = 0;
  bool replay_ = false;
  bool outcomeStored_ = false;
  bool paysBonusWords_ = false;
};

}  // namespace model
