// The pause panel's ways out: restart and home save the shop once the guide is over, and
// during the guide save nothing, so the guide starts again with a fresh starter box.
#include "platform/savegame/snapshot_database.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

// Tells whether the shop's snapshot can be read from disk. It opens its own database on the data
// directory, so the answer doesn't rest on the running game's state. Any outcome but `read` gives
// false. The grocery's scene `GamePlay`, for example, is looked up as `GamePlay.snapshot.json`
// under `saves`.
template <class ModeConstant>
bool snapshot_written(const std::filesystem::path& data_dir) {
  SnapshotDatabase saves(data_dir / "saves");
  const std::string name = std::string(profile_of(ModeConstant::value).gameplay_scene);
  return saves.read(name + ".snapshot.json").outcome == SnapshotRead::Outcome::read;
}

template <class ModeConstant>
class SceneExits : public PlayedShop<ModeConstant> {};
TYPED_TEST_SUITE(SceneExits, BothShops, ShopName);

TYPED_TEST(SceneExits, LeavingDuringTheGuideStartsItAgainKeepingTheCash) {
  const std::string scene(profile_of(TypeParam::value).gameplay_scene);
  this->open();
  const float cash = this->cash();
  // Moves the guide past its first step; otherwise finding `pick_up_starter_box` after the restart
  // would not show that the guide had started again.
  this->hands().pick_up_nearest_box();
  ASSERT_EQ(this->sight().guide_step(), GuideStep::fill_first_shelf);

  this->hands().pause_and("Restart");
  EXPECT_TRUE(this->loading_screen_up());
  // The small slack keeps floating-point rounding from failing a wait of exactly five seconds.
  EXPECT_GE(this->wait_for_scene(scene), 5.0 - 1e-6);
  EXPECT_FALSE(snapshot_written<TypeParam>(this->data_dir()))
      << "nothing is saved during the guide";
  EXPECT_EQ(this->sight().guide_step(), GuideStep::pick_up_starter_box);
  // If the box picked up before the restart came back beside the new one, this would be 2.
  EXPECT_EQ(this->boxes_standing().size(), 1u) << "one fresh starter box";
  EXPECT_TRUE(this->shown(this->manager().guide.pointers[0]));
  EXPECT_FLOAT_EQ(this->cash(), cash);
  EXPECT_EQ(this->sight().level(), 1);
}

template <class ModeConstant>
class SceneExitsAfterTheGuide : public PlayedShop<ModeConstant> {
 protected:
  SceneExitsAfterTheGuide() : PlayedShop<ModeConstant>("autopilot_day") {}
};
TYPED_TEST_SUITE(SceneExitsAfterTheGuide, BothShops, ShopName);

TYPED_TEST(SceneExitsAfterTheGuide, PauseAndRestartSaveTheShopAtOnce) {
  const std::string scene(profile_of(TypeParam::value).gameplay_scene);
  this->open();
  ASSERT_EQ(this->boxes_standing().size(), 1u) << "the first day left one box";
  // The box in the player's hands when the pause comes.
  this->hands().pick_up_nearest_box();
  ASSERT_TRUE(this->click("HUD/Pause"));
  EXPECT_TRUE(snapshot_written<TypeParam>(this->data_dir())) << "pause saves";
  ASSERT_TRUE(this->click("HUD/PausePanel/Resume"));
  EXPECT_FALSE(this->shown_at("HUD/PausePanel"));

  this->hands().pause_and("Restart");
  EXPECT_TRUE(this->loading_screen_up());
  // Restart leads to a scene of the same name, so the name alone can't show that the reload is
  // over.
  EXPECT_EQ(this->player().scene_name(), scene) << "still the old scene";
  this->wait_for_scene(scene);
  // The box was in hand when saved, so it may come back held or standing: 0 + 1 and 1 + 0 both
  // pass, while a lost box gives 0 and a doubled one 2.
  ASSERT_EQ(this->boxes_standing().size() + (this->sight().held_box() != nullptr ? 1u : 0u), 1u)
      << "the saved box is back";
}

}  // namespace
}  // namespace sk::test
