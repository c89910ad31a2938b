/*
 * Assembles the game scene under one parent view: the day clock and the sound first, then the UI
 * canvas with its screens and popups, and last the ads and the optional bot. The UIController is
 * created before the screens and passed to most builders, which makes it the shared meeting point:
 * some builders fill its fields, and later steps read them back. The order of the calls therefore
 * matters, as the game screen's coin display and the ads switch both depend on fields set earlier.
 * The result gathers plain pointers to the parts for the caller.
 */
#include "scene/game_scene.h"

#include <utility>

#include "daily/day_clock.h"
#include "daily/time_manager.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/null/audio_null.h"
#include "engine/prefs_store.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "scene/accessibility_scene.h"
#include "scene/complete_screen_scene.h"
#include "scene/controller_scene.h"
#include "scene/daily_puzzle_scene.h"
#include "scene/definition_card_scene.h"
#include "scene/game_screen_scene.h"
#include "scene/level_screen_scene.h"
#include "scene/main_screen_scene.h"
#include "scene/popups_scene.h"
#include "scene/reward_popups_scene.h"
#include "scene/tutorial_scene.h"
#include "scene/ui_widgets.h"
#include "ui/canvas_manager.h"
#include "ui/day_clock_slot.h"
#include "ui/popups/popup_policy.h"
#include "ui/popups/popup_setting.h"
#include "ui/sound_controller.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/ui_complete_screen.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"
#include "ui/ui_level_screen.h"

