// The three boosters on the board: what they reveal, how they are paid, the lock they share
// with the completion check, the bull's-eye mode, and the hint button's idle nudge.
#include "boosters_fixture.h"
#include "engine/button.h"
#include "engine/image.h"

namespace {

using Boosters = BoostersTest;

int countChildren(const engine::View* parent, const std::string& name) {
  int n = 0;
  for (const auto& c : parent->children())
    if (c->name() == name && !c->isPendingDestroy()) ++n;
  return n;
}

TEST_F(Boosters, RocketRevealsUpToFiveHiddenCells) {
  // The seat level has 8 answer cells; all but `keep` are shown first.
  for (int keep : {2, 5, 6}) {
    SCOPED_TRACE(keep);
    open(kSeat);
    revealAllBut(keep);
    prefs().setInt("Rocket", 1);
    prefs().setInt("level_booster_rocket", 0);
    game->BtnRocketOnClick();
    EXPECT_TRUE(locked());
    EXPECT_EQ(prefs().getInt("Rocket", 0), 0);
    h->runFor(0.6);  // the launcher is up and the projectiles are on their way
    EXPECT_EQ(countChildren(game->view(), "Rocket"), 1);
    EXPECT_EQ(countChildren(game->view(), "FireworkRocket"), std::min(keep, 5));
    h->runFor(1.0);
    EXPECT_EQ(hidden(), keep - std::min(keep, 5));
    EXPECT_EQ(countChildren(game->view(), "Rocket"), 0);
    h->runFor(0.2);
    EXPECT_EQ(countChildren(game->view(), "FireworkRocket"), 0);  // each destroyed on arrival
    EXPECT_EQ(prefs().getInt("level_booster_rocket", 0), 1);
    h->runFor(1.0);  // the completion check after the reveal
    if (keep > 5) {
      EXPECT_TRUE(unlocked());
      EXPECT_TRUE(board->isPlaying);
    }
  }
}

TEST_F(Boosters, OneRocketCompletesSeveralWordsAndTheLevelKeepingTheLock) {
  open(kSeat);
  revealAllBut(2);  // one letter of EAT and one of TEA left; SEAT is all shown
  prefs().setInt("Coin", 300);
  game->BtnRocketOnClick();
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(prefs().getInt("level_use_money", 0), -300);
  h->runFor(1.6);
  for (const InfoWord& w : board->play().answers()) EXPECT_TRUE(w.isCheck) << w.word;
  // The solved look: white letter on the theme tint.
  EXPECT_EQ(at(1, 2)->txtChar->color, engine::Color::white());
  h->runFor(1.1);
  EXPECT_FALSE(board->isPlaying);  // the end sequence runs
  EXPECT_TRUE(locked());
  h->runFor(1.5);
  EXPECT_TRUE(locked());
  game->BtnRocketOnClick();  // nothing left to pay for
  EXPECT_EQ(coins(), 0);
}

TEST_F(Boosters, HintOnTheLastHiddenCellRevealsItAndEndsTheLevel) {
  open(kSeat);
  revealAllBut(1);
  Cell* last = board->HiddenAnswerCells().front();
  prefs().setInt("HintRnd", 1);
  ui->BtnHintRandomOnClick();
  EXPECT_TRUE(last->isCheck());
  EXPECT_TRUE(locked());
  EXPECT_EQ(countChildren(last->view(), "EffHint"), 1);
  h->runFor(0.45);
  EXPECT_TRUE(word("TEA").isCheck);
  h->runFor(1.0);
  EXPECT_EQ(countChildren(last->view(), "EffHint"), 0);
  EXPECT_FALSE(board->isPlaying);
  EXPECT_TRUE(locked());
  EXPECT_EQ(prefs().getInt("level_booster_hint", 0), 1);
}

TEST_F(Boosters, PaymentTakesTheStockFirstThenCoinsAndRefusesWhenShort) {
  const struct {
    const char* booster;
    const char* stockKey;
    int stock, coins;
    bool used;
    int stockAfter, coinsAfter;
  } cases[] = {
      {"hint", "HintRnd", 1, 0, true, 0, 0},     {"hint", "HintRnd", 0, 150, true, 0, 50},
      {"hint", "HintRnd", 0, 99, false, 0, 99},  {"rocket", "Rocket", 1, 0, true, 0, 0},
      {"rocket", "Rocket", 0, 300, true, 0, 0},  {"rocket", "Rocket", 0, 299, false, 0, 299},
      {"hint", "HintRnd", 2, 500, true, 1, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.booster) + " stock " + std::to_string(c.stock) + " coins " +
                 std::to_string(c.coins));
    open(kSeat);
    prefs().setInt(c.stockKey, c.stock);
    prefs().setInt("Coin", c.coins);
    ui->txtLetterWarning->setText("");
    const int before = hidden();
    const int unpaid = coinSquares();
    if (std::string(c.booster) == "hint")
      ui->BtnHintRandomOnClick();
    else
      game->BtnRocketOnClick();
    EXPECT_EQ(prefs().getInt(c.stockKey, 0), c.stockAfter);
    // The revealed squares' coins are paid with the booster, in its step.
    EXPECT_EQ(coins(), c.coinsAfter + unpaid - coinSquares());
    EXPECT_EQ(locked(), c.used);
    EXPECT_EQ(ui->txtLetterWarning->text(), c.used ? "" : "Not enough coins");
    h->runFor(1.7);
    EXPECT_EQ(hidden() < before, c.used);
  }
}

