// The intro's edge cases: skipping, checkpoints met twice or without a flag, a finish that does
// not exist, no sound board, the interstitial switch, and leaving before the end.
#include <array>

#include "monetisation/ad_manager.h"
#include "platform/actors/animator.h"
#include "platform/services/log.h"
#include "play/intro_player.h"

namespace sk::test {
namespace {

using IntroEdges = IntroPlayer;

// A routine left running would not show at first, so the test puts the cut-scene object back by
// hand and waits to see whether something hides it.
TEST_F(IntroEdges, SkippingEndsTheOpeningAtOnceAndStopsItsRoutine) {
  skip_opening();
  EXPECT_FALSE(shown("StartCutscene"));
  EXPECT_TRUE(shown("Canvas/ProgressBar"));
  // The skip button went with the cut-scene.
  EXPECT_FALSE(click("StartCutscene/Canvas/Skip"));
  // Were the opening still running, it would take the cut-scene down again at 45 s.
  intro().start_intro->set_active(true);
  run(31.0);
  EXPECT_TRUE(shown("StartCutscene"));
}

TEST_F(IntroEdges, ACheckpointMetAgainIsGoneAndDoesNothing) {
  skip_opening();
  walk_to("CarDoor");
  drive_to("ShopParking");
  // The position is copied before the visit, because the visit takes the checkpoint away and the
  // second approach still needs the spot.
  const glm::vec3 door = checkpoint("ShopDoor").position();
  walk_to("ShopDoor");
  const int plays = intro().door_animation->plays();
  // Stepping four units back first makes the next move a fresh arrival instead of a stay on the
  // spot.
  walk_onto(door - glm::vec3(0, 0, 4));
  walk_onto(door);
  run(0.5);
  EXPECT_EQ(intro().door_animation->plays(), plays);
  EXPECT_FALSE(shown("PlayableGame/Checkpoints/ShopDoor"));
}

TEST_F(IntroEdges, AFinishThatDoesNotExistBuysNothing) {
  skip_opening();
  LogCapture log;
  // One finish is negative and one too high. Each goes through three purchases, which gives the 2
  // x 3 = 6 log entries expected below.
  for (int finish : {-1, 3}) {
    intro().buy_shelf(finish);
    intro().buy_cash_counter(finish);
    intro().buy_laptop_table(finish);
  }
  EXPECT_EQ(cash_shown(), "3400");
  EXPECT_EQ(intro().intro_cash, 3400);
  EXPECT_FALSE(shown("Environment/Shop/Shelf"));
  EXPECT_FALSE(shown("PlayableGame/Checkpoints/CounterSpot"));
  EXPECT_EQ(intro().shelf_frame.get()->revision(), 0);
  EXPECT_EQ(log.count("has no finish"), 6);
}

TEST_F(IntroEdges, WithoutASoundBoardPurchasesAreSilentAndStillCharged) {
  skip_opening();
  world().destroy(world().find("SoundBoard"));
  // The destroyed board is let go during this frame. The assertion after it stops the test if a
  // board is still there, since the silent case would then go untested.
  frame();
  ASSERT_FALSE(SoundBoard::instance);
  intro().buy_shop();
  intro().buy_shelf(0);
  // The opening leaves 3400 in hand, so the shop and shelf finish 0 together take 3400 - 1430 =
  // 1970.
  EXPECT_EQ(cash_shown(), "1430");
}

TEST_F(IntroEdges, LeavingBeforeTheClosingEndsPlaysTheWholeIntroAgain) {
  skip_opening();
  intro().buy_shop();
  intro().skip_intro();
  // The wait ends while the closing is still playing, so the mark that the intro was seen must not
  // be stored yet.
  run(39.9);
  EXPECT_FALSE(store().has_key(keys_for(Mode::electronics).intro_seen));

  load_again();
  EXPECT_TRUE(shown("StartCutscene"));
  EXPECT_FALSE(shown("PlayableGame"));
  EXPECT_EQ(cash_shown(), "3400");
  // The replayed opening runs its full 45 s this time. Reaching the playable part still stores no
  // mark.
  run(45.1);
  EXPECT_TRUE(shown("PlayableGame"));
  EXPECT_FALSE(store().has_key(keys_for(Mode::electronics).intro_seen));
}

/// An ad network that can always show and counts what it shows.
class ShowCounter final : public AdNetwork {
 public:
  int shows = 0;
  void initialize(std::function<void()> /*on_complete*/) override {}
  // The callback is dropped, so no load completes through this network; ClosingAd has to place a
  // loaded ad itself.
  void load(FullScreenAdKind /*kind*/, std::string_view /*unit_id*/,
            AdLoadCallback /*on_loaded*/) override {}
  void set_events(AdId /*ad*/, FullScreenAdEvents /*events*/) override {}
  bool can_show(AdId /*ad*/) const override { return true; }
  void show(AdId /*ad*/, std::function<void()> /*on_earned_reward*/) override { ++shows; }
  AdId create_banner(const BannerLayout& /*layout*/, std::string_view /*unit_id*/) override {
    return {};
  }
  void load_banner(AdId /*banner*/) override {}
  void show_banner(AdId /*banner*/) override {}
  void hide_banner(AdId /*banner*/) override {}
  void destroy(AdId /*ad*/) override {}
  void dispatch_events(double) override {}
};

// Runs its test with the extra ads switch off and on. The ad manager's state is static and
// outlives a test, so it is reset on the way in and on the way out.
class ClosingAd : public IntroPlayer, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    AdManager::reset_for_tests();
    set_ad_network(network);
    AdManager::is_interstitial_enabled = true;
    // The id is arbitrary, as ShowCounter accepts any and compares none.
    AdManager::place_loaded_ad(FullScreenAdKind::interstitial, AdId{7});
  }
  void TearDown() override {
    AdManager::reset_for_tests();
    set_ad_network(nullptr);
  }
  std::shared_ptr<ShowCounter> network = std::make_shared<ShowCounter>();
};

