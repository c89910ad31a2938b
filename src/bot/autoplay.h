#pragma once
// A player bot for soak runs and screenshots: it plays a number of levels through the real
// screens and the real input path only: it accepts the privacy notice on a first start, taps
// Play on the main screen, traces every answer (a press on the first letter's button, moves
// over the next ones, a release) plus, on the way, a wrong word, a word already found and,
// from level 9 on, a bonus word when the wheel makes one, then taps Next on the level complete
// screen, or Collect at a member's end and waits through the member change. Once a day, when
// the daily puzzle is offered, it goes back to the main screen, taps the daily button, solves
// the day's puzzle, watches its result and taps Next. It waits for the
// screens and the board's flags as a person waits for the animations and never touches game
// state. Once a run, past the first level, it taps a found answer and reads its definition.
//
// When it is done it prints one line to stdout,
//   autoplay: <N> levels, LevelShow <n>, <s> s game time, boosters hint <h> bullseye <b> rocket
//   <r>, daily <d>, ads interstitial <i> rewarded <v>, tutorials <t>, gifts free <f> daily <g>
// (N levels completed, the stored "LevelShow" after them, the game time taken, the boosters
// used, the daily puzzles finished, the full-screen ads it closed by kind, the tutorials it
// completed (autoplay_tutorials.h), the free and daily gifts it claimed (autoplay_gifts.h)) and
// asks the app to
// quit with exit code 0. It closes every ad as a player would: a rewarded one once it has run
// out, each by its close button once that shows. A level that cannot be completed within the
// time-out prints "autoplay: level <n> could not be completed within <t> s of game time
// (<f> of <a> answers found)" to stderr instead and quits with exit code 1.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bot/autoplay_boosters.h"
#include "bot/autoplay_gifts.h"
#include "engine/behaviour.h"
#include "engine/math.h"

class MapManager;
namespace engine {
class View;
}

class Autoplay : public engine::Behaviour {
 public:
  struct Options {
    int levels = 1;
    float levelTimeout = 120.0f;  // game seconds per level
    int framesPerLetter = 1;      // pointer moves (one per frame) from one letter to the next
    // When set, a trace is held under way across this game time (for a screenshot).
    std::optional<double> holdTraceAt;
    bool quitWhenDone = true;
    // Where the bot ends, for a picture: on the last level's complete screen (it does not
    // press Next), or back on the main screen with the level list or the settings open, or
    // with the daily button pressed (the calendar once today's puzzle is done), or watching a
    // rewarded video there to its end (its countdown not skipped), or with the offer wall open
    // there and its first offer taken (closed again when the run quits), or with one of the
    // reward popups open there (autoplay_gifts.h).
    enum class Show {
      None,
      Complete,
      Levels,
      Settings,
      Daily,
      Rewarded,
      OfferWall,
      FreeGift,
      WatchVideo,
      DailyGift,
      Rate,
      NoVideo
    };
    Show show = Show::None;
    // Soak runs (autoplay_soak.cpp): now and then a level is left half solved and resumed, and
    // a finished one replayed from the level list; the closing line ends with ", soak resumes
    // <m> replays <r>".
    bool soak = false;
  };

  explicit Autoplay(Options options);

  void start() override;

  bool finished() const { return finished_; }
  int exitCode() const { return exitCode_; }
  int levelsCompleted() const { return completed_; }
  int dailiesCompleted() const { return dailies_; }
  const std::string& resultLine() const { return resultLine_; }

  // Words the bot would trace on a wheel; exposed for tests.
  // A formable non-word of two letters or more that is no answer, or "" when there is none.
  static std::string FindWrongWord(const std::string& letters,
                                   const std::vector<std::string>& answers);
  // A formable dictionary word of at least minLength letters that is neither an answer nor
  // in `found`, or "".
  static std::string FindBonusWord(const std::string& letters,
                                   const std::vector<std::string>& answers,
                                   const std::vector<std::string>& found, int minLength);

 private:
  engine::Routine Play();
  engine::Routine WatchAds();
  engine::Routine StartUp();
  engine::Routine OpenLevel();
  // Waits until a level other than the last one played is up and playable, and notes it.
  engine::Routine WaitForNewLevel();
  engine::Routine LeaveComplete();
  engine::Routine ShowScreen();
  engine::Routine Tap(engine::View* target);
  engine::Routine ShowOfferWall();
  engine::Routine TapUntil(std::function<engine::View*()> target, std::function<bool()> done);
  engine::Routine PlayLevel();
  engine::Routine PlayDaily();
  engine::Routine BackToMain();
  // The soak's moves (autoplay_soak.cpp).
  static constexpr int kResumeEvery = 7, kReplayEvery = 10;  // in levels completed
  bool resumeDue() const;
  bool replayDue() const;
  engine::Routine BackAndResume();
  engine::Routine ReplayFromList();
  std::string SoakText() const;
  bool dailyDue() const;
  engine::Routine Trace(std::string word);
  bool readyForTrace() const;
  bool timedOut() const;
  std::string nextAnswer() const;
  void finish(int code, const std::string& line);

  Options options_;
  double startTime_ = 0;
  double deadline_ = 0;
  int completed_ = 0;
  int dailies_ = 0;
  int lastDailyDate_ = 0;  // the date number of the last daily puzzle the bot played
  int lastGeneration_ = -1;
  autoplay::BoosterCounts boosters_;           // boosters the bot used (autoplay_boosters.h)
  autoplay::GiftCounts gifts_;                 // gifts the bot claimed (autoplay_gifts.h)
  bool definitionRead_ = false;                // a found answer's card was opened this run
  int adsInterstitial_ = 0, adsRewarded_ = 0;  // full-screen ads closed, by kind
  int resumes_ = 0, replays_ = 0;              // the soak's moves done
  bool failed_ = false;
  bool finished_ = false;
  int exitCode_ = 0;
  std::string resultLine_;
};