TEST_F(Boosters, TheLastStockIsUsedBeforeCoinsAndTheBadgeThenShowsThePrice) {
  engine::View* screen = game->view();
  game->numnRocket = screen->addChild("NumRocket");
  game->txtNumRocket = game->numnRocket->addComponent<engine::Text>();
  game->coinRocket = screen->addChild("CoinRocket");
  game->imgRocket = screen->addChild("ImgRocket")->addComponent<engine::Image>();
  open(kSeat);
  prefs().setInt("Rocket", 1);
  prefs().setInt("Coin", 900);
  game->CheckSupport();
  EXPECT_TRUE(game->numnRocket->activeSelf());
  EXPECT_EQ(game->txtNumRocket->text(), "1");
  const int unpaid = coinSquares();
  game->BtnRocketOnClick();
  EXPECT_EQ(coins(), 900 + unpaid - coinSquares());  // the revealed squares' coins
  EXPECT_FALSE(game->numnRocket->activeSelf());
  EXPECT_TRUE(game->coinRocket->activeSelf());
  EXPECT_EQ(game->imgRocket->picture, game->rocketCoin);
  h->runFor(2.7);
  const int balance = coins() + coinSquares();
  game->BtnRocketOnClick();  // no stock left: now it costs coins
  EXPECT_EQ(coins() + coinSquares(), balance - 300);
}

TEST_F(Boosters, BullsEyeModeOpenedAndClosedWithoutAShotCostsNothing) {
  open(kSeat);
  prefs().setInt("Coin", 0);
  ui->BtnHintChooseOnClick();
  EXPECT_FALSE(effects.btnCloseHintChoose->activeSelf());  // neither stock nor coins
  EXPECT_EQ(ui->txtLetterWarning->text(), "Not enough coins");

  prefs().setInt("Coin", 250);
  at(0, 0)->SetCellPlaying("S");
  ui->BtnHintChooseOnClick();
  EXPECT_TRUE(effects.btnCloseHintChoose->activeSelf());
  EXPECT_TRUE(effects.tipBulleyes->activeSelf());
  EXPECT_TRUE(effects.blackPanel->activeSelf());
  h->runFor(0.35);
  EXPECT_NEAR(ui->blackPanel->color.a, 0.7f, 1e-3);
  EXPECT_NEAR(at(0, 0)->imgShadow->color.a, 0.5f, 1e-3);  // shown: shaded, not tappable
  EXPECT_FALSE(at(0, 0)->btnHintClick->interactable);
  EXPECT_TRUE(at(1, 0)->square->view()->activeSelf());  // hidden: lit and tappable
  EXPECT_TRUE(at(1, 0)->btnHintClick->interactable);
  // While the mode is open the hint and the rocket cannot spend the balance its shot needs.
  EXPECT_TRUE(board->isHint && board->isRocket && !board->isBull);
  prefs().setInt("HintRnd", 1);
  ui->BtnHintRandomOnClick();
  game->BtnRocketOnClick();
  EXPECT_EQ(coins(), 250);
  EXPECT_EQ(prefs().getInt("HintRnd", 0), 1);

  h->tap(effects.btnCloseHintChoose);
  h->runFor(0.35);
  EXPECT_FALSE(effects.blackPanel->activeSelf());
  EXPECT_FALSE(effects.btnCloseHintChoose->activeSelf());
  EXPECT_FALSE(at(1, 0)->square->view()->activeSelf());
  EXPECT_FALSE(at(1, 0)->btnHintClick->interactable);
  EXPECT_EQ(coins(), 250);
  EXPECT_EQ(prefs().getInt("level_booster_bullseye", 0), 0);
  h->runFor(1.0);  // the completion check after the close frees the other boosters
  EXPECT_TRUE(unlocked());
}

