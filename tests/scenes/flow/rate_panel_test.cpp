// The rate panel as the gameplay scenes offer it: rating stores "Yes" before the page opens and
// the panel goes a moment later; cancelling keeps the offer for later.
#include <gtest/gtest.h>

#include "core/sound_board.h"
#include "platform/runtime/audio_source.h"
#include "scene_flow_player.h"

namespace sk {
namespace {

/// A browser that notes what the store held when each page was handed to it.
class StoreWatchingBrowser final : public WebBrowser {
 public:
  explicit StoreWatchingBrowser(const Store& store) : store_(store) {}
  void launch(const std::string& address) override {
    opened.push_back(address);
    rate_us_at_launch = store_.get_string("RateUs", "No");
  }
  std::vector<std::string> opened;
  std::string rate_us_at_launch;

 private:
  const Store& store_;
};

class RatePanel : public test::SceneFlowPlayer {
 protected:
  void SetUp() override {
    SceneFlowPlayer::SetUp();
    set_web_browser(watcher);
    WebPageAddresses pages;
    pages.game_store_page = "https://pages.example/storekeeper";
    set_web_page_addresses(pages);
    panel = copy_of("RatePanel");
    copy_of("SoundBoard");
    frame();
    // Offered, as the gameplay manager does.
    panel->set_active(true);
  }
  ObjectRef copy_of(const char* name) {
    auto prefab = world().scenes().loader().load_template(name);
    EXPECT_TRUE(prefab) << prefab.error();
    return world().instantiate(prefab.value());
  }
  bool tap_on_panel(const char* button) {
    return panel->find_child(button)->get_component<Button>()->click();
  }
  static int key_sounds() { return SoundBoard::instance->key_sound->play_count(); }

  std::shared_ptr<StoreWatchingBrowser> watcher = std::make_shared<StoreWatchingBrowser>(store);
  ObjectRef panel;
};

TEST_F(RatePanel, RatingStoresYesBeforeThePageOpensAndHidesThePanelATenthOfASecondLater) {
  ASSERT_TRUE(tap_on_panel("Rate"));
  EXPECT_EQ(store.get_string("RateUs"), "Yes");
  EXPECT_EQ(watcher->opened, std::vector<std::string>{"https://pages.example/storekeeper"});
  EXPECT_EQ(watcher->rate_us_at_launch, "Yes");
  EXPECT_EQ(key_sounds(), 1);

  run(0.1 - kFrame);
  EXPECT_TRUE(shown(panel));
  run(2 * kFrame);
  EXPECT_FALSE(shown(panel));
}

TEST_F(RatePanel, CancellingHidesThePanelAtOnceAndLeavesTheOfferOpen) {
  ASSERT_TRUE(tap_on_panel("Cancel"));
  EXPECT_FALSE(shown(panel));
  EXPECT_EQ(store.get_string("RateUs", "No"), "No");
  EXPECT_TRUE(watcher->opened.empty());
  EXPECT_EQ(key_sounds(), 1);
}

}  // namespace
}  // namespace sk
