// Taps on the grid's cells: a found answer's cell opens the definition card with the answers
// through it, any other cell keeps its tap for the bull's-eye mode or lets it pass.
#include <string>
#include <vector>

#include "boosters_fixture.h"
#include "definitions/wordnet_fixture.h"
#include "scene/definition_card_scene.h"
#include "ui/definition_card.h"

namespace {

using definitions::PartOfSpeech;

class DefinitionTaps : public BoostersTest {
 protected:
  void SetUp() override {
    BoostersTest::SetUp();
    wordnet.word(PartOfSpeech::Noun, "seat", {"furniture that is designed for sitting on"});
    wordnet.word(PartOfSpeech::Verb, "eat", {"take in solid food"});
    wordnet.write();
    card = scene::BuildDefinitionCard(*ui->view(), 1920, ui, wordnet.dir());
    h->runFrames(1);
  }
  std::vector<std::string> pages() {
    std::vector<std::string> out;
    if (!card->IsOpen()) return out;
    for (size_t k = 0; k < card->PageCount(); ++k) {
      out.push_back(card->CurrentWord());
      card->ShowNext();
    }
    return out;
  }
  void closeCard() {
    h->pressKey(engine::Key::Escape);
    ASSERT_FALSE(card->IsOpen());
  }

  definitions_test::WordNetFixture wordnet;
  DefinitionCard* card = nullptr;
};

TEST_F(DefinitionTaps, AFoundAnswersCellOpensTheCardWithTheAnswersThroughIt) {
  open(kSeat);
  traceAndSettle("SEAT");
  traceAndSettle("EAT");
  // Row 0 spells SEAT; EAT runs down from (1, 0), TEA (not found) down from (3, 0).
  const struct {
    int x, y;
    std::vector<std::string> words;
  } cases[] = {
      {0, 0, {"SEAT"}}, {1, 0, {"SEAT", "EAT"}},  // crossing: across first
      {1, 1, {"EAT"}},  {3, 0, {"SEAT"}},         // TEA is not found yet
      {3, 1, {}},                                 // hidden
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    h->tap(at(c.x, c.y)->view());
    EXPECT_EQ(pages(), c.words);
    if (card->IsOpen()) closeCard();
  }

  h->tap(at(0, 0)->view());
  EXPECT_EQ(card->txtWord->text(), "SEAT");
  EXPECT_EQ(card->txtKind->text(), "noun");
  EXPECT_EQ(card->txtDefinition->text(), "furniture that is designed for sitting on");
  // While the card is up the wheel cannot be traced behind it; a tap closes it.
  h->press(board->FindBtnChar('T')->view());
  EXPECT_FALSE(board->isChoosing);
  h->release();
  EXPECT_FALSE(card->IsOpen());
  traceAndSettle("TEA");  // and the wheel works again
  EXPECT_TRUE(word("TEA").isCheck);
}

TEST_F(DefinitionTaps, TheBullsEyeModeKeepsEveryCellTap) {
  open(kSeat);
  traceAndSettle("SEAT");
  at(1, 2)->SetCellPlaying("T");  // shown by a booster: a letter, not a found answer
  h->tap(at(1, 2)->view());
  EXPECT_FALSE(card->IsOpen());

  prefs().setInt("HintChs", 1);
  ui->BtnHintChooseOnClick();
  h->runFor(0.35);
  h->tap(at(0, 0)->view());  // found, but the mode is open
  EXPECT_FALSE(card->IsOpen());
  h->tap(at(3, 1)->view());  // a target: the shot
  EXPECT_FALSE(card->IsOpen());
  h->runFor(1.6);
  EXPECT_TRUE(at(3, 1)->isCheck());
  EXPECT_EQ(prefs().getInt("HintChs", 0), 0);

  // Closed by the shot: found cells answer with the card again.
  h->tap(at(0, 0)->view());
  EXPECT_EQ(card->CurrentWord(), "SEAT");
}

}  // namespace