TEST_P(ClosingAd, TheClosingShowsAnInterstitialOnlyWithTheExtraAdsSwitchOn) {
  AdManager::extra_ads_enabled = GetParam();
  skip_opening();
  intro().skip_intro();
  // The switch decides on the ad alone: the closing cut-scene has to appear in both cases.
  EXPECT_EQ(network->shows, GetParam() ? 1 : 0);
  EXPECT_TRUE(shown("EndCutscene"));
}

INSTANTIATE_TEST_SUITE_P(Switch, ClosingAd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& case_info) {
                           return std::string(case_info.param ? "on" : "off");
                         });

/// A few checkpoints of its own, a controller and two visitors the test moves by hand.
class CheckpointRules : public ::testing::Test {
 protected:
  // Both visitors have the same body, but only Player carries the tag, and both start clear of the
  // triggers. Signpost names a next point and sets no step, while TwoSteps sets two steps at once.
  CheckpointRules() {
    auto loaded = game_.world().scenes().loader().load_scene_text(
        R"({"objects": [
      {"name": "Intro", "components": [{"type": "PurchaseIntro", "fields": {
        "walking_player": "Walker", "car_player": "CarRig", "talk_panel": "Talking"}}]},
      {"name": "Walker"},
      {"name": "CarRig", "active": false},
      {"name": "Talking", "active": false},
      {"name": "Player", "tag": "Player", "position": [0, 1, -20], "components": [
        {"type": "Rigidbody", "fields": {"is_kinematic": true, "use_gravity": false}},
        {"type": "SphereCollider", "fields": {"radius": 0.5}}]},
      {"name": "Stranger", "position": [0, 1, -30], "components": [
        {"type": "Rigidbody", "fields": {"is_kinematic": true, "use_gravity": false}},
        {"type": "SphereCollider", "fields": {"radius": 0.5}}]},
      {"name": "Signpost", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [2, 2, 2]}},
        {"type": "PurchasePoint", "fields": {"next_point": "Onward"}}]},
      {"name": "Onward", "active": false, "position": [0, 1, 40], "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [2, 2, 2]}},
        {"type": "PurchasePoint", "fields": {"talk": true}}]},
      {"name": "TwoSteps", "position": [20, 1, 0], "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [2, 2, 2]}},
        {"type": "PurchasePoint", "fields": {"get_in_car": true, "talk": true}}]}]})",
        "checkpoints.json", world().active_scene());
    EXPECT_TRUE(loaded) << loaded.error();
    frame();
  }
  // Puts the object down in one jump, so it touches nothing in between, then ticks twice to let
  // the trigger and its effects happen before the checks.
  void move(const char* who, glm::vec3 to) {
    world().find(who)->set_position(to);
    frame();
    frame();
  }
  void frame() { world().tick(1.0 / 60.0); }
  // Searches root objects only. A name that is not found gives false, so false means hidden or
  // gone alike.
  bool shown(const char* path) {
    for (const ObjectRef& root : world().roots(world().active_scene()))
      if (root->name() == path) return root->active_in_hierarchy();
    return false;
  }
  World& world() { return game_.world(); }

 private:
  GameWorld game_;
};

TEST_F(CheckpointRules, OnlyThePlayerSetsACheckpointOff) {
  move("Stranger", {0, 1, 0});
  EXPECT_FALSE(shown("Onward"));
  move("Stranger", {20, 1, 0});
  EXPECT_TRUE(shown("TwoSteps"));
  EXPECT_FALSE(shown("CarRig"));
}

TEST_F(CheckpointRules, ACheckpointWithoutAStepOpensTheNextAndStays) {
  move("Player", {0, 1, 0});
  EXPECT_TRUE(shown("Onward"));
  EXPECT_TRUE(shown("Signpost"));
  // Onward does have the talk step, but opening it is not enough: the player is still 40 units
  // away from it.
  EXPECT_FALSE(shown("Talking"));
}

TEST_F(CheckpointRules, OnlyTheFirstStepSetIsTakenAndTheCheckpointGoes) {
  // TwoSteps sets both get_in_car and talk. The car step wins, so the car replaces the walker and
  // the talk panel stays off.
  move("Player", {20, 1, 0});
  EXPECT_TRUE(shown("CarRig"));
  EXPECT_FALSE(shown("Walker"));
  EXPECT_FALSE(shown("Talking"));
  EXPECT_FALSE(shown("TwoSteps"));
}

}  // namespace
}  // namespace sk::test
