// The second way into the electronics shop: the start router and the menu "MenuManager".
#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "scene_flow_player.h"

namespace sk {
namespace {

class SecondRoute : public test::SceneFlowPlayer {
 protected:
  /// Runs five seconds of loading screen and then checks that `next` was asked for: it runs,
  /// or, while its scene is still to come, its load failed and the screen went down.
  void expect_loaded_after_loading_screen(const char* next, const LogCapture& log) {
    const std::string from = scene();
    run(5.0 - kFrame);
    EXPECT_EQ(scene(), from) << "the loading screen lasts five seconds";
    EXPECT_TRUE(loading_screen_up());
    run(1.0);
    if (scene_exists(next)) {
      EXPECT_EQ(scene(), next);
    } else {
      EXPECT_EQ(scene(), from);
      EXPECT_TRUE(log.contains(fmt::format("'{}' could not be loaded", next)));
      EXPECT_FALSE(loading_screen_up());
    }
  }
};

struct RouteCase {
  const char* name;
  int intro_seen;
  const char* next;
};

TEST_F(SecondRoute, TheRouterSendsAFirstVisitToTheIntroAndLaterOnesToItsMenu) {
  const RouteCase cases[] = {
      {"first visit", 0, "PurchaseScene"},
      {"intro completed", 1, "MenuManager"},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    restart_app();
    store.set_int(electronics_keys().intro_seen, c.intro_seen);
    LogCapture log;
    open("StartRouter");
    EXPECT_TRUE(loading_screen_up());
    expect_loaded_after_loading_screen(c.next, log);
  }
}

TEST_F(SecondRoute, ItsMenuPlaysItsOwnShopAndHasNoPagesToOpen) {
  open("MenuManager");
  for (const char* page : {"Canvas/MainMenuPanel/RateUs", "Canvas/MainMenuPanel/MoreGames"})
    ASSERT_TRUE(tap(page)) << page;
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Settings"));
  ASSERT_TRUE(tap("Canvas/SettingPanel/PrivacyPolicy"));
  ASSERT_TRUE(tap("Canvas/SettingPanel/Close"));
  EXPECT_TRUE(browser->opened.empty());
  EXPECT_FALSE(shown("Canvas/SettingPanel"));

  LogCapture log;
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Play"));
  EXPECT_TRUE(loading_screen_up());
  expect_loaded_after_loading_screen("GpHandler", log);
}

TEST_F(SecondRoute, ItsMenuQuitsFromItsExitPanel) {
  open("MenuManager");
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Exit"));
  ASSERT_TRUE(tap("Canvas/ExitPanel/No"));
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/Exit"));
  ASSERT_TRUE(tap("Canvas/ExitPanel/Yes"));
  EXPECT_TRUE(world().quit_requested());
}

}  // namespace
}  // namespace sk