// The shot pays when it lands, and only if the balance covers it then (here a hand-edited
// store took the coins away while the mode was open): no letter, no debt.
TEST_F(Boosters, BullsEyeShotThatTheBalanceNoLongerCoversRevealsNothingAndPaysNothing) {
  open(kSeat);
  prefs().setInt("HintChs", 0);
  prefs().setInt("Coin", 250);
  ui->BtnHintChooseOnClick();
  h->runFor(0.35);
  h->tap(at(1, 1)->view());
  prefs().setInt("Coin", 102);
  h->runFor(1.6);
  EXPECT_FALSE(at(1, 1)->isCheck());
  EXPECT_EQ(coins(), 102);
  EXPECT_FALSE(effects.btnCloseHintChoose->activeSelf());
  EXPECT_EQ(prefs().getInt("level_booster_bullseye", 0), 0);
}

TEST_F(Boosters, BullsEyeShotRevealsTheTappedCellAndPaysWhenItLands) {
  open(kSeat);
  prefs().setInt("HintChs", 1);
  prefs().setInt("Coin", 500);
  for (Cell* target : {at(1, 1), at(3, 2)}) {
    ui->BtnHintChooseOnClick();
    h->runFor(0.35);
    const int purse = prefs().getInt("HintChs", 0) + coins();
    h->tap(target->view());
    EXPECT_TRUE(locked());
    EXPECT_EQ(countChildren(target->view(), "BullEyes"), 1);
    h->tap(at(1, 2)->view());  // one shot per opening
    EXPECT_FALSE(at(1, 2)->isCheck());
    EXPECT_EQ(prefs().getInt("HintChs", 0) + coins(), purse);  // not paid yet
    h->runFor(1.55);
    EXPECT_TRUE(target->isCheck());
    EXPECT_FALSE(at(1, 2)->isCheck());
    EXPECT_FALSE(effects.btnCloseHintChoose->activeSelf());  // closed after the shot
    h->runFor(1.1);
    EXPECT_TRUE(unlocked());
  }
  // The first shot took the stock, the second 200 coins.
  EXPECT_EQ(prefs().getInt("HintChs", 0), 0);
  EXPECT_EQ(coins(), 300);
  EXPECT_EQ(prefs().getInt("level_booster_bullseye", 0), 2);
  EXPECT_EQ(prefs().getInt("level_use_money", 0), -200);
}

TEST_F(Boosters, ALevelLeftWithTheBullsEyeModeOpenStartsTheNextOneWithoutIt) {
  open(kSeat);
  prefs().setInt("HintChs", 1);
  at(0, 0)->SetCellPlaying("S");
  board->SaveCellPlaying();
  ui->BtnHintChooseOnClick();
  h->runFor(0.35);
  reopen(kSeat);  // as the back button and Play again would
  EXPECT_FALSE(effects.blackPanel->activeSelf());
  EXPECT_FALSE(effects.btnCloseHintChoose->activeSelf());
  EXPECT_FALSE(effects.tipBulleyes->activeSelf());
  EXPECT_TRUE(at(0, 0)->isCheck());  // the stored progress came back untouched
  EXPECT_FALSE(at(1, 0)->btnHintClick->enabled());
  EXPECT_EQ(prefs().getInt("HintChs", 0), 1);
}

TEST_F(Boosters, BoosterPressesWhileTracingOrLockedAreIgnored) {
  open(kSeat);
  prefs().setInt("HintRnd", 3);
  h->press(board->FindBtnChar('S')->view());
  ui->BtnHintRandomOnClick();
  EXPECT_EQ(prefs().getInt("HintRnd", 0), 3);
  h->release();
  h->runFor(0.2);
  ui->BtnHintRandomOnClick();
  ui->BtnHintRandomOnClick();  // locked until the completion check
  EXPECT_EQ(prefs().getInt("HintRnd", 0), 2);
  h->runFor(1.1);
  ui->BtnHintRandomOnClick();
  EXPECT_EQ(prefs().getInt("HintRnd", 0), 1);
}

TEST_F(Boosters, HintButtonNudgesSevenSecondsAfterATraceUnlessALetterIsPressed) {
  open(kSeat);
  engine::View* hint = game->btnHint;
  trace("TA");
  h->runFor(6.9);
  EXPECT_FLOAT_EQ(hint->localPosition().x, 420);
  h->runFor(0.15);
  EXPECT_NE(hint->localPosition().x, 420);  // under way
  EXPECT_NEAR(hint->localPosition().x, 420, 5.01);
  h->runFor(0.3);
  EXPECT_FLOAT_EQ(hint->localPosition().x, 420);
  EXPECT_EQ(hint->localPosition().y, -440);
  EXPECT_FALSE(board->isInvoking("ShakeHint"));  // fired once, not re-armed

  trace("TA");
  h->runFor(3.0);
  EXPECT_TRUE(board->isInvoking("ShakeHint"));
  h->press(board->FindBtnChar('S')->view());
  EXPECT_FALSE(board->isInvoking("ShakeHint"));
  h->runFor(5.0);
  EXPECT_FLOAT_EQ(hint->localPosition().x, 420);
  h->release();
}

}  // namespace
