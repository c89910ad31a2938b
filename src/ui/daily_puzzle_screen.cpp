// The daily calendar and the daily result.
//   set-up            month names, start, LoadItems
//   calendar          CalendarSequence, play, the come-back-tomorrow popup
//   result            ResultSequence, BonusPayout, CollectStars, the flights of stars and coins
//   closing and Next  OffScreen, Off, BtnNextOnClick
#include "ui/daily_puzzle_screen.h"

#include <array>
#include <utility>

#include "board/arc_flight.h"
#include "board/map_manager.h"
#include "board/pool.h"
#include "daily/daily_keys.h"
#include "engine/ease.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"
#include "ui/item_daily_puzzle.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"

namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Coin flights of the result, as bend and seconds.
constexpr float kBonusBend = 10, kBonusFlight = 0.8f;
constexpr float kRewardBend = 5, kRewardFlight = 0.5f;
constexpr float kOverflowBend = -10, kOverflowFlight = 0.5f;

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

// Any tween on the view is killed first, since one still running would write its own scale over
// the value set here on its next step.
void setScale(engine::View* v, float s) {
  if (!v) return;
  engine::tween::kill(v);
  v->setScale(s);
}

// Up to 1.1 and back to 1; a button pops to 1 and settles at 0.8.
void pop(engine::View* v, bool button = false) {
  if (!v) return;
  engine::tween::kill(v);
  v->setScale(0.0f);
  // The sequence is tied to the view with setTarget so that a later kill on the same view, from
  // setScale, shrink or another pop, stops both of its steps together.
  engine::tween::sequence()
      .append(engine::tween::scale(v, button ? 1.0f : 1.1f, 0.2f).ease(engine::Ease::OutQuad))
      .append(engine::tween::scale(v, button ? 0.8f : 1.0f, 0.15f).ease(engine::Ease::Linear))
      .setTarget(v);
}

void shrink(engine::View* v) {
  if (!v) return;
  engine::tween::kill(v);
  engine::tween::scale(v, 0.0f, 0.2f).ease(engine::Ease::OutQuad);
}

}  // namespace

// --- Set-up --------------------------------------------------------------------------------

std::string DailyPuzzleScreen::MonthName(int m) {
  // Months count from 1 and the table from 0, so 9 reads entry 8, SEPTEMBER. The range is tested
  // before the subtraction, which keeps an unset month of 0 from becoming a huge index.
  return m >= 1 && m <= 12 ? kMonthNames[static_cast<size_t>(m - 1)] : std::string();
}

// For a month outside 1 to 12 the name is empty, and substr from position 0 of an empty string is
// still valid, so the result is empty too instead of an exception.
std::string DailyPuzzleScreen::MonthShortName(int m) { return MonthName(m).substr(0, 3); }

DailyPuzzleScreen::~DailyPuzzleScreen() {
  // The slot is cleared only while it still points here, so a newer screen that has registered
  // itself in awake is not dropped when an older one goes away.
  if (GameContext::current().dailyPuzzleScreen == this)
    GameContext::current().dailyPuzzleScreen = nullptr;
}

void DailyPuzzleScreen::awake() { GameContext::current().dailyPuzzleScreen = this; }

void DailyPuzzleScreen::onDestroy() {
  if (GameContext::current().dailyPuzzleScreen == this)
    GameContext::current().dailyPuzzleScreen = nullptr;
  // Coins still on their way go back to the pool, and the label shows the balance as stored.
  for (engine::View* coin : flying_) coin->setActive(false);
  flying_.clear();
  // Only result mode puts a temporary balance in the label, so a closing calendar has nothing to
  // put back.
  if (isResult)
    if (UIController* ui = UIController::Ins()) ui->SetCoin(0);
}

// Fills the date button and hides the popup and result stars before either sequence runs, so the
// creator must have set isResult, month, day and result by now. Month 3 picks lstImgMonth[2]; a
// month without an entry leaves the picture as it is, and a day of 0 gives a blank label.
void DailyPuzzleScreen::start() {
  setActive(greenTick, prefs().getInt(daily::keys::kDailyPuzzlePassed, -1) == 1);
  if (txtMonthBtn) txtMonthBtn->setText(MonthShortName(month));
  if (txtDay) txtDay->setText(day > 0 ? std::to_string(day) : std::string());
  if (imgMonth && month >= 1 && month <= static_cast<int>(lstImgMonth.size()))
    imgMonth->picture = lstImgMonth[static_cast<size_t>(month - 1)];
  if (panelTomorrow) panelTomorrow->view()->setActive(false);
  for (engine::View* star : lstStarResult) setActive(star, false);
  setActive(groupStarResult, false);
  startRoutine(isResult ? ResultSequence() : CalendarSequence());
}

