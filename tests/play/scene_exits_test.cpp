// The pause panel's ways out: restart and home save the shop once the guide is over, and
// during the guide save nothing, so the guide starts again with a fresh starter box.
#include "platform/savegame/snapshot_database.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class SceneExits : public PlayedShop<ModeConstant> {
 protected:
  bool snapshot_written() {
    SnapshotDatabase saves(this->saves_.path());
    const std::string name = std::string(profile_of(TypeParamMode::value).gameplay_scene);
    return saves.read(name + ".snapshot.json").outcome == SnapshotRead::Outcome::read;
  }
  using TypeParamMode = ModeConstant;
};
TYPED_TEST_SUITE(SceneExits, Modes);

TYPED_TEST(SceneExits, LeavingDuringTheGuideStartsItAgainKeepingTheCash) {
  const std::string scene(profile_of(TypeParam::value).gameplay_scene);
  this->store().set_float(this->keys().cash, 7.5f);
  auto& m = this->open(false);
  this->pick_up(this->starter_box());
  ASSERT_EQ(m.guide.step(), GuideStep::fill_first_shelf);

  this->pause_and("Restart");
  EXPECT_TRUE(this->loading_screen_up());
  EXPECT_GE(this->wait_for_scene(scene), 5.0 - 1e-6);
  EXPECT_FALSE(this->snapshot_written()) << "nothing is saved during the guide";
  EXPECT_EQ(this->manager().guide.step(), GuideStep::pick_up_starter_box);
  EXPECT_EQ(this->boxes_standing().size(), 1u) << "one fresh starter box";
  EXPECT_TRUE(this->shown(this->manager().guide.pointers[0]));
  EXPECT_FLOAT_EQ(this->cash(), 7.5f);
  EXPECT_EQ(this->store().get_int(this->keys().level), 1);
}

TYPED_TEST(SceneExits, PauseAndRestartAfterTheGuideSaveTheShopAtOnce) {
  const std::string scene(profile_of(TypeParam::value).gameplay_scene);
  this->open(true);
  this->delivered_box(0, 12);
  ASSERT_TRUE(this->click("HUD/Pause"));
  EXPECT_TRUE(this->snapshot_written()) << "pause saves";
  ASSERT_TRUE(this->click("HUD/PausePanel/Resume"));
  EXPECT_FALSE(this->shown_at("HUD/PausePanel"));

  this->pause_and("Restart");
  EXPECT_TRUE(this->loading_screen_up());
  EXPECT_EQ(this->world().scenes().scene_at(0).name, scene) << "still the old scene";
  this->wait_for_scene(scene);
  EXPECT_EQ(this->boxes_standing().size(), 1u) << "the saved box is back";
}

}  // namespace
}  // namespace sk::test
