#include "bot/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>

#include "board/btn_char.h"
#include "board/map_manager.h"
#include "bot/autoplay_definitions.h"
#include "bot/autoplay_tutorials.h"
#include "content/game_dictionary.h"
#include "daily/daily_check.h"
#include "daily/time_manager.h"
#include "engine/affine.h"
#include "engine/app.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/house_source.h"
#include "ui/ad_view.h"
#include "ui/daily_puzzle_screen.h"
#include "ui/ui_complete_screen.h"
#include "ui/ui_controller.h"

namespace {

double now() { return engine::current().time.timeAsDouble(); }

bool contains(const std::vector<std::string>& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

bool isWord(std::string_view word) {
  const GameDictionary* words = GameContext::current().dictionary;
  return words && words->CheckWord(word, 2);
}

// Calls visit(word) for every arrangement of distinct wheel positions with a length between
// minLength and maxLength, shortest first; stops when visit returns true.
void forEachArrangement(const std::string& letters, int minLength, int maxLength,
                        const std::function<bool(const std::string&)>& visit) {
  const int n = static_cast<int>(letters.size());
  std::vector<bool> used(static_cast<size_t>(n), false);
  std::string word;
  bool stop = false;
  std::function<void(int)> grow = [&](int length) {
    if (stop) return;
    if (static_cast<int>(word.size()) == length) {
      stop = visit(word);
      return;
    }
    for (int i = 0; i < n && !stop; ++i) {
      if (used[static_cast<size_t>(i)]) continue;
      used[static_cast<size_t>(i)] = true;
      word.push_back(letters[static_cast<size_t>(i)]);
      grow(length);
      word.pop_back();
      used[static_cast<size_t>(i)] = false;
    }
  };
  for (int length = std::max(1, minLength); length <= std::min(n, maxLength) && !stop; ++length)
    grow(length);
}

}  // namespace

Autoplay::Autoplay(Options options, autoplay::Scene scene) : options_(options), scene_(scene) {}

void Autoplay::start() {
  startRoutine(Play());
  startRoutine(WatchAds());
  if (options_.show < Options::Show::FreeGift)
    startRoutine(autoplay::WatchGiftPopups(scene_, &gifts_));
  startRoutine(autoplay::ConfirmTutorials(scene_, options_.holdTraceAt));
}

std::string Autoplay::FindWrongWord(const std::string& letters,
                                    const std::vector<std::string>& answers) {
  std::string found;
  // Three letters look like a real attempt; two when the wheel is that small.
  for (int length : {3, 2}) {
    forEachArrangement(letters, length, length, [&](const std::string& w) {
      if (isWord(w) || contains(answers, w)) return false;
      found = w;
      return true;
    });
    if (!found.empty()) break;
  }
  return found;
}

std::string Autoplay::FindBonusWord(const std::string& letters,
                                    const std::vector<std::string>& answers,
                                    const std::vector<std::string>& found, int minLength) {
  std::string bonus;
  forEachArrangement(letters, std::max(2, minLength), static_cast<int>(letters.size()),
                     [&](const std::string& w) {
                       if (!isWord(w) || contains(answers, w) || contains(found, w)) return false;
                       bonus = w;
                       return true;
                     });
  return bonus;
}

bool Autoplay::timedOut() const { return now() > deadline_; }

bool Autoplay::readyForTrace() const {
  const MapManager* board = scene_.board;
  const bool swapping = scene_.ui && scene_.ui->isSwap;
  return board && board->isPlaying && board->isMapLoaded && !board->isCheckWord &&
         !board->isWordTrue && !board->isChoosing && !swapping && !autoplay::TutorialWaits();
}

// The next answer to trace: the first unfound one in level order, except that the first
// level's tutorial accepts only "NEW" and then "WE".
std::string Autoplay::nextAnswer() const {
  const MapManager* board = scene_.board;
  const int tut = engine::current().prefs.getInt("Tut1", 0);
  auto unfound = [&](std::string_view w) {
    for (const InfoWord& info : board->play().answers())
      if (info.word == w && !info.isCheck) return true;
    return false;
  };
  if (const std::string asked = autoplay::TutorialWord(); !asked.empty() && unfound(asked))
    return asked;
  if (!board->isDailyPuzzle && tut == 0 && unfound("NEW")) return "NEW";
  if (!board->isDailyPuzzle && tut == 1 && unfound("WE")) return "WE";
  for (const InfoWord& info : board->play().answers())
    if (!info.isCheck) return info.word;
  return {};
}

engine::Routine Autoplay::Trace(std::string word) {
  co_await engine::until([this] { return readyForTrace() || timedOut(); });
  if (timedOut()) co_return;
  MapManager* board = scene_.board;
  engine::App* app = engine::current().app;
  // Pick a distinct button for each letter, as a finger would.
  std::vector<engine::View*> path;
  std::vector<bool> taken(board->lstBtnChar.size(), false);
  for (char c : word) {
    bool placed = false;
    for (size_t i = 0; i < board->lstBtnChar.size() && !placed; ++i) {
      BtnChar* b = board->lstBtnChar[i];
      if (taken[i] || !b || b->str.size() != 1 || b->str[0] != c) continue;
      taken[i] = true;
      path.push_back(b->view());
      placed = true;
    }
    if (!placed) co_return;  // the wheel cannot make this word
  }
  if (path.empty() || !app) co_return;
  // For a picture: the trace that would begin shortly before the shot waits until just
  // before it, so the words found earlier are in the grid and this one is under way.
  if (options_.holdTraceAt && now() < *options_.holdTraceAt && *options_.holdTraceAt - now() < 2.0)
    co_await engine::until([this] { return now() >= *options_.holdTraceAt - 0.25; });

  engine::Vec2 at = path[0]->canvasPosition();
  app->pointerDown(at);
  co_await engine::nextFrame();
  const int steps = std::max(1, options_.framesPerLetter);
  for (size_t k = 1; k < path.size(); ++k) {
    const engine::Vec2 from = at;
    const engine::Vec2 to = path[k]->canvasPosition();
    // Holding for a picture: the finger rests halfway to the last letter, so the trace and
    // the elastic line are both in view when the shot is taken.
    if (k + 1 == path.size() && options_.holdTraceAt && now() < *options_.holdTraceAt &&
        *options_.holdTraceAt - now() < 4.0) {
      app->pointerMove(engine::lerp(from, to, 0.5f));
      co_await engine::until([this] { return now() > *options_.holdTraceAt + 0.05; });
    }
    for (int s = 1; s <= steps; ++s) {
      at = engine::lerp(from, to, static_cast<float>(s) / static_cast<float>(steps));
      app->pointerMove(at);
      co_await engine::nextFrame();
    }
  }
  app->pointerUp(at);
  co_await engine::nextFrame();
}

engine::Routine Autoplay::PlayLevel() {
  MapManager* board = scene_.board;
  std::vector<std::string> answers;
  for (const InfoWord& info : board->play().answers()) answers.push_back(info.word);
  std::string letters;
  for (BtnChar* b : board->lstBtnChar)
    if (b) letters += b->str;

  // The daily puzzle is played plainly: its answers in order, no boosters.
  bool wrongDone = false, repeatDone = false, boostersDone = board->isDailyPuzzle,
       bonusDone = board->levelShow < 9 || board->isDailyPuzzle;
  std::string firstFound;
  // Until the board leaves play: a level can end with an answer the bot has not traced (its
  // letters shown by boosters and crossing words).
  while (!timedOut() && board->isPlaying) {
    // A tutorial's dialog first; the word a tutorial shows before anything else.
    co_await engine::until([this] { return !autoplay::TutorialWaits() || timedOut(); });
    const std::string answer = nextAnswer();
    if (answer.empty()) break;
    if (!autoplay::TutorialWord().empty()) {
      co_await Trace(answer);
      co_await engine::until(
          [this] { return readyForTrace() || timedOut() || !scene_.board->isPlaying; });
      continue;
    }
    if (!boostersDone) {  // once per level, before the next answer (autoplay_boosters.h)
      boostersDone = true;
      co_await autoplay::UseBoosters(scene_, completed_, &boosters_, [this] { return timedOut(); });
      continue;  // the booster may have finished words
    }
    if (!wrongDone) {
      wrongDone = true;
      const std::string wrong = FindWrongWord(letters, answers);
      if (!wrong.empty()) co_await Trace(wrong);
      continue;
    }
    co_await Trace(answer);
    if (firstFound.empty()) firstFound = answer;
    co_await engine::until(
        [this] { return readyForTrace() || timedOut() || !scene_.board->isPlaying; });
    if (nextAnswer().empty()) break;
    // Once a run, past the first level's tutorial: a found answer's definition.
    if (!definitionRead_ && board->levelShow >= 2 && !board->isDailyPuzzle) {
      definitionRead_ = true;
      co_await autoplay::LookUpFoundWord(scene_, [this] { return timedOut(); });
    }
    if (!repeatDone) {
      repeatDone = true;
      co_await Trace(firstFound);
      if (resumeDue() && !board->isDailyPuzzle) co_await BackAndResume();
    }
    if (!bonusDone) {
      bonusDone = true;
      const std::string bonus =
          FindBonusWord(letters, answers, board->play().bonusWords(), board->play().minLetters());
      if (!bonus.empty()) co_await Trace(bonus);
    }
  }
}

// --- Through the screens ---------------------------------------------------------------------

namespace {

// A button a finger could press now: on screen, responding, and grown in from nothing. While a
// full-screen ad is up nothing of the game is (the ad covers it).
bool pressable(const engine::View* v, bool overAd = false) {
  if (!v || !v->activeInHierarchy() || !v->interactable()) return false;
  if (!overAd && GameAds::IsFullShowing()) return false;
  const engine::Button* b = v->getComponent<engine::Button>();
  if (!b || !b->interactable) return false;
  const engine::Affine m = v->localToCanvas();
  const engine::Vec2 unit = m.apply({1, 0}) - m.apply({0, 0});
  return std::hypot(unit.x, unit.y) > 0.3f;  // some buttons rest at 0.6
}

}  // namespace

engine::Routine Autoplay::Tap(engine::View* target) { co_await autoplay::Tap(target); }

// Taps until `done` holds (a tap can land while a clip still moves the button).
engine::Routine Autoplay::TapUntil(std::function<engine::View*()> target,
                                   std::function<bool()> done) {
  while (!done() && !timedOut()) {
    co_await engine::until([&] { return done() || pressable(target()) || timedOut(); });
    if (done() || timedOut()) break;
    co_await engine::wait(0.25f);  // let the button settle from its pop
    if (!done() && pressable(target())) co_await Tap(target());
    co_await engine::wait(0.3f);
  }
}

// Watches for full-screen ads the whole run and closes each as a player would: a rewarded one
// after it ran out (its countdown skipped, its video taken as seen), then the close button once
// it appears.
engine::Routine Autoplay::WatchAds() {
  for (;;) {
    co_await engine::until([] {
      GameAds* ads = GameContext::current().ads;
      return ads && ads->Network() && ads->Network()->presented().has_value();
    });
    sdk::ads::AdNetwork* net = GameContext::current().ads->Network();
    const std::optional<sdk::ads::Presentation> shown = net->presented();
    if (!shown) continue;
    if (shown->unit == sdk::ads::AdUnit::OfferWall) {
      // Opened on purpose (ShowOfferWall), which also closes it.
      co_await engine::until([net] { return !net->presented(); });
      continue;
    }
    const bool rewarded = shown->unit == sdk::ads::AdUnit::RewardedVideo;
    ++(rewarded ? adsRewarded_ : adsInterstitial_);
    if (rewarded && options_.show == Options::Show::Rewarded) {
      // Watched for a picture: to its end, as a patient player would.
      co_await engine::until([net] {
        const auto now = net->presented();
        return !now || now->completed;
      });
    } else if (rewarded) {
      co_await engine::nextFrame();
      if (shown->creative.kind == sdk::ads::AdCreative::Kind::Video)
        net->mediaFinished();
      else
        net->advance(sdk::ads::HouseSource::kRewardedSeconds);
    }
    UIController* ui = scene_.ui;
    engine::View* holder = ui ? ui->view()->find("AdView") : nullptr;
    AdView* adView = holder ? holder->getComponent<AdView>() : nullptr;
    // Closed by its button when the ad view is there, else straight at the network; then the
    // network's answer is awaited, so the next ad counts afresh.
    while (net->presented().has_value()) {
      if (adView && pressable(adView->btnClose, true)) {
        co_await engine::wait(0.5f);  // a player takes a moment to find the button
        co_await Tap(adView->btnClose);
      } else if (!adView) {
        net->close();
      }
      co_await engine::nextFrame();
    }
  }
}

engine::Routine Autoplay::StartUp() {
  UIController* ui = scene_.ui;
  if (!ui) co_return;
  // The first start shows the privacy notice: accept it as a player would.
  co_await TapUntil(
      [ui]() -> engine::View* {
        return ui->PopupPolicy ? ui->PopupPolicy->find("Panel/ButtonAccept") : nullptr;
      },
      [ui] { return !ui->PopupPolicy || !ui->PopupPolicy->activeInHierarchy(); });
  co_await engine::until([this, ui] { return ui->isLoaded() || timedOut(); });
  // The day clock asks its time source once at start; a player sees the daily button only once
  // it has answered (or fallen back), so wait for that, in wall-clock time: a headless run steps
  // game time far faster than the network answers.
  if (const daily::TimeManager* clock = GameContext::current().timeManager) {
    const auto giveUp = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(daily::TimeManager::kFetchTimeoutMs + 1000);
    co_await engine::until(
        [clock, giveUp] { return clock->isSet() || std::chrono::steady_clock::now() > giveUp; });
  }
}

engine::Routine Autoplay::OpenLevel() {
  UIController* ui = scene_.ui;
  MapManager* board = scene_.board;
  // Play on the main screen, unless a level is already on its way (a new player's first
  // level, the next one after Next or the member change).
  if (!board->isPlaying)
    co_await TapUntil([ui] { return ui->btnPlay; }, [board] { return board->isPlaying; });
  co_await WaitForNewLevel();
}

engine::Routine Autoplay::WaitForNewLevel() {
  co_await engine::until([this] {
    const MapManager* b = scene_.board;
    return (b->isPlaying && b->isMapLoaded && b->levelGeneration() != lastGeneration_) ||
           timedOut();
  });
  lastGeneration_ = scene_.board->levelGeneration();
}

engine::Routine Autoplay::LeaveComplete() {
  UIController* ui = scene_.ui;
  UICompleteScreen* complete = ui ? ui->completeScreen1 : nullptr;
  if (!complete) co_return;
  const int generation = lastGeneration_;
  auto leaving = [ui, complete, generation, b = scene_.board] {
    return ui->isClickNext || complete->isClickCollect || b->levelGeneration() != generation;
  };
  // Collect at a member's end (the gift box), Next otherwise; whichever the screen offers.
  co_await TapUntil(
      [ui]() -> engine::View* {
        return pressable(ui->btnCollect) ? ui->btnCollect : ui->btnNextLv;
      },
      leaving);
}

// Back from a level in play (the one Next opened) to the main screen.
engine::Routine Autoplay::BackToMain() {
  UIController* ui = scene_.ui;
  if (scene_.board->isPlaying) {
    co_await engine::until([this] { return readyForTrace() || timedOut(); });
    co_await TapUntil([ui] { return ui->btnBackGame; },
                      [this] { return !scene_.board->isPlaying; });
  }
  co_await engine::until([this, ui] {
    return (ui->mainScreen->activeInHierarchy() && !ui->isChangeUI) || timedOut();
  });
  co_await engine::wait(1.0f);  // the main screen's pop-in
}

engine::Routine Autoplay::ShowScreen() {
  using Show = Options::Show;
  if (options_.show == Show::None || options_.show == Show::Complete) co_return;
  UIController* ui = scene_.ui;
  co_await BackToMain();
  if (options_.show >= Show::FreeGift) {
    using autoplay::GiftPopup;
    const GiftPopup popup = options_.show == Show::FreeGift     ? GiftPopup::FreeGift
                            : options_.show == Show::WatchVideo ? GiftPopup::WatchVideo
                            : options_.show == Show::DailyGift  ? GiftPopup::DailyGift
                            : options_.show == Show::Rate       ? GiftPopup::Rate
                                                                : GiftPopup::NoVideo;
    co_await autoplay::ShowGiftPopup(scene_, popup, [this] { return timedOut(); });
  } else if (options_.show == Show::Rewarded) {
    // No screen offers a video yet: asked for as the watch-video popup asks.
    co_await engine::until([this] {
      GameAds* ads = GameContext::current().ads;
      return (ads && ads->IsRewardAvailable("", "", true)) || timedOut();
    });
    GameAds::ShowReward([] {}, "PopupWatchVideo", "coin");
  } else if (options_.show == Show::OfferWall) {
    co_await ShowOfferWall();
  } else if (options_.show == Show::Levels)
    co_await TapUntil([ui] { return ui->btnLevel; }, [ui] { return ui->isSelectLevel; });
  else if (options_.show == Show::Settings)
    co_await TapUntil([ui] { return ui->btnSetting; }, [ui] { return ui->isSettingOpen(); });
  else
    co_await TapUntil([ui] { return ui->btnDailyPuz; }, [ui] { return ui->isDailyPuz; });
}

// No screen offers the offer wall: asked for and opened from the main screen as a game would,
// then its first offer is taken by its button. Closed by its button when the run quits.
engine::Routine Autoplay::ShowOfferWall() {
  constexpr const char* kLocation = "MainScreen";
  co_await engine::until([this] {
    GameAds* ads = GameContext::current().ads;
    return (ads && ads->IsOfferWallAvailable("", "")) || timedOut();
  });
  GameAds* ads = GameContext::current().ads;
  if (timedOut() || !ads->IsOfferWallAvailable(kLocation, "")) co_return;
  ads->ShowOfferWall(kLocation, "");
  UIController* ui = scene_.ui;
  engine::View* holder = ui ? ui->view()->find("AdView") : nullptr;
  AdView* adView = holder ? holder->getComponent<AdView>() : nullptr;
  if (!adView || adView->offerRows.empty()) co_return;
  engine::View* take = adView->offerRows.front().button;
  co_await engine::until([this, take] { return pressable(take, true) || timedOut(); });
  if (timedOut()) co_return;
  co_await engine::wait(0.5f);  // a player reads the offers first
  const int before = ads->OfferwallCredits("Credits");
  co_await Tap(take);
  co_await engine::until(
      [this, ads, before] { return ads->OfferwallCredits("Credits") > before || timedOut(); });
  if (!options_.quitWhenDone) co_return;  // left open for the picture
  sdk::ads::AdNetwork* net = ads->Network();
  while (net && net->presented().has_value() && !timedOut()) {
    if (pressable(adView->btnClose, true)) co_await Tap(adView->btnClose);
    co_await engine::nextFrame();
  }
}

// --- The daily puzzle ------------------------------------------------------------------------

// Today's puzzle is offered and the bot has not played one today.
bool Autoplay::dailyDue() const {
  const daily::TimeManager* clock = GameContext::current().timeManager;
  if (!clock || !clock->isSet() || clock->getCurrentDateNow() == lastDailyDate_) return false;
  return daily::GetDailyOffer(engine::current().prefs, clock->today(),
                              engine::current().resources) == daily::DailyOffer::Play;
}

engine::Routine Autoplay::PlayDaily() {
  UIController* ui = scene_.ui;
  lastDailyDate_ = GameContext::current().timeManager->getCurrentDateNow();
  co_await BackToMain();
  co_await TapUntil([ui] { return ui->btnDailyPuz; },
                    [this] { return scene_.board->isDailyPuzzle; });
  co_await WaitForNewLevel();
  if (timedOut()) co_return;
  co_await PlayLevel();
  // Solved once its result screen is up; Next follows when the stars have landed.
  co_await engine::until([this] {
    const DailyPuzzleScreen* result = GameContext::current().dailyPuzzleScreen;
    return (result && result->isResult) || timedOut();
  });
  if (timedOut()) co_return;
  ++dailies_;
  co_await TapUntil(
      []() -> engine::View* {
        const DailyPuzzleScreen* result = GameContext::current().dailyPuzzleScreen;
        return result ? result->btnNext : nullptr;
      },
      [this] { return scene_.board->isPlaying && !scene_.board->isDailyPuzzle; });
}

engine::Routine Autoplay::Play() {
  startTime_ = now();
  deadline_ = now() + options_.levelTimeout;
  co_await StartUp();
  // The wait for the day clock is in wall-clock time; the first level's time starts after it.
  deadline_ = now() + options_.levelTimeout;
  int shown = 0;
  for (int i = 0; i < options_.levels && !timedOut(); ++i) {
    deadline_ = now() + options_.levelTimeout;
    if (dailyDue()) {
      co_await PlayDaily();
      if (timedOut()) break;
      deadline_ = now() + options_.levelTimeout;
    }
    co_await OpenLevel();
    if (timedOut()) break;
    shown = scene_.board->levelShow;
    if (!gifts_.freeTried && engine::current().prefs.getInt("Tut1", 0) == 2) {
      co_await engine::until([this] { return readyForTrace() || timedOut(); });
      co_await engine::wait(1.0f);  // the side buttons slide in
      co_await autoplay::TakeFreeGift(scene_, &gifts_, [this] { return timedOut(); });
    }
    co_await PlayLevel();
    // The level is complete once the board leaves play and hands over to its complete screen.
    co_await engine::until([this] {
      const UIController* ui = scene_.ui;
      return (!scene_.board->isPlaying && ui->completeScreen &&
              ui->completeScreen->activeInHierarchy()) ||
             timedOut();
    });
    if (timedOut()) break;
    ++completed_;
    if (i + 1 == options_.levels && options_.show == Options::Show::Complete) break;
    co_await LeaveComplete();
    if (replayDue() && i + 1 < options_.levels) co_await ReplayFromList();
  }
  if (!timedOut()) co_await ShowScreen();
  if (timedOut()) {
    int n = 0;
    for (const InfoWord& info : scene_.board->play().answers()) n += info.isCheck ? 1 : 0;
    finish(1, "autoplay: level " + std::to_string(shown) + " could not be completed within " +
                  std::to_string(static_cast<int>(options_.levelTimeout)) + " s of game time (" +
                  std::to_string(n) + " of " +
                  std::to_string(scene_.board->play().answers().size()) + " answers found)");
    co_return;
  }
  engine::PrefsStore& prefs = engine::current().prefs;
  char line[200];
  std::snprintf(line, sizeof line, "autoplay: %d levels, LevelShow %d, %.1f s game time",
                completed_, prefs.getInt("LevelShow", 1), now() - startTime_);
  finish(0, std::string(line) + ", " + autoplay::BoosterCountsText(boosters_) + ", daily " +
                std::to_string(dailies_) + ", ads interstitial " +
                std::to_string(adsInterstitial_) + " rewarded " + std::to_string(adsRewarded_) +
                ", tutorials " + std::to_string(autoplay::TutorialsCompleted()) + ", " +
                autoplay::GiftCountsText(gifts_) + SoakText());
}

void Autoplay::finish(int code, const std::string& line) {
  finished_ = true;
  exitCode_ = code;
  resultLine_ = line;
  std::FILE* out = code == 0 ? stdout : stderr;
  std::fprintf(out, "%s\n", line.c_str());
  std::fflush(out);
  if (options_.quitWhenDone)
    if (engine::App* app = engine::current().app) app->quit();
}