// Remembers the star counts as well as showing them: FlyStar later updates shown_ one picture at a
// time, and RewardCoinAll reads it to load the picture that opens next.
void DailyPuzzleScreen::LoadItems(const daily::PictureStars& held) {
  shown_ = held;
  for (ItemDailyPuzzle* item : lstItemDaily) {
    item->month = month;
    item->LoadItem(held);
  }
}

// --- Calendar ------------------------------------------------------------------------------

engine::Routine DailyPuzzleScreen::CalendarSequence() {
  // Stays true for about half a second, through the two waits, until the play button has started
  // to pop in. The views are all set to scale 0 before the first pop so that none shows early at
  // full size.
  playing_ = true;
  LoadItems(daily::ReadPictureStars(prefs()));
  if (bonusWord) bonusWord->setLocalPosition(posLeftOut, bonusWord->localPosition().y);
  for (engine::View* v : {board, title, btnPlay, btnNext}) setScale(v, 0.0f);
  if (txtMonth) txtMonth->setText(MonthName(month));
  pop(board);
  PlaySound(SoundEffect::PopIn);
  co_await engine::wait(0.25f);
  pop(title);
  PlaySound(SoundEffect::PopIn);
  co_await engine::wait(0.25f);
  pop(btnPlay, true);
  PlaySound(SoundEffect::PopIn);
  playing_ = false;
}

void DailyPuzzleScreen::BtnPlayOnClick() {
  if (closing_) return;
  UIController* ui = UIController::Ins();
  // A key that was never stored reads as -1 and counts as not yet passed, so the puzzle starts.
  // OffScreen only begins the closing animation; the screen still exists when the controller is
  // called.
  if (prefs().getInt(daily::keys::kDailyPuzzlePassed, -1) != 1) {
    OffScreen();
    if (ui) ui->PlayDailyFromCalendar();
    return;
  }
  // Today's puzzle is done: the come-back-tomorrow popup, never a puzzle.
  setActive(greenTick, true);
  if (panelTomorrow) {
    // A fade-out from CloseTomorrow may still be running if the popup is reopened within its 0.3
    // seconds. It has to go first, or its completion would hide the panel that is being shown
    // again.
    engine::tween::kill(panelTomorrow);
    panelTomorrow->view()->setActive(true);
    panelTomorrow->color = engine::Color::black().withAlpha(0);
    engine::tween::color(panelTomorrow, engine::Color::black().withAlpha(0.5f), 0.3f);
  }
  if (boardTomorrow) {
    engine::tween::kill(boardTomorrow);
    boardTomorrow->setScale(0.0f);
    engine::tween::sequence()
        .append(engine::tween::scale(boardTomorrow, 1.05f, 0.25f).ease(engine::Ease::OutSine))
        .append(engine::tween::scale(boardTomorrow, 1.0f, 0.1f).ease(engine::Ease::InSine))
        .setTarget(boardTomorrow);
  }
  PlaySound(SoundEffect::PopupOpen);
}

void DailyPuzzleScreen::CloseTomorrow() {
  // The panel stays active until its fade has finished, so a second tap during the fade passes
  // this test and starts the fade again from the present colour. Once hidden, further calls do
  // nothing.
  if (!panelTomorrow || !panelTomorrow->view()->activeSelf()) return;
  engine::Image* panel = panelTomorrow;
  engine::tween::kill(panel);
  engine::tween::color(panel, engine::Color::black().withAlpha(0), 0.3f).onComplete([panel] {
    panel->view()->setActive(false);
  });
  if (boardTomorrow) {
    engine::tween::kill(boardTomorrow);
    engine::tween::scale(boardTomorrow, 0.0f, 0.3f);
  }
  PlaySound(SoundEffect::PopupClose);
}

void DailyPuzzleScreen::BtnClosePopupTomorrow() { CloseTomorrow(); }
void DailyPuzzleScreen::BtnOkTomorrow() { CloseTomorrow(); }

// --- Result --------------------------------------------------------------------------------

