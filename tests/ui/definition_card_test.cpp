// The definition card: what it shows for a word, an inflection and a word the dictionary lacks,
// its pages, keys and taps, and the ways to it from the bonus-word list and the level complete
// screen.
#include "ui/definition_card.h"

#include <string>
#include <vector>

#include "definitions/wordnet_fixture.h"
#include "engine/text.h"
#include "engine/view.h"
#include "flow/flow_fixture.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

using definitions::PartOfSpeech;

class DefinitionCardTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    wordnet.word(PartOfSpeech::Noun, "seat", {"furniture that is designed for sitting on"});
    wordnet.word(PartOfSpeech::Verb, "eat", {"take in solid food"});
    wordnet.word(PartOfSpeech::Noun, "tea", {"a beverage made by steeping tea leaves in water"});
  }
  // The game on its main screen, the card reading the small dictionary (written only now:
  // nothing may have been read from it while the game started).
  void bootToMain(int level = 1, int shown = 2) {
    pointAt(0, 1, level, shown);
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", 2);
    boot();
    card = game.ui->definitionCard;
    ASSERT_NE(card, nullptr);
    card->SetDictionaryFolder(wordnet.dir());
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
    h->runFor(1.2);
    wordnet.write();
  }
  bool shown(const engine::View* v) const { return v && v->activeInHierarchy(); }

  definitions_test::WordNetFixture wordnet;
  DefinitionCard* card = nullptr;
};

TEST_F(DefinitionCardTest, ShowsDefinitionsInflectionsAndWhatIsMissing) {
  bootToMain();
  card->Show({"SEATS", "qzx", "Eat"});
  ASSERT_TRUE(card->IsOpen());
  h->runFor(0.4);  // the panel's pop-in
  const struct {
    const char *word, *kind, *text;
  } pages[] = {
      {"SEATS", "noun, from seat", "furniture that is designed for sitting on"},
      {"QZX", "", DefinitionCard::kNoDefinition},
      {"EAT", "verb", "take in solid food"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.word);
    EXPECT_EQ(card->txtWord->text(), p.word);
    EXPECT_EQ(card->txtKind->text(), p.kind);
    EXPECT_EQ(card->txtDefinition->text(), p.text);
    EXPECT_TRUE(shown(card->btnNext));
    h->pressKey(engine::Key::Right);
  }
  EXPECT_EQ(card->txtPage->text(), "1 / 3");  // round again
  h->pressKey(engine::Key::Left);
  EXPECT_EQ(card->CurrentWord(), "Eat");
  h->tap(card->btnPrevious);
  EXPECT_EQ(card->CurrentWord(), "qzx");
  h->tap(card->view());  // anywhere but the arrows
  EXPECT_FALSE(card->IsOpen());

  // One word: no pages; Escape closes it and leaves the main screen as it was.
  card->Show({"TEA"});
  EXPECT_FALSE(shown(card->btnNext));
  EXPECT_EQ(card->txtPage->text(), "");
  h->pressKey(engine::Key::Escape);
  EXPECT_FALSE(card->IsOpen());
  EXPECT_TRUE(shown(game.ui->mainScreen));

  // Without the dictionary's files every word says so.
  card->SetDictionaryFolder(h->tempDir() / "no-dictionary");
  card->Show({"SEAT"});
  EXPECT_EQ(card->txtDefinition->text(), DefinitionCard::kNoDefinition);
}

TEST_F(DefinitionCardTest, BonusWordsFoundAnswersAndTheCompletedLevelsAnswersOpenTheCard) {
  bootToMain();
  h->pressKey(engine::Key::Enter);  // Play: SEAT, EAT, TEA
  ASSERT_TRUE(waitPlayable());
  h->runFor(0.6);

  game.board->RestorePlay().RestoreBonusWords({"TEAS"});
  game.game->BtnDictOnClick();
  h->runFor(0.5);
  const engine::View* entry = nullptr;
  for (const auto& c : game.game->groupBonus->children())
    if (c->activeSelf()) entry = c.get();
  ASSERT_NE(entry, nullptr);
  h->tap(entry);
  EXPECT_EQ(card->CurrentWord(), "TEAS");
  EXPECT_EQ(card->txtKind->text(), "noun, from tea");
  h->typeText("s");  // keys go to the card, not behind it
  h->pressKey(engine::Key::Escape);
  EXPECT_FALSE(card->IsOpen());
  EXPECT_TRUE(shown(game.game->popupBonusWord));  // the list stays
  h->pressKey(engine::Key::Tab);                  // the keyboard's way to the same card
  EXPECT_EQ(card->CurrentWord(), "TEAS");
  h->pressKey(engine::Key::Escape);
  h->pressKey(engine::Key::Escape);
  h->runFor(0.5);
  game.board->RestorePlay().RestoreBonusWords({});

  h->pressKey(engine::Key::Tab);  // nothing found yet: no card
  EXPECT_FALSE(card->IsOpen());
  trace("SEAT");
  h->runFor(1.6);
  h->pressKey(engine::Key::Tab);  // in a level: the answers found so far
  EXPECT_EQ(card->CurrentWord(), "SEAT");
  EXPECT_EQ(card->PageCount(), 1u);
  h->pressKey(engine::Key::Escape);
  EXPECT_TRUE(game.board->isPlaying);  // Escape closed the card, not the level

  for (const char* w : {"EAT", "TEA"}) {
    trace(w);
    h->runFor(1.6);
  }
  ASSERT_TRUE(h->runUntil([this] { return shown(game.ui->completeScreen); }, 8.0));
  h->pressKey(engine::Key::D);
  ASSERT_TRUE(card->IsOpen());
  EXPECT_EQ(card->PageCount(), 3u);
  EXPECT_EQ(card->CurrentWord(), "SEAT");
  h->pressKey(engine::Key::Enter);  // closes the card, does not press Next
  EXPECT_FALSE(card->IsOpen());
  EXPECT_TRUE(shown(game.ui->completeScreen));
}

}  // namespace
