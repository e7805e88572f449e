// The main menu's video: five dollars of grocery cash for a rewarded ad watched to the end.
#include <gtest/gtest.h>

#include "scene_flow_player.h"

namespace sk {
namespace {

class VideoReward : public test::SceneFlowPlayer {
 protected:
  void SetUp() override {
    SceneFlowPlayer::SetUp();
    store.set_float(grocery_keys().cash, 2.5f);
    open("MainMenu");
  }
  float cash() const { return store.get_float(grocery_keys().cash); }
  bool registered() const {
    return AdManager::rewarded_ad_reward.contains(MainMenuManager::reward_key());
  }
};

TEST_F(VideoReward, AVideoWatchedToTheEndPaysFiveDollarsToTheGroceryCash) {
  const AdId video = load(FullScreenAdKind::rewarded);
  ASSERT_TRUE(video);
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/WatchVideo"));
  ASSERT_TRUE(network->called(fmt::format("show {}", video.value)));
  EXPECT_FLOAT_EQ(cash(), 2.5f) << "nothing before the end of the video";

  network->earn_reward(video);
  EXPECT_FLOAT_EQ(cash(), 7.5f);
  EXPECT_FALSE(registered()) << "the reward takes itself off";
  EXPECT_FLOAT_EQ(store.get_float(electronics_keys().cash), 0.0f);
}

TEST_F(VideoReward, WithoutAVideoNothingIsPaidAndTheRewardWaitsOnceForTheNextVideoAnywhere) {
  MainMenuManager::current_mode = 0;  // the electronics chosen last: still the grocery cash
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/WatchVideo"));
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/WatchVideo"));
  EXPECT_FLOAT_EQ(cash(), 2.5f);
  EXPECT_EQ(network->count("show "), 0);
  EXPECT_TRUE(registered());
  EXPECT_EQ(AdManager::rewarded_ad_reward.size(), 1u) << "registered once";

  // Later, elsewhere in the game, another caller's video is watched to the end.
  open("GamePlay");
  const AdId video = load(FullScreenAdKind::rewarded);
  AdManager::show_rewarded_ad();
  network->earn_reward(video);
  EXPECT_FLOAT_EQ(cash(), 7.5f);
  EXPECT_FALSE(registered());
  AdManager::rewarded_ad_reward.raise();
  EXPECT_FLOAT_EQ(cash(), 7.5f) << "paid once";
}

}  // namespace
}  // namespace sk
