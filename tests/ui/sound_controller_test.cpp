// Sound rules on the silent backend: which player an effect goes to, the volume rule of the
// "Sound" switch, music with "Music" off and the switches' stored values.
#include "ui/sound_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine_context.h"
#include "engine/null/audio_null.h"
#include "engine/prefs_store.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "support/fresh_game.h"
#include "ui/sound_bank.h"
#include "ui/ui_controller.h"

namespace {

class SoundControllerTest : public ::testing::Test {
 protected:
  test::FreshGame fresh_;  // this test's own engine and game

  // A controller on a backend with `players` effect players and a clock the test moves.
  SoundController& make(int players) {
    backend = std::make_unique<engine::NullAudioBackend>([this] { return clock; }, players,
                                                         engine::AudioFormat{8000, 1});
    root = engine::View::make("Sound");
    return *root->addComponent<SoundController>(*backend);
  }

  double clock = 0;
  std::unique_ptr<engine::NullAudioBackend> backend;
  std::unique_ptr<engine::View> root;
};

TEST_F(SoundControllerTest, EffectsTakeTheFirstFreePlayerAndAddOneWhenAllAreBusy) {
  SoundController& sound = make(2);
  sound.PlaySound(21, 1);
  sound.PlaySound(22, 1);  // same moment: player 0 is busy
  ASSERT_EQ(backend->history().size(), 2u);
  EXPECT_EQ(backend->history()[0].player, 0);
  EXPECT_EQ(backend->history()[1].player, 1);
  EXPECT_EQ(sound.sources.size(), 2u);

  sound.PlaySound(23, 1);  // both busy: a third player joins and stays
  EXPECT_EQ(backend->history().back().player, 2);
  EXPECT_EQ(sound.sources.size(), 3u);
  EXPECT_EQ(backend->effectPlayerCount(), 3);

  clock += 5;  // every clip has ended
  sound.PlaySound(0, 1);
  EXPECT_EQ(backend->history().back().player, 0);
  EXPECT_EQ(sound.sources.size(), 3u);
}

TEST_F(SoundControllerTest, SoundOffStillPlaysAtVolumeZeroAndRetunesBusyPlayersOnTheWay) {
  SoundController& sound = make(3);
  sound.PlaySound(23, 1);  // long fanfare on player 0
  EXPECT_FLOAT_EQ(backend->history().back().volume, 1.0f);

  engine::current().prefs.setInt("Sound", 0);
  sound.PlaySound(19, 1);
  EXPECT_EQ(backend->history().back().player, 1);
  EXPECT_FLOAT_EQ(backend->history().back().volume, 0.0f);
  // Player 0 was visited on the way to the free one and took the new volume while playing;
  // player 2 was never visited.
  EXPECT_FLOAT_EQ(backend->effectPlayer(0).volume(), 0.0f);
  EXPECT_TRUE(backend->effectPlayer(0).isPlaying());

  engine::current().prefs.setInt("Sound", 1);
  clock += 5;
  sound.PlaySound(19, 1);
  EXPECT_FLOAT_EQ(backend->history().back().volume, 1.0f);
}

TEST_F(SoundControllerTest, NamedEffectsAndBadIndices) {
  SoundController& sound = make(4);
  sound.BtnClick();
  clock += 5;
  sound.PopupOpenClose();
  clock += 5;
  sound.PopupClose();
  ASSERT_EQ(backend->history().size(), 3u);
  EXPECT_EQ(backend->history()[0].clip, sound.lstSfx[19]->name);
  EXPECT_EQ(backend->history()[1].clip, sound.lstSfx[20]->name);
  EXPECT_EQ(backend->history()[2].clip, sound.lstSfx[37]->name);

  for (int bad : {-1, 41, 1000}) sound.PlaySound(bad, 1);
  sound.PlayMusic(3, 0.5f, true);
  EXPECT_EQ(backend->history().size(), 3u);
  EXPECT_FALSE(backend->music().isPlaying());
}

TEST_F(SoundControllerTest, MusicStartedWhileOffIsSilentUntilSwitchedOn) {
  SoundController& sound = make(1);
  engine::current().prefs.setInt("Music", 0);
  sound.PlayMusic(0, 0.5f, true);
  EXPECT_TRUE(backend->music().isPlaying());
  EXPECT_FLOAT_EQ(backend->music().volume(), 0.0f);

  UIController ui;             // the switches live on the screen controller; no views wired
  fresh_.game.sound = &sound;  // the switches reach the music through the context
  ui.BtnMusicPointerUp();
  EXPECT_EQ(engine::current().prefs.getInt("Music", 1), 1);
  EXPECT_FLOAT_EQ(backend->music().volume(), 0.5f);
  EXPECT_TRUE(backend->music().isPlaying());

  ui.BtnMusicPointerUp();
  EXPECT_EQ(engine::current().prefs.getInt("Music", 1), 0);
  EXPECT_TRUE(backend->music().isPaused());
}

TEST_F(SoundControllerTest, ThePlayersVolumesScaleEffectsAndMusicWhileTheirSwitchesAreOn) {
  SoundController& sound = make(2);
  fresh_.game.sound = &sound;
  auto& prefs = engine::current().prefs;
  prefs.setInt("SoundVolume", 70);
  prefs.setInt("MusicVolume", 40);
  sound.PlaySound(21, 1);
  EXPECT_FLOAT_EQ(backend->history().back().volume, 0.7f);
  sound.PlayMusic(0, 0.5f, true);
  EXPECT_FLOAT_EQ(backend->music().volume(), 0.2f);

  prefs.setInt("MusicVolume", 100);
  sound.RefreshMusicVolume();
  EXPECT_FLOAT_EQ(backend->music().volume(), 0.5f);
  UIController ui;
  ui.BtnMusicPointerUp();  // off
  EXPECT_TRUE(backend->music().isPaused());
  prefs.setInt("MusicVolume", 60);
  ui.BtnMusicPointerUp();  // on again at the music volume times the player's
  EXPECT_FLOAT_EQ(backend->music().volume(), 0.3f);
  prefs.setInt("Sound", 0);
  sound.PlaySound(21, 1);
  EXPECT_FLOAT_EQ(backend->history().back().volume, 0.0f);
}

TEST_F(SoundControllerTest, SwitchesStoreTheirValueAndShowTheMatchingViews) {
  auto panel = engine::View::make("Settings");
  UIController ui;
  ui.musicOn = panel->addChild("MusicOn");
  ui.musicOff = panel->addChild("MusicOff");
  ui.txtMusicOn = panel->addChild("TxtMusicOn");
  ui.txtMusicOff = panel->addChild("TxtMusicOff");
  ui.soundOn = panel->addChild("SoundOn");
  ui.soundOff = panel->addChild("SoundOff");
  ui.txtSoundOn = panel->addChild("TxtSoundOn");
  ui.txtSoundOff = panel->addChild("TxtSoundOff");
  ui.SetSwitches();  // fresh install: both on
  EXPECT_TRUE(ui.musicOn->activeSelf());
  EXPECT_FALSE(ui.musicOff->activeSelf());
  EXPECT_TRUE(ui.soundOn->activeSelf());

  ui.BtnSoundPointerUp();
  EXPECT_EQ(engine::current().prefs.getInt("Sound", 1), 0);
  EXPECT_FALSE(ui.soundOn->activeSelf());
  EXPECT_FALSE(ui.txtSoundOn->activeSelf());
  EXPECT_TRUE(ui.soundOff->activeSelf());
  EXPECT_TRUE(ui.txtSoundOff->activeSelf());
  ui.BtnSoundPointerUp();
  EXPECT_EQ(engine::current().prefs.getInt("Sound", 1), 1);
  EXPECT_TRUE(ui.soundOn->activeSelf());

  ui.BtnMusicPointerUp();  // no sound controller: only the store and the views
  EXPECT_EQ(engine::current().prefs.getInt("Music", 1), 0);
  EXPECT_TRUE(ui.musicOff->activeSelf());
  EXPECT_TRUE(ui.txtMusicOff->activeSelf());
  EXPECT_FALSE(ui.musicOn->activeSelf());
}

TEST(SoundBank, FortyOneEffectsInTheBackendFormatWithRisingLetterTones) {
  const engine::AudioFormat format{22050, 1};
  const auto& effects = sound_bank::effects(format);
  ASSERT_EQ(effects.size(), 41u);
  for (const auto& clip : effects) {
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format, format) << clip->name;
    EXPECT_GT(clip->duration(), 0.02) << clip->name;
    EXPECT_LT(clip->duration(), 2.0) << clip->name;
  }
  for (int i = 1; i < sound_bank::kLetterToneCount; ++i)
    EXPECT_GT(sound_bank::letterToneHz(i), sound_bank::letterToneHz(i - 1)) << i;
  EXPECT_EQ(&sound_bank::effects(format), &effects);  // made once per format
  ASSERT_EQ(sound_bank::music(format).size(), 1u);
  EXPECT_GT(sound_bank::music(format)[0]->duration(), 5.0);
}

}  // namespace