engine::Routine DailyPuzzleScreen::ResultSequence() {
  playing_ = true;
  numStar = result.stars;
  // The label counts up from the balance before the result, as the coins arrive.
  shownCoins_ = prefs().getInt(daily::keys::kCoin, 0) - result.coins();
  // Adding 0 changes no number but writes the starting balance into the label at once.
  AddShownCoins(0);

  const bool bonus = result.bonusCoins > 0;
  if (bonusWord)
    bonusWord->setLocalPosition(bonus ? posLeftIn : posLeftOut, bonusWord->localPosition().y);
  if (txtBonusWord) txtBonusWord->setText(std::to_string(result.bonusCoins));

  UIController* ui = UIController::Ins();
  if (ui) ui->ProgressDailyMoveOut();
  if (groupStarResult) {
    groupStarResult->setActive(true);
    groupStarResult->setScale(1.0f);
    for (size_t i = 0; i < lstStarResult.size(); ++i) {
      // Two stars earned show entries 0 and 1 and hide entry 2. The scale is put back to 1 because
      // FlyStar shrinks a star to 0 on its way.
      lstStarResult[i]->setActive(static_cast<int>(i) < numStar);
      lstStarResult[i]->setScale(1.0f);
    }
    engine::tween::scale(groupStarResult, 1.5f, 0.2f);
  }
  GameContext::current().tracking().TrackDailyEnd(numStar);

  // The pictures start from the counts before this result, although the store already holds the
  // new ones; otherwise the stars would fly to pictures that had counted them already.
  LoadItems(result.before);
  for (engine::View* v : {board, title, btnPlay, btnNext}) setScale(v, 0.0f);
  if (txtMonth) txtMonth->setText(MonthName(month));
  pop(board);
  PlaySound(SoundEffect::PopIn);
  co_await engine::wait(0.5f);

  if (bonus) {
    co_await BonusPayout();
  } else {
    co_await engine::wait(0.5f);
  }
  // The tip about the monthly pictures comes before the stars fly to them, and they wait for it.
  if (daily::TakeResultTip(prefs())) {
    engine::log::plain("daily calendar tip");
    if (TutorialController* tut = GameContext::current().tutorial) tut->PlayTutDailyPuzzleScreen1();
    // The sequence is held while the tip is open or still queued behind another overlay; testing
    // the open step alone would let the stars go before a queued tip appeared. Both controllers
    // are looked up afresh at each test, and a missing tutorial ends the wait.
    co_await engine::until([] {
      const TutorialController* tut = GameContext::current().tutorial;
      const UIController* controller = UIController::Ins();
      return !tut || (tut->openStep() != TutorialController::Step::DailyScreen &&
                      !(controller && controller->overlays.waiting("TutDailyPuzzleScreen1")));
    });
  }
  co_await CollectStars();

  pop(btnNext, true);
  pop(title);
  PlaySound(SoundEffect::PopIn);
  playing_ = false;
}

// Sends one coin of value 1 for each bonus coin, 0.05 seconds apart, while the panel's number
// counts down: with 5 coins it reads 4 after the first and 0 after the last.
engine::Routine DailyPuzzleScreen::BonusPayout() {
  const int count = result.bonusCoins;
  const engine::Vec2 from = bonusWord ? bonusWord->worldPosition().xy() : engine::Vec2{};
  // The counter is shared by all the arrival callbacks, and whichever brings it to count slides
  // the bonus panel out. Coins that FlyCoin credits at once, without a flight, count as well, so
  // the panel leaves in that case too.
  auto arrivedAll = std::make_shared<int>(0);
  for (int k = 0; k < count; ++k) {
    engine::View* coin = FlyCoin(from, kBonusBend, kBonusFlight, 1, [this, arrivedAll, count] {
      if (++*arrivedAll < count || !bonusWord) return;
      engine::tween::moveLocalX(bonusWord, posLeftOut, 0.3f);
    });
    // FlyCoin returns null when there was nothing to fly. The two scale steps last 0.6 and 0.2
    // seconds, together the 0.8 of kBonusFlight, so the coin vanishes as it arrives; a change to
    // one needs the other.
    if (coin) {
      coin->setScale(1.0f);
      engine::tween::sequence()
          .append(engine::tween::scale(coin, 1.2f, 0.6f).ease(engine::Ease::OutSine))
          .append(engine::tween::scale(coin, 0.0f, 0.2f).ease(engine::Ease::InSine))
          .setTarget(coin);
    }
    if (txtBonusWord) txtBonusWord->setText(std::to_string(count - k - 1));
    co_await engine::wait(0.05f);
  }
  // These two seconds outlast the last coin's 0.8 second flight and the panel's 0.3 second slide,
  // so both are over before the next stage of the result.
  co_await engine::wait(1.5f);
  co_await engine::wait(0.5f);
}

