#pragma once
// Judging a traced word, as plain decisions over the level's answers: the gate of the first
// level's and the daily puzzle's tutorials, then which of the outcomes a word is. No views, no
// store: the board shows and records what these return.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_records.h"

namespace model {

// What becomes of a traced word before it is judged.
enum class Gate {
  Ignore,    // a single letter: the trace fades quietly
  Judge,     // judged as any word
  Tutorial,  // the word the tutorial step asks for: its step is done, then it is judged
  Refuse,    // anything else while a tutorial step waits: shaken off, nothing judged
};

struct GateRules {
  int tutorialStep = 2;           // "Tut1": 0 asks for "NEW", 1 for "WE", 2 and up done
  bool daily = false;             // the daily puzzle has its own first-game tutorial
  bool dailyTutorialDone = true;  // "TutDailyPuzzleGame1" set
  std::string_view firstAnswer;   // the daily tutorial asks for the first answer
};

Gate GateTracedWord(std::string_view word, const GateRules& rules);

enum class Verdict {
  NoAnswers,    // a level without answers: nothing to find
  NewAnswer,    // an answer not found yet
  FoundBefore,  // an answer found before
  NewBonus,     // a real word that is no answer, counted as a bonus word
  BonusAgain,   // a bonus word found before
  TooShort,     // a real word shorter than every answer
  NotAWord,     // anything else (a real word below level 9 too)
};

struct Judgement {
  Verdict verdict = Verdict::NotAWord;
  int answer = -1;  // the answer's index for NewAnswer and FoundBefore
};

struct WordRules {
  int minLetters = 0;  // the shortest answer's length
  int levelShow = 1;
  bool daily = false;
};

// From shown level 9 on, and in the daily puzzle, a real word that is no answer is a bonus word.
bool BonusWordsCount(int levelShow, bool daily);

// `isWord` says whether the word list holds the word.
Judgement JudgeWord(std::string_view word, const std::vector<InfoWord>& answers,
                    const std::vector<std::string>& bonusWords, const WordRules& rules,
                    const std::function<bool(std::string_view)>& isWord);

}  // namespace model
