/*
 * Fills the main screen from the saved preferences and the day clock, then animates it in and out.
 * Enabling the screen sets the caption, counter and pictures and makes the fading images
 * transparent before ShowScreen starts, a routine that brings the parts in by timed waits. Off
 * runs the reverse routine, while OffMain only fades the background; both end by deactivating the
 * view. The daily button depends on the saved "MaxLevel", and ShowDailyState sets its caption and
 * badge both for the opening routine and for a later day check.
 */
#include "ui/ui_main_screen.h"

#include <ctime>
#include <string>

#include "content/level_map_manager.h"
#include "daily/daily_check.h"
#include "daily/time_manager.h"
#include "engine/ease.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/sound_effect.h"
#include "ui/sound_controller.h"
#include "ui/tutorial/tutorial_controller.h"

// "Group" counts from 0 but "IdGroup" counts from 1, so group 0 with member 1 reads
// lstGroupLv[0].lstMember[0]. Both are checked against the catalogue before indexing, since saved
// values may not fit it.
std::string UIMainScreen::PointerPicture() {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue) return {};
  const int group = prefs().getInt("Group", 0);
  const int member = prefs().getInt("IdGroup", 1);
  if (group < 0 || group >= static_cast<int>(catalogue->lstGroupLv.size())) return {};
  const auto& members = catalogue->lstGroupLv[static_cast<size_t>(group)].lstMember;
  if (member < 1 || member > static_cast<int>(members.size())) return {};
  std::string key = members[static_cast<size_t>(member - 1)].d;
  // Picture names carry no extension here: a key "lake.jpg" gives "bg/lake", and a key without
  // ".jpg" is used whole.
  if (key.ends_with(".jpg")) key.resize(key.size() - 4);
  const std::string name = "bg/" + key;
  if (!engine::Resources::isSafeName(name) || !engine::current().resources.exists(name)) return {};
  return name;
}

namespace {

// Pops a button group: up to 1 over 0.3 s, then settles at 0.8 over 0.15 s.
void popButton(engine::View* v) {
  if (!v) return;
  // Stops a pop still running on this view, so that two sequences don't drive its scale at once;
  // setTarget below is what lets this kill find the sequence.
  engine::tween::kill(v);
  engine::tween::sequence()
      .append(engine::tween::scale(v, 1.0f, 0.3f).ease(engine::Ease::OutQuad))
      .append(engine::tween::scale(v, 0.8f, 0.15f).ease(engine::Ease::Linear))
      .setTarget(v);
}

int localMonth() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  // January stands in if the local time can't be read; otherwise tm_mon, which counts from 0, is
  // shifted to 1 to 12.
  if (!localtime_r(&now, &parts)) return 1;
  return parts.tm_mon + 1;
}

}  // namespace

UIMainScreen::UIMainScreen() = default;

UIMainScreen::~UIMainScreen() {
  // Clears the pointer only while it still names this screen, so a screen that has registered
  // itself since stays registered.
  if (GameContext::current().mainScreen == this) GameContext::current().mainScreen = nullptr;
}

void UIMainScreen::awake() { GameContext::current().mainScreen = this; }

void UIMainScreen::onDestroy() {
  if (GameContext::current().mainScreen == this) GameContext::current().mainScreen = nullptr;
}

int UIMainScreen::MonthPictureIndex(int m) {
  // Month 7 gives index 6; 0 or 13 falls back to the local month first, so the result stays within
  // 0 to 11.
  if (m < 1 || m > 12) m = localMonth();
  return m - 1;
}

engine::Image* UIMainScreen::element0Image() const {
  engine::View* e = element(0);
  return e ? e->getComponent<engine::Image>() : nullptr;
}

void UIMainScreen::onEnable() {
  // With no clock, or one whose month is still 0, the month keeps its previous value.
  if (const daily::TimeManager* clock = GameContext::current().timeManager)
    if (clock->month > 0) month = clock->month;
  const int pictureIndex = MonthPictureIndex(month);
  if (imgMonth && static_cast<size_t>(pictureIndex) < lstImgMonth.size())
    imgMonth->picture = lstImgMonth[static_cast<size_t>(pictureIndex)];
  if (txtLevel) txtLevel->setText("LEVEL " + std::to_string(prefs().getInt("LevelShow", 1)));
  if (bg) {
    bg->color = bg->color.withAlpha(0);
    // The landscape of the member the player is in; the built-in sky when there is none.
    const std::string picture = PointerPicture();
    if (!picture.empty()) {
      bg->picture = picture;
      bg->gradient.reset();
    }
  }
  if (txtBrilliance) txtBrilliance->setText(std::to_string(prefs().getInt("Brilliance", 0)));
  if (engine::Image* img = element0Image()) img->color = engine::Color::white().withAlpha(0);
  startRoutine(ShowScreen());
}