namespace scene {

// `options` is taken by value because the audio backend is moved out of it. The pointers returned
// own nothing, so they are valid only while the views built under `parent` exist.
GameScene BuildGameScene(engine::View& parent, float canvasHeight, GameSceneOptions options) {
  GameScene out;
  using engine::View;

  // The day clock lives on a view of its own that never hides, so it notices midnight too.
  View* clockView = parent.addChild("TimeManager");
  std::shared_ptr<const daily::Clock> clock =
      options.clock ? options.clock : std::make_shared<daily::DeviceClock>();
  out.timeManager = clockView->addComponent<daily::TimeManager>(
      engine::current().prefs, engine::current().http, *clock, options.timeSourceUrl);
  // The time manager receives the clock without a share in its ownership. When the caller kept
  // none, the share passed here is the only one that can outlive this function.
  clockView->addComponent<DayClockSlot>(clock, out.timeManager);
  // The time source is asked only once the privacy notice is accepted.
  if (Consent& consent = GameContext::current().consent(); !consent.given()) {
    // Set before the wait is registered, so the start is left to the callback. That callback holds
    // a bare pointer to the time manager, so its handle is kept on the same view.
    out.timeManager->beginByHand = true;
    clockView->addComponent<ConsentWait>()->handle =
        consent.whenGiven([tm = out.timeManager] { tm->begin(); });
  }
  // The controller does not exist yet at this point, so it is looked up when a result arrives; a
  // result that finds no controller is dropped.
  out.timeManager->onDayChecked = [](daily::DayCheck result) {
    if (UIController* controller = UIController::Ins()) controller->OnDayChecked(result);
  };

  View* soundView = parent.addChild("SoundController");
  std::unique_ptr<engine::AudioBackend> audio = std::move(options.audio);
  if (!audio) {
    // Silent, busy for each clip's length on the game clock; a low rate keeps making the
    // clips cheap, and nothing is heard anyway.
    audio = std::make_unique<engine::NullAudioBackend>(
        [] { return engine::current().time.timeAsDouble(); },
        engine::AudioBackend::kDefaultEffectPlayers, engine::AudioFormat{8000, 1});
  }
  out.sound = soundView->addComponent<SoundController>(std::move(audio));

  // The controller's view is the UI canvas: every screen and popup lives under it.
  View* canvas = parent.addChild("UIController");
  canvas->setSize(engine::kCanvasWidth, canvasHeight);
  UIController* ui = canvas->addComponent<UIController>();
  ui->devNoVideoShortcut = options.developerMode;
  out.ui = ui;
  CanvasManager::canvas() = canvas;

  View* screens = canvas->addChild("Screens");
  screens->setSize(engine::kCanvasWidth, canvasHeight);
  ui->screenParent = screens;

  // The top bar first: its anchors and coin counter are the ones every screen uses.
  BuildTopBar(*canvas, canvasHeight, ui);

  const MainScreenScene main = BuildMainScreen(*screens, canvasHeight, ui);
  out.main = main.screen;

  const LevelScreenScene levels = BuildLevelScreen(*screens, canvasHeight);
  // This builder is not given the controller, so the links are made here. The back button is read
  // from the controller, so whatever sets it must already have run.
  levels.screen->btnBack = ui->btnBackLv;
  ui->levelScreen = levels.root;
  out.levels = levels.screen;

  const GameScreenScene game = BuildGameScreen(*screens, canvasHeight, ui);
  // One balance display: the top bar's, also while a level is in play.
  if (game.coinCounter && game.coinCounter != ui->coinCounter) game.coinCounter->setActive(false);
  // BuildGameScreen gives the game a coin label of its own and lends it to the controller only if
  // that has none. Pointing the game at the controller's label keeps it from writing to the
  // counter hidden above.
  game.game->txtCoin = ui->txtCoin;
  out.game = game.game;
  out.board = game.board;
  ui->SetBoard(game.board);
  // Its press effect ends at 0.6, like every back button.
  ui::restAtScale(game.btnBackGame, 0.6f);

  const CompleteScreenScene complete = BuildCompleteScreen(*screens, canvasHeight);
  ui->completeScreen = complete.root;
  ui->completeScreen1 = complete.screen;
  ui->btnNextLv = complete.btnNext;
  ui->btnCollect = complete.btnCollect;
  if (complete.btnNext)
    if (auto* next = complete.btnNext->getComponent<engine::Button>())
      next->onClick.add(ui, &UIController::BtnNextLevelOnClick);
  out.complete = complete.screen;
  ui->changeMemberScr = BuildChangeMemberTemplate(*canvas, canvasHeight);
  // Only stored here and run later, after this function has returned, so the height is captured by
  // value.
  ui->makeDailyPuzScreen = [canvasHeight](View& at) {
    return BuildDailyPuzzleScreen(at, canvasHeight);
  };

  BuildLoadingScreen(*canvas, canvasHeight, ui);
  BuildSettingsPopup(*canvas, canvasHeight, ui);
  BuildKeyFocusFrame(*canvas, ui);
  BuildCoinEffects(*canvas, ui);
  BuildPolicyPopup(*canvas, canvasHeight, ui);
  BuildRewardPopups(*canvas, canvasHeight, ui, out.game,
                    {options.storePageUrl, options.moreGamesUrl});
  // Cleared after the popup builders, so a manager registered by one of them does not stay
  // reachable through the controller.
  if (!options.dailyGift) ui->dailyGiftManager = nullptr;
  if (!options.privacyPolicyUrl.empty() && ui->PopupPolicy)
    if (auto* policy = ui->PopupPolicy->getComponent<PolicyPopup>())
      policy->policyUrl = options.privacyPolicyUrl;
  BuildDefinitionCard(*canvas, canvasHeight, ui, options.wordnetDir);
  out.tutorial = BuildTutorials(*canvas, canvasHeight, ui, out.game, out.board);
  if (out.tutorial) out.tutorial->onRatePrompt = [ui] { ui->ShowRate(); };
  // The option holds a value by default, so ads are built unless the caller resets it.
  if (options.ads) {
    out.ads = BuildAds(parent, *canvas, canvasHeight, ui, out.sound, *options.ads);
    if (ui->popupSetting)
      if (auto* setting = ui->popupSetting->getComponent<PopupSetting>())
        setting->saveAdsSwitch = options.ads->saveSwitch;
  }

  BuildAccessibilityLook(*canvas, ui, game.game);

  // Without this option the result's `autoplay` stays null, which loadGameScene takes as no bot
  // and so installs no exit code.
  if (options.autoplay) {
    View* botView = parent.addChild("Autoplay");
    out.autoplay = botView->addComponent<Autoplay>(*options.autoplay);
  }
  return out;
}

}  // namespace scene