// Landing i belongs to star view i, so the order of landings decides which star moves. A negative
// picture means the star found no picture to fill and bursts into coins instead. Each landing
// carries its own pause before the next.
engine::Routine DailyPuzzleScreen::CollectStars() {
  for (size_t i = 0; i < result.landings.size(); ++i) {
    const daily::StarLanding landing = result.landings[i];
    if (landing.picture < 0) {
      OverflowCoins(i, landing.coins);
    } else {
      FlyStar(i, landing);
    }
    co_await engine::wait(landing.waitAfter);
  }
}

void DailyPuzzleScreen::FlyStar(size_t index, const daily::StarLanding& landing) {
  if (index >= lstStarResult.size() || landing.picture < 0 ||
      landing.picture >= static_cast<int>(lstItemDaily.size()))
    return;
  engine::View* star = lstStarResult[index];
  ItemDailyPuzzle* item = lstItemDaily[static_cast<size_t>(landing.picture)];
  // The trail is made as a child of the star, so it follows the flight without a tween of its own
  // and is destroyed on arrival.
  engine::View* trail = effStarFly ? engine::View::instantiate(*effStarFly, star) : nullptr;
  if (trail) {
    trail->setLocalPosition({0, 0, 0});
    trail->setActive(true);
  }
  engine::tween::kill(star);
  // The shrink starts at 0.3 seconds and takes 0.2, so it ends together with the 0.5 second flight
  // below.
  engine::tween::scale(star, 0.0f, 0.2f).delay(0.3f);
  const engine::Vec3 to =
      item->starPos ? item->starPos->worldPosition() : item->view()->worldPosition();
  // The landing is a reference to a local of the loop in CollectStars, which is gone by the time
  // the star arrives. The callback therefore takes copies of the numbers it needs.
  const int held = landing.heldAfter;
  const int picture = landing.picture;
  const int coins = landing.coins;
  engine::tween::moveWorld(star, to, 0.5f).onComplete([this, trail, item, held, picture, coins] {
    if (trail) trail->destroy();
    // The count must be updated before the reward coins start, because their last arrival loads
    // the next picture from shown_.
    shown_[static_cast<size_t>(picture)] = held;
    PlaySound(SoundEffect::CollectibleArrives);
    // The callback given to ProgressUp pays the picture's reward: the coins are split evenly over
    // kRewardCoinCount flights, each worth the quotient.
    item->ProgressUp(held, [this, item, coins] {
      RewardCoinAll(item, daily::kRewardCoinCount, coins / daily::kRewardCoinCount);
    });
  });
}

// Coins leave 0.1 seconds apart, so with a count of 10 the last one starts at 0.9 seconds and
// lands at 1.4. All flights take equally long, so the last to start is also the last to land, and
// it alone shows the picture and opens the next.
void DailyPuzzleScreen::RewardCoinAll(ItemDailyPuzzle* item, int count, int value) {
  const engine::Vec2 from = item->txtCoin ? item->txtCoin->view()->worldPosition().xy()
                                          : item->view()->worldPosition().xy();
  const int generation = count;
  for (int k = 0; k < count; ++k) {
    const bool last = k + 1 == generation;
    invoke("RewardCoin", 0.1f * static_cast<float>(k), [this, item, from, value, last] {
      FlyCoin(from, kRewardBend, kRewardFlight, value, [this, item, last] {
        if (!last) return;
        // The reward is in: the picture shows whole and the next one opens.
        item->ShowPicture();
        // This relies on item ids matching positions in lstItemDaily. After the last picture the
        // index equals the list's size and nothing more is opened.
        const size_t next = static_cast<size_t>(item->id) + 1;
        if (next < lstItemDaily.size()) lstItemDaily[next]->LoadItem(shown_);
      });
    });
  }
}

// Turns a star that fits no picture into single coins, launched 0.01 seconds apart. Each starts at
// a random offset of at most 40 / 192, about 0.21 world units, on either axis, and the star is
// hidden as the last coin leaves.
void DailyPuzzleScreen::OverflowCoins(size_t index, int count) {
  if (index >= lstStarResult.size()) return;
  engine::View* star = lstStarResult[index];
  const engine::Vec2 at = star->worldPosition().xy();
  for (int k = 0; k < count; ++k) {
    const bool last = k + 1 == count;
    invoke("OverflowCoin", 0.01f * static_cast<float>(k), [this, star, at, last] {
      // Layout units around the star, as world units.
      const float dx = static_cast<float>(engine::current().random.range(-40, 40)) / 192.0f;
      const float dy = static_cast<float>(engine::current().random.range(-40, 40)) / 192.0f;
      FlyCoin({at.x + dx, at.y + dy}, kOverflowBend, kOverflowFlight, 1);
      if (last) star->setActive(false);
    });
  }
}

