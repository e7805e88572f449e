// The electronics intro played from a fresh install through to the gameplay scene: the opening
// cut-scene, the walk to the car and the drive to the shop, the door, the talk with the seller,
// the shop and its furniture bought on the panels, the closing cut-scene and the loading screen.
#include <fmt/format.h>

#include "common/case_names.h"
#include "platform/actors/animator.h"
#include "platform/bodies/physics_scene.h"
#include "platform/bodies/rigidbody.h"
#include "play/intro_player.h"
#include "scenes/scene_names.h"

namespace sk::test {
namespace {

using Intro = PurchaseIntro;

class BuyingTheShop : public IntroPlayer {
 protected:
  /// Skips the opening, drives to the shop and talks the seller into selling it.
  void play_to_the_shop_offer() {
    skip_opening();
    walk_to("CarDoor");
    drive_to("ShopParking");
    walk_to("ShopDoor");
    walk_to("Seller");
    run(9.05);
    ASSERT_TRUE(shown("Canvas/BuyShopPanel"));
  }
  bool car_is_parked() { return intro().car_object->get_component<Rigidbody>()->is_kinematic(); }
};

TEST_F(BuyingTheShop, FromAFreshInstallToTheGameplayScene) {
  // The opening cut-scene plays; the skip button comes only after 15 s.
  EXPECT_TRUE(shown("StartCutscene"));
  EXPECT_FALSE(shown("PlayableGame"));
  EXPECT_EQ(cash_shown(), "3400");
  run(14.9);
  EXPECT_FALSE(click("StartCutscene/Canvas/Skip"));
  run(0.15);
  EXPECT_TRUE(shown("StartCutscene/Canvas/Skip"));
  // Without skipping, play starts 45 s in.
  run(44.9 - 15.05);
  EXPECT_TRUE(shown("StartCutscene"));
  EXPECT_FALSE(shown("Canvas/ProgressBar"));
  run(0.15);
  EXPECT_FALSE(shown("StartCutscene"));
  EXPECT_TRUE(shown("PlayableGame"));
  EXPECT_TRUE(shown("Canvas/ProgressBar"));
  EXPECT_TRUE(shown("Canvas/Objectives/BuyShop"));

  // Into the car: its rig and controls replace the walker's, and physics drives it.
  EXPECT_FALSE(shown("PlayableGame/Checkpoints/ShopParking"));
  walk_to("CarDoor");
  EXPECT_FALSE(shown(intro().walking_player));
  EXPECT_FALSE(shown(intro().walking_player_controls));
  EXPECT_TRUE(shown(intro().car_player));
  EXPECT_TRUE(shown(intro().car_controls));
  EXPECT_FALSE(car_is_parked());
  EXPECT_TRUE(shown("PlayableGame/Checkpoints/ShopParking"));

  // The drive to the shop; out of the car beside it, the car frozen where it stands.
  const glm::vec3 start = intro().car_object->position();
  drive_to("ShopParking");
  GameObject& car = *intro().car_object;
  EXPECT_GT(glm::length(car.position() - start), 40.0f);
  EXPECT_TRUE(car_is_parked());
  EXPECT_TRUE(shown(intro().walking_player));
  EXPECT_TRUE(shown(intro().walking_player_controls));
  EXPECT_FALSE(shown(intro().car_player));
  EXPECT_FALSE(shown(intro().car_controls));
  EXPECT_TRUE(shown(intro().checkpoint_marker));
  EXPECT_LT(glm::length(intro().walking_player->position() - intro().player_start->position()),
            0.1f);
  const glm::vec3 parked = car.position();
  run(1.0);
  EXPECT_EQ(car.position(), parked);

  // The door opens for the player.
  walk_to("ShopDoor");
  EXPECT_EQ(intro().door_animation->current_state(), Intro::kDoorState);

  // The talk: the panel holds its own line for 2 s, then four lines 2 s apart, then the offer.
  walk_to("Seller");
  EXPECT_TRUE(shown("Canvas/TalkingPanel"));
  EXPECT_FALSE(shown(intro().walking_player_controls));
  const std::string preset = intro().talk_text->text;
  const std::pair<double, std::string> lines[] = {{1.95, preset},
                                                  {0.1, "Buyer: Hi Smith i am Good"},
                                                  {2.0, "Seller: Do You Want to buy this Shop "},
                                                  {2.0, "Buyer: Yes I want to Buy This shop"},
                                                  {2.0, "Seller: Okay Transfer 1500 Dollars"}};
  for (const auto& [wait, line] : lines) {
    run(wait);
    EXPECT_EQ(intro().talk_text->text, line) << "after " << wait << " s more";
  }
  run(0.9);
  EXPECT_FALSE(shown("Canvas/BuyShopPanel"));
  run(0.1);
  EXPECT_TRUE(shown("Canvas/BuyShopPanel"));
  EXPECT_FALSE(shown("Canvas/TalkingPanel"));

  // The shop for 1500.
  const int sounds = purchase_sounds();
  EXPECT_TRUE(click("Canvas/BuyShopPanel/Buy"));
  EXPECT_EQ(cash_shown(), "1900");
  EXPECT_EQ(purchase_sounds(), sounds + 1);
  EXPECT_FALSE(shown("Canvas/BuyShopPanel"));
  EXPECT_FALSE(shown("Canvas/Objectives/BuyShop"));
  EXPECT_TRUE(shown("Canvas/Objectives/Furnish"));
  EXPECT_TRUE(shown(intro().walking_player_controls));

  // The shelf spot has no next checkpoint and still offers the shelf.
  EXPECT_FALSE(checkpoint("ShelfSpot").get_component<PurchasePoint>()->next_point);
  walk_to("ShelfSpot");
  EXPECT_TRUE(shown("Canvas/BuyShelfPanel"));
  EXPECT_FALSE(shown(intro().walking_player_controls));
  EXPECT_FALSE(shown("PlayableGame/Checkpoints/CounterSpot"));
  EXPECT_TRUE(click("Canvas/BuyShelfPanel/Finish0"));
  EXPECT_EQ(cash_shown(), "1430");
  EXPECT_TRUE(shown("Environment/Shop/Shelf"));
  EXPECT_FALSE(shown("Canvas/BuyShelfPanel"));

  walk_to("CounterSpot");
  EXPECT_TRUE(click("Canvas/BuyCashCounterPanel/Finish0"));
  EXPECT_EQ(cash_shown(), "450");
  EXPECT_TRUE(shown("Environment/Shop/CashCounter"));

  walk_to("LaptopSpot");
  EXPECT_TRUE(shown("PlayableGame/Checkpoints/ShopFloor"));
  EXPECT_TRUE(click("Canvas/BuyLaptopTablePanel/Finish0"));
  EXPECT_EQ(cash_shown(), "70");
  EXPECT_TRUE(shown("Environment/Shop/LaptopTable"));
  EXPECT_EQ(purchase_sounds(), sounds + 4);

  // The closing cut-scene: 40 s, then the loading screen, and only then the stored flag.
  walk_to("ShopFloor");
  EXPECT_TRUE(shown("EndCutscene"));
  EXPECT_FALSE(shown("PlayableGame"));
  EXPECT_FALSE(shown("Canvas/ProgressBar"));
  run(39.9);
  EXPECT_FALSE(store().has_key(keys_for(Mode::electronics).intro_seen));
  EXPECT_FALSE(shown("Canvas/LoadingScreen"));
  run(0.15);
  EXPECT_TRUE(shown("Canvas/LoadingScreen"));
  EXPECT_EQ(stored_intro_flag(), 1);

  // At least 5 s of loading screen, then the gameplay scene.
  run(4.9);
  EXPECT_EQ(scene_name(), "PurchaseScene");
  EXPECT_TRUE(run_until([&] { return scene_name() == "GpHandlerElec"; }, 1.0));
  EXPECT_FALSE(PurchaseIntro::instance);
  EXPECT_EQ(stored_intro_flag(), 1);
}

/// The root object of `object`: the car, for any part of it.
const GameObject* root_of(const GameObject& object) {
  const GameObject* o = &object;
  while (const GameObject* up = o->parent().get()) o = up;
  return o;
}

TEST_F(BuyingTheShop, TheDrivesCameraNeverLooksFromInsideAWall) {
  skip_opening();
  walk_to("CarDoor");
  GameObject& camera = object("PlayableGame/Car/Rig/Camera");
  const GameObject& car = *intro().car_object;
  int frames_behind_a_wall = 0;
  std::string first_met;
  // Every frame of the drive: nothing solid but the car between the car and the camera.
  player().on_frame([&] {
    if (!shown(intro().car_player)) return;
    const glm::vec3 pivot = car.position() + glm::vec3(0.0f, 1.5f, 0.0f);
    const glm::vec3 along = camera.position() - pivot;
    const float length = glm::length(along);
    if (length < 1e-3f) return;
    for (const PhysicsHit& hit :
         PhysicsScene::of(world()).raycast_all(pivot, along / length, length)) {
      const GameObject* met = hit.collider.get();
      if (hit.trigger || met == nullptr || root_of(*met) == &car) continue;
      if (frames_behind_a_wall++ == 0) first_met = met->name();
      break;
    }
  });
  // Past the parking to the shop's front, round in front of its wall, then parked.
  ASSERT_TRUE(drive_onto({40.0f, 0.0f, 30.0f}));
  ASSERT_TRUE(drive_onto({42.0f, 0.0f, 54.0f}));
  ASSERT_TRUE(drive_onto({46.0f, 0.0f, 44.0f}));
  drive_to("ShopParking");
  EXPECT_EQ(frames_behind_a_wall, 0) << "the camera looked from behind '" << first_met << "'";
}

TEST_F(BuyingTheShop, TheShopsWallStopsTheCar) {
  skip_opening();
  walk_to("CarDoor");
  ASSERT_TRUE(drive_onto({40.0f, 0.0f, 30.0f}));
  ASSERT_TRUE(drive_onto({42.0f, 0.0f, 52.0f}));
  // Straight at the shop's front, beside its door: the wall stands in the way.
  EXPECT_FALSE(drive_onto({42.0f, 0.0f, 66.0f}, 2.0f, 20.0)) << "the car drove into the shop";
  EXPECT_LT(intro().car_object->position().z, 59.9f);
}

/// Escape in the drive: the pause panel comes and goes, and its Home leaves for the menu.
class PausingTheDrive : public BuyingTheShop {
 protected:
  void press_escape() {
    player().hold(Key::escape, true);
    frame();
    player().hold(Key::escape, false);
    frame();
  }
};

TEST_F(PausingTheDrive, EscapeOpensAndClosesThePausePanelAndHomeLeavesForTheMenu) {
  skip_opening();
  walk_to("CarDoor");
  ASSERT_TRUE(shown(intro().car_controls)) << "in the car";
  EXPECT_FALSE(shown("Canvas/PausePanel"));

  press_escape();
  EXPECT_TRUE(shown("Canvas/PausePanel")) << "escape pauses, as the pause button does";
  press_escape();
  EXPECT_FALSE(shown("Canvas/PausePanel")) << "escape again resumes";
  EXPECT_TRUE(shown(intro().car_controls)) << "still in the car";

  // The pause button does the same, and Home leaves the drive for the main menu.
  ASSERT_TRUE(click("Canvas/Pause"));
  EXPECT_TRUE(shown("Canvas/PausePanel"));
  ASSERT_TRUE(click("Canvas/PausePanel/Home"));
  EXPECT_TRUE(run_until([&] { return scene_name() == kMainMenuScene; }, 20.0));
  EXPECT_EQ(stored_intro_flag(), 0) << "a drive left unfinished plays again next time";
}

/// One choice of finish per piece, and the money shown after each purchase.
struct Finishes {
  const char* name;
  int shelf, counter, table;
  std::array<const char*, 3> cash_after;
  friend void PrintTo(const Finishes& f, std::ostream* os) { *os << f.name; }
};

class FurnitureFinishes : public BuyingTheShop, public ::testing::WithParamInterface<Finishes> {
 protected:
  /// Every object of the shop drawn with `material` shows texture `finish` of `textures`.
  void expect_finish(const std::string& material, const std::vector<std::string>& textures,
                     int finish, std::size_t objects) {
    const std::vector<std::string> shown_textures =
        textures_of(object("Environment/Shop"), material);
    EXPECT_EQ(shown_textures.size(), objects) << material;
    for (const std::string& t : shown_textures)
      EXPECT_EQ(t, textures[static_cast<std::size_t>(finish)]) << material;
  }
};

TEST_P(FurnitureFinishes, EachChoiceIsChargedAndRepaintsEveryObjectOfItsMaterial) {
  const Finishes& c = GetParam();
  play_to_the_shop_offer();
  ASSERT_TRUE(click("Canvas/BuyShopPanel/Buy"));
  ASSERT_EQ(cash_shown(), "1900");

  walk_to("ShelfSpot");
  ASSERT_TRUE(click(fmt::format("Canvas/BuyShelfPanel/Finish{}", c.shelf)));
  EXPECT_EQ(cash_shown(), c.cash_after[0]);
  // Two shelf units: six bars and two bodies.
  expect_finish("ShelfBar", intro().shelf_frame_textures, c.shelf, 6);
  expect_finish("ShelfBody", intro().shelf_body_textures, c.shelf, 2);

  walk_to("CounterSpot");
  ASSERT_TRUE(click(fmt::format("Canvas/BuyCashCounterPanel/Finish{}", c.counter)));
  EXPECT_EQ(cash_shown(), c.cash_after[1]);
  expect_finish("CashCounterBody", intro().counter_body_textures, c.counter, 2);

  walk_to("LaptopSpot");
  ASSERT_TRUE(click(fmt::format("Canvas/BuyLaptopTablePanel/Finish{}", c.table)));
  EXPECT_EQ(cash_shown(), c.cash_after[2]);
  expect_finish("LaptopTableBody", intro().laptop_table_body_textures, c.table, 2);
  // The shelf's finish is still the one chosen.
  expect_finish("ShelfBar", intro().shelf_frame_textures, c.shelf, 6);
}

INSTANTIATE_TEST_SUITE_P(Choices, FurnitureFinishes,
                         ::testing::Values(Finishes{"cheapest", 0, 0, 0, {"1430", "450", "70"}},
                                           Finishes{"dearest", 2, 2, 2, {"1410", "410", "10"}},
                                           Finishes{"mixed", 1, 2, 0, {"1420", "420", "40"}}),
                         CaseName{});

}  // namespace
}  // namespace sk::test
