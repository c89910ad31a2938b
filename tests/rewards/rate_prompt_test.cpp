// The rate prompt: its stars, its disabled button, and when it asks again.
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "gifts_fixture.h"
#include "ui/open_url.h"
#include "ui/popups/popup_rate.h"

namespace {

// Catches the addresses the prompt opens in a list, so a test can check them and no real page is
// launched.
class RateTest : public GiftsTest {
 protected:
  void SetUp() override {
    GiftsTest::SetUp();
    SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    // The opener captures this fixture, so it is cleared before the rest is torn down.
    SetUrlOpener({});
    GiftsTest::TearDown();
  }
  // Gives null both for no prompt and for more than one, so a non-null result also proves there is
  // exactly one. Closed prompts still awaiting destruction are not counted.
  PopupRate* prompt() const {
    std::vector<PopupRate*> up;
    for (const auto& child : game.ui->view()->children())
      if (auto* rate = child->getComponent<PopupRate>(); rate && !child->isPendingDestroy())
        up.push_back(rate);
    return up.size() == 1 ? up.front() : nullptr;
  }
  // Counts the stars whose colour equals the prompt's lit colour. It needs an open prompt, since
  // the pointer is not checked.
  int lit() const {
    int n = 0;
    for (const engine::Image* star : prompt()->lstStar) n += star->color == prompt()->imgOn;
    return n;
  }
  std::vector<std::string> opened;
};

TEST_F(RateTest, TheButtonWaitsForAStarAndRatingNeverAsksAgain) {
  start(false);
  ASSERT_TRUE(loaded());
  game.ui->ShowRate();
  game.ui->ShowRate();  // one prompt at a time
  h->runFor(0.5);
  ASSERT_NE(prompt(), nullptr);
  h->tap(prompt()->btnRate->view());
  h->runFor(0.5);
  EXPECT_EQ(prefs().getInt("Rate", 0), 0);  // disabled: nothing happened
  EXPECT_NE(prompt(), nullptr);

  h->tap(prompt()->lstStar[4]->view());
  h->tap(prompt()->lstStar[1]->view());
  EXPECT_EQ(lit(), 5);  // five, then two, leaves all five lit
  EXPECT_TRUE(prompt()->btnRate->interactable);
  h->tap(prompt()->btnRate->view());
  h->runFor(1.0);
  EXPECT_EQ(prefs().getInt("Rate", 0), 1);
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"appstream://io.github.crosswheel.Crosswheel"}));
  EXPECT_FALSE(game.ui->groupPopup->activeSelf());

  // The stored "Rate" of 1 now keeps the prompt from appearing at all.
  game.ui->ShowRate();
  h->runFor(0.5);
  EXPECT_EQ(prompt(), nullptr);
}

TEST_F(RateTest, ClosedWithoutRatingItAsksAgainAtItsNextOccasion) {
  start(false);
  ASSERT_TRUE(loaded());
  game.ui->ShowRate();
  h->runFor(0.5);
  // A star is lit before closing to show that choosing one stores nothing and opens no page. Only
  // the rate button does that.
  h->tap(prompt()->lstStar[2]->view());
  h->tap(prompt()->btnExit->view());
  h->runFor(1.0);
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_EQ(prefs().getInt("Rate", 0), 0);
  EXPECT_TRUE(opened.empty());

  game.ui->ShowRate();
  h->runFor(0.5);
  ASSERT_NE(prompt(), nullptr);
  // Three stars were lit in the closed prompt, so zero here means the choice was not carried over.
  EXPECT_EQ(lit(), 0);  // a fresh prompt
  EXPECT_FALSE(prompt()->btnRate->interactable);
}

}  // namespace