// Without a controller, a coin template, a group or a target there is no flight: the value is
// added and arrived is called before returning null. Callers that count arrivals or wait for the
// last one therefore still finish, but must expect the callback to run inside this call.
engine::View* DailyPuzzleScreen::FlyCoin(engine::Vec2 fromWorld, float bend, float duration,
                                         int value, std::function<void()> arrived) {
  UIController* ui = UIController::Ins();
  engine::View* target = ui ? ui->CoinTarget() : nullptr;
  if (!ui || !ui->effCoin || !ui->groupEffCoin || !target) {
    AddShownCoins(value);
    if (arrived) arrived();
    return nullptr;
  }
  engine::View* coin = Pool::GetObjInPool(*ui->effCoin, ui->groupEffCoin);
  coin->setActive(true);
  // A pooled coin may come back at scale 0 from the bonus payout, so it is reset before it flies.
  coin->setScale(1.0f);
  coin->setWorldPosition({fromWorld.x, fromWorld.y, 0});
  // Listed until it lands, so that onDestroy can hide the coins whose flight was cut short.
  flying_.push_back(coin);
  startRoutine(FollowArc(coin, fromWorld, target->worldPosition().xy(), bend, duration,
                         [this, coin, value, arrived = std::move(arrived)] {
                           // The scale sequence from BonusPayout may still be attached, and must
                           // not go on working on a view that the pool can hand out again. The
                           // label is updated before arrived runs, so the callback sees this coin
                           // counted.
                           engine::tween::kill(coin);
                           coin->setActive(false);
                           std::erase(flying_, coin);
                           AddShownCoins(value);
                           PlaySound(SoundEffect::CollectibleArrives);
                           if (arrived) arrived();
                         }));
  return coin;
}

void DailyPuzzleScreen::AddShownCoins(int value) {
  shownCoins_ += value;
  UIController* ui = UIController::Ins();
  if (ui && ui->txtCoin) ui->txtCoin->setText(std::to_string(shownCoins_));
}

// --- Closing and Next ----------------------------------------------------------------------

void DailyPuzzleScreen::OffScreen() {
  if (closing_) return;
  closing_ = true;
  // Stops the opening sequence and the coin flights, which are routines of this screen as well. It
  // has to come before Off is started, or Off would be stopped with them.
  stopAllRoutines();
  startRoutine(Off());
}

// Board, title and buttons start to shrink 0.1 seconds apart. The last wait equals the 0.2 seconds
// of a shrink, so the buttons are gone before the view is destroyed, 0.4 seconds after the start.
engine::Routine DailyPuzzleScreen::Off() {
  shrink(board);
  co_await engine::wait(0.1f);
  shrink(title);
  co_await engine::wait(0.1f);
  shrink(btnPlay);
  shrink(btnNext);
  co_await engine::wait(0.2f);
  view()->destroy();
}

void DailyPuzzleScreen::BtnNextOnClick() {
  // Here board is the map manager and hides the member view of the same name.
  MapManager* board = MapManager::Ins();
  if (!isResult || closing_ || playing_ || !board || board->isPlaying) return;
  // Set before the advertisement is asked for, so that a second press while it is up returns at
  // the test above.
  board->isPlaying = true;
  std::weak_ptr<int> alive = alive_;
  GameAds::ShowFull("next", "complete", [this, alive] {
    // The captured this may point to a destroyed screen, so this test has to come before any use
    // of a member. The shared pointer lives in the screen, and its expiry tells that the screen is
    // gone.
    if (alive.expired()) {
      // The player left while the advertisement was up: no level opens, and Play must work.
      if (MapManager* b = MapManager::Ins()) b->isPlaying = false;
      return;
    }
    UIController* ui = UIController::Ins();
    if (!ui) return;
    ui->BtnScaleOnClick(btnNext, 1.0f, 0.8f, [this] {
      // The next level is requested before the screen starts to close, and the controller is
      // looked up again because the button's animation has run in between.
      if (UIController* u = UIController::Ins()) u->DailyNextLevel();
      OffScreen();
    });
  });
}
