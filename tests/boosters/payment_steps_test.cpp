// Each booster's payment and the letters it buys reach the store in one commit, so a kill can
// never keep the one without the other; and a store that cannot save says so once per kind of
// problem while the game goes on.
#include "boosters_fixture.h"
#include "engine/image.h"

namespace {

using PaymentSteps = BoostersTest;

// What one commit put on disk: the balance, the stocks and the shown cells.
struct Saved {
  int coins, hint, rocket, bullseye;
  std::string cells;
};

TEST_F(PaymentSteps, EachBoosterPaysInTheCommitThatStoresWhatItReveals) {
  const struct {
    const char* name;
    const char* stockKey;
    int stock;
  } cases[] = {
      {"hint from stock", "HintRnd", 1},       {"hint for coins", "HintRnd", 0},
      {"rocket from stock", "Rocket", 1},      {"rocket for coins", "Rocket", 0},
      {"bull's-eye from stock", "HintChs", 1}, {"bull's-eye for coins", "HintChs", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(kSeat);
    prefs().step([&] {
      for (const char* key : {"HintRnd", "Rocket", "HintChs"}) prefs().setInt(key, 0);
      prefs().setInt(c.stockKey, c.stock);
      prefs().setInt("Coin", 1000);
    });
    const std::string cellsBefore = prefs().getString("CellPlaying");
    std::vector<Saved> saved;
    prefs().setCommitObserver([&](engine::PrefsStore::CommitPoint point) {
      if (point != engine::PrefsStore::CommitPoint::After) return;
      saved.push_back({coins(), prefs().getInt("HintRnd", 0), prefs().getInt("Rocket", 0),
                       prefs().getInt("HintChs", 0), prefs().getString("CellPlaying")});
    });
    const std::string key = c.stockKey;
    if (key == "HintRnd") {
      ui->BtnHintRandomOnClick();
    } else if (key == "Rocket") {
      game->BtnRocketOnClick();
    } else {
      ui->BtnHintChooseOnClick();
      h->runFor(0.35);
      h->tap(at(1, 1)->view());
    }
    h->runFor(1.7);  // every reveal has landed
    prefs().setCommitObserver(nullptr);

    // The first commit that pays already holds the revealed letters.
    auto paid = std::find_if(saved.begin(), saved.end(), [&](const Saved& s) {
      const int stock = key == "HintRnd" ? s.hint : key == "Rocket" ? s.rocket : s.bullseye;
      return s.coins < 1000 || stock < c.stock;
    });
    ASSERT_NE(paid, saved.end());
    EXPECT_NE(paid->cells, cellsBefore);
    EXPECT_EQ(paid->cells, prefs().getString("CellPlaying"));
    // No commit shows letters that were not paid for.
    for (auto it = saved.begin(); it != paid; ++it) EXPECT_EQ(it->cells, cellsBefore);
    h->runFor(1.2);
  }
}

TEST_F(PaymentSteps, ASaveProblemIsShownOncePerKindAndTheGameGoesOn) {
  open(kSeat);
  ui->txtLetterWarning->setText("");
  prefs().limitSizeForTesting(1);  // every later write fails as on a full disk
  const std::string big(64 * 1024, 'x');
  prefs().setString("Ballast", big);
  ASSERT_EQ(prefs().saveProblem(), engine::SaveProblem::DiskFull);
  h->runFrames(1);
  EXPECT_EQ(ui->txtLetterWarning->text(), "Progress can't be saved: disk full");

  ui->txtLetterWarning->setText("");
  traceAndSettle("EAT");  // more failed writes: no second notice, and the word still counts
  EXPECT_EQ(ui->txtLetterWarning->text(), "");
  EXPECT_TRUE(word("EAT").isCheck);
  EXPECT_EQ(prefs().getString("MapPlaying"), "EAT,");  // kept in memory for the next try
  EXPECT_TRUE(prefs().hasUnsavedWrites());
}

}  // namespace