// Runs in steps: the background, element 0 and the counter start at once, Play follows after 0.3 s
// and the daily button after about 0.6 s. The null checks let a screen lacking some parts still
// run through.
engine::Routine UIMainScreen::ShowScreen() {
  // (a) The background, the picture of element 0 and the brilliance counter with its flowers.
  if (bg) {
    engine::tween::kill(bg);
    bg->color = engine::Color::white().withAlpha(0);
    engine::tween::color(bg, engine::Color::white(), 0.25f).ease(engine::Ease::OutSine);
  }
  for (engine::View* v : lstObj)
    if (v) v->setScale(0.0f);
  // Element 0 appears by its alpha rather than its scale, so it goes back to full size after the
  // loop has shrunk everything.
  if (engine::View* e0 = element(0)) e0->setScale(1.0f);
  // Before level 12 there is no daily puzzle button at all, not even an invisible one.
  if (engine::View* daily = element(3))
    if (prefs().getInt("MaxLevel", 1) < kDailyFromLevel) daily->setActive(false);
  if (engine::Image* img = element0Image()) {
    engine::tween::kill(img);
    img->color = engine::Color::white().withAlpha(0);
    engine::tween::color(img, engine::Color::white(), 0.15f).ease(engine::Ease::InQuad);
  }
  if (animFlower) {
    for (size_t i = 0; i < animFlower->childCount() && i < 3; ++i)
      animFlower->child(i)->setActive(false);
    animFlower->setActive(false);
  }
  if (groupBrilliance) {
    // The callback holds the flower view itself, not the screen. It runs when the counter's pop
    // has settled, 0.3 + 0.15 = 0.45 s after the start, so the flowers come on after Play has
    // begun its own pop.
    engine::View* flower = animFlower;
    engine::tween::kill(groupBrilliance);
    engine::tween::sequence()
        .append(engine::tween::scale(groupBrilliance, 1.1f, 0.3f).ease(engine::Ease::OutQuad))
        .append(engine::tween::scale(groupBrilliance, 1.0f, 0.15f).ease(engine::Ease::Linear))
        .appendCallback([flower] {
          if (!flower) return;
          for (size_t i = 0; i < flower->childCount() && i < 3; ++i)
            flower->child(i)->setActive(true);
          flower->setActive(true);
        })
        .setTarget(groupBrilliance);
  }
  PlaySound(SoundEffect::PopIn);
  co_await engine::wait(0.3f);

  // (b) Play.
  popButton(element(2));
  PlaySound(SoundEffect::PopIn);
  // At "MaxLevel" 11 the routine ends here; at 12 it goes on to the daily button.
  if (prefs().getInt("MaxLevel", 1) < kDailyFromLevel) co_return;
  co_await engine::wait(0.3f);

  // (c) The daily puzzle button, with its badge while today's puzzle is unsolved, and its
  // tutorial the first time.
  ShowDailyState();
  if (engine::View* daily = element(3)) {
    // Needed because an earlier show below the daily level may have switched the button off.
    daily->setActive(true);
    popButton(daily);
  }
  PlaySound(SoundEffect::PopIn);
  if (TutorialController* tut = GameContext::current().tutorial) tut->PlayTutDailyPuzzleMain();
}

void UIMainScreen::ShowDailyState() {
  const daily::TimeManager* clock = GameContext::current().timeManager;
  // Without a clock the offer is worked out from an empty day.
  const daily::DailyOffer offer = daily::GetDailyOffer(
      prefs(), clock ? clock->today() : std::nullopt, engine::current().resources);
  const bool unavailable = offer == daily::DailyOffer::Unavailable;
  if (newDailyPuzz)
    newDailyPuzz->setActive(!unavailable && prefs().getInt("DailyPuzzlePassed", -1) != 1);
  if (txtDaily) txtDaily->setText(unavailable ? "NOT TODAY" : "DAILY PUZZLE");
}

void UIMainScreen::RefreshDailyButton() {
  if (!view()->activeInHierarchy() || prefs().getInt("MaxLevel", 1) < kDailyFromLevel) return;
  // The month counts from 1, so December (12) needs twelve pictures in the list and takes index
  // 11; while the clock has no month the picture stays as it is.
  if (const daily::TimeManager* clock = GameContext::current().timeManager)
    if (clock->month > 0 && imgMonth && static_cast<size_t>(clock->month) <= lstImgMonth.size())
      imgMonth->picture = lstImgMonth[static_cast<size_t>(clock->month - 1)];
  ShowDailyState();
  engine::View* daily = element(3);
  // A button that is already active has its caption and badge updated but doesn't pop or sound
  // again, so repeated day checks stay quiet.
  if (!daily || daily->activeSelf()) return;
  daily->setActive(true);
  popButton(daily);
  PlaySound(SoundEffect::PopIn);
}

void UIMainScreen::OffMain() {
  // With no background there is no fade whose end could hide the screen, so it goes at once.
  if (!bg) {
    view()->setActive(false);
    return;
  }
  engine::tween::kill(bg);
  engine::View* self = view();
  engine::tween::color(bg, engine::Color::white().withAlpha(0.5f), 0.3f).onComplete([self] {
    self->setActive(false);
  });
}

void UIMainScreen::Off() { startRoutine(OffScreen()); }

// Element 0 and the counter go first, then Play after 0.1 s. Below "MaxLevel" 36 the screen is
// deactivated at that point; from 36 on it stays another 0.1 s, the length of Play's shrink,
// before it is hidden.
engine::Routine UIMainScreen::OffScreen() {
  if (engine::Image* img = element0Image()) {
    // The fade-in from ShowScreen may still be running on this image and would compete with the
    // fade-out.
    engine::tween::kill(img);
    engine::tween::color(img, engine::Color::white().withAlpha(0), 0.15f)
        .ease(engine::Ease::OutQuad);
  }
  if (groupBrilliance)
    engine::tween::scale(groupBrilliance, 0.0f, 0.1f).ease(engine::Ease::OutSine);
  co_await engine::wait(0.1f);
  if (engine::View* play = element(2))
    engine::tween::scale(play, 0.0f, 0.1f).ease(engine::Ease::OutSine);
  if (prefs().getInt("MaxLevel", 1) < kDailyOffWaitLevel) {
    view()->setActive(false);
    co_return;
  }
  co_await engine::wait(0.1f);
  if (engine::View* daily = element(3)) {
    daily->setActive(true);
    engine::tween::scale(daily, 0.0f, 0.1f).ease(engine::Ease::OutSine);
  }
  view()->setActive(false);
}
