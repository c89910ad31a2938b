// Addresses the game opens: only well-formed web and software-centre addresses leave the game,
// and the policy notice's text and the store button open theirs.
#include "ui/open_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/platform.h"
#include "ui/popups/popup_policy.h"
#include "ui/ui_controller.h"

namespace {

// Swaps in an opener that only records each address, so the tests see what would leave the game
// without launching anything.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  // The opener's lambda captures this fixture, so it is cleared before the fixture is destroyed;
  // the silenced log sink is taken out as well.
  void TearDown() override {
    SetUrlOpener({});
    engine::log::setSink(nullptr);
  }
  std::vector<std::string> opened;
};

TEST_F(OpenUrlTest, OnlyWellFormedAddressesAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  };
  for (Case c : {Case{"https://crosswheel.github.io/privacy.html", true},
                 Case{"http://example.org/a?b=c&d=e", true},
                 Case{"appstream://io.github.crosswheel.Crosswheel", true},
                 Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                 Case{"https://example.org/a b", false}, Case{"https://example.org/\n--x", false},
                 Case{"-https://example.org", false}, Case{"", false},
                 Case{"https://example.org/\xC3\xA9", false}}) {
    // The predicate and the opener are asked separately and must agree on every address. The
    // address itself is the failure message, since the cases share one line.
    EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
    EXPECT_EQ(OpenUrl(c.url), c.ok) << c.url;
  }
  // Three of the ten cases are openable, and each reached the opener once: asking IsOpenableUrl
  // opens nothing, and refused addresses never arrive.
  EXPECT_EQ(opened.size(), 3u);
  // 3008 characters, each of them plain, so length alone is the reason to refuse.
  EXPECT_FALSE(IsOpenableUrl("https://" + std::string(3000, 'a')));
}

TEST_F(OpenUrlTest, ThePolicyTextAndTheStoreButtonOpenTheirPages) {
  PolicyPopup policy;
  policy.OpenContent();
  UIController ui;
  ui.BtnMoregame();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], PolicyPopup::kPolicyUrl);
  EXPECT_EQ(opened[1], std::string("appstream://") + engine::kApplicationId);
}

}  // namespace
