// The main menu's small panels and pages: exit, settings, the store pages and the promotion.
#include <gtest/gtest.h>

#include "scene_flow_player.h"

namespace sk {
namespace {

// Taps the small panels' buttons on a freshly opened main menu and checks what becomes visible,
// whether a quit was requested and which pages reached the recording browser. Web addresses and
// the promotion switch are shared settings outside the scene, so the tests change them and then
// look at how the menu responds.
class MenuPanels : public test::SceneFlowPlayer {
 protected:
  void SetUp() override {
    SceneFlowPlayer::SetUp();
    open("MainMenu");
  }
};

TEST_F(MenuPanels, TheExitPanelAsksFirstAndYesQuits) {
  EXPECT_FALSE(tap("Canvas/ExitPanel/Yes")) << "hidden until asked";
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Exit"));
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
  ASSERT_TRUE(tap("Canvas/ExitPanel/No"));
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  // Checked between the two visits to the panel, so the request seen at the end can only come from
  // Yes.
  EXPECT_FALSE(world().quit_requested());

  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Exit"));
  ASSERT_TRUE(tap("Canvas/ExitPanel/Yes"));
  EXPECT_TRUE(world().quit_requested());
  EXPECT_TRUE(browser->opened.empty());
}

TEST_F(MenuPanels, TheSettingsPanelOpensAndCloses) {
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Settings"));
  EXPECT_TRUE(shown("Canvas/SettingPanel"));
  ASSERT_TRUE(tap("Canvas/SettingPanel/Close"));
  EXPECT_FALSE(shown("Canvas/SettingPanel"));
}

struct PageCase {
  const char* button;
  // A pointer to member lets each case name the one address it replaces, which the loop writes and
  // later reads back through the same field.
  std::string WebPageAddresses::*address;
  const char* panel;  // opened first, or null
};

TEST_F(MenuPanels, EachPageButtonOpensItsAddressFromTheSettings) {
  const PageCase cases[] = {
      {"Canvas/MainMenuPanel/RateUs", &WebPageAddresses::game_store_page, nullptr},
      {"Canvas/MainMenuPanel/MoreGames", &WebPageAddresses::maker_store_page, nullptr},
      {"Canvas/SettingPanel/PrivacyPolicy", &WebPageAddresses::privacy_policy,
       "Canvas/MainMenuPanel/Settings"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.button);
    // Each case starts from default addresses and changes one field, so a button wired to another
    // field opens a different address and fails.
    WebPageAddresses pages;
    pages.*c.address = "https://pages.example/" + std::string(c.button);
    set_web_page_addresses(pages);
    // The browser is shared by the cases; emptying it lets the comparison demand exactly one page.
    browser->opened.clear();
    if (c.panel != nullptr) {
      // The privacy button sits in the settings panel and takes no tap until that panel is open.
      ASSERT_TRUE(tap(c.panel));
    }
    ASSERT_TRUE(tap(c.button));
    EXPECT_EQ(browser->opened, std::vector<std::string>{pages.*c.address});
  }
}

TEST_F(MenuPanels, TheDefaultStorePagesOpenAndThePrivacyPolicyWaitsForItsAddress) {
  const WebPageAddresses defaults;
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/RateUs"));
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/MoreGames"));
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Settings"));
  ASSERT_TRUE(tap("Canvas/SettingPanel/PrivacyPolicy"));
  // Four taps are accepted but only two pages are expected, in tap order: the privacy tap adds
  // nothing.
  EXPECT_EQ(browser->opened,
            (std::vector<std::string>{defaults.game_store_page, defaults.maker_store_page}));
  EXPECT_TRUE(shown("Canvas/SettingPanel"));
}

TEST_F(MenuPanels, ThePromotionButtonShowsOnlyWhenTheSwitchWasOnAsItsSceneOpened) {
  EXPECT_FALSE(shown("Canvas/MainMenuPanel/Promo")) << "no remote answer yet";
  AdManager::promo_enabled = true;
  // A second of frames shows that a running menu does not pick up the switch.
  run(1.0);
  EXPECT_FALSE(shown("Canvas/MainMenuPanel/Promo")) << "hidden until enabled again";

  WebPageAddresses pages;
  pages.promoted_game_page = "https://pages.example/other-game";
  set_web_page_addresses(pages);
  // The switch is still on from above, and opening the scene anew is what brings the button out.
  open("MainMenu");
  EXPECT_TRUE(shown("Canvas/MainMenuPanel/Promo"));
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Promo"));
  EXPECT_EQ(browser->opened, std::vector<std::string>{pages.promoted_game_page});
}

}  // namespace
}  // namespace sk
