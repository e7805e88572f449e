// Picking up, carrying, turning, dropping and throwing boxes, the waste bin, the place and
// put-back buttons and the guide's first steps.
#include <glm/gtc/quaternion.hpp>

#include "common/shops.h"
#include "interaction/player_rig.h"
#include "interaction/shop_player.h"
#include "platform/actors/animator.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/layer_names.h"
#include "stock/box_lids.h"

namespace sk::test {
namespace {

// Plays both shops through the box in the player's hands: look at it, pick it up, then drop,
// throw, turn or unpack it, and read the outcome. The flag given to open() says whether the guide
// is already over, which decides what a throw does and which buttons are offered. The outcome
// lives in three places that can disagree: the hands' held object, the manager's carrying flag and
// the guide's step. Loops over cases call fresh_install() before open(), so that one case does not
// start from the state another left.
template <class ModeConstant>
class Carrying : public ShopPlayer<ModeConstant> {
 protected:
  // The base class depends on the template parameter, so its members are reached through this->; a
  // bare world() would not compile here.
  GameObject& bin() { return *this->world().find("WasteBin"); }
  /// Stands 2.5 units before the waste bin, looking at it.
  void face_bin() {
    // With the eye 0.8 up and 2.5 back from the bin's centre, the view slopes down by about 18
    // degrees.
    const glm::vec3 c = this->centre(bin());
    this->look(c + glm::vec3(0, 0.8f, -2.5f), c);
  }
};
TYPED_TEST_SUITE(Carrying, BothShops, ShopName);

TYPED_TEST(Carrying, APickedUpBoxRidesAtTheHoldPointWithoutPhysicsAndOnTheHoldLayers) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  // Counted before the pick-up, so the check below is for one more play, whatever was heard while
  // the shop opened.
  const int before = this->plays(&SoundBoard::picked_sound);
  this->pick_up(box);

  GameObject& held = box.game_object();
  auto& hands = this->hands();
  EXPECT_EQ(held.parent(), hands.hold_point);
  EXPECT_TRUE(held.template get_component<Rigidbody>()->is_kinematic());
  EXPECT_EQ(hands.hold_layer, *layer_from_name("holdLayer"));
  // The box and an item inside it must both change layer, so the move has to go through the whole
  // tree and not stop at its root. Reading items.front() needs a box that is not empty.
  EXPECT_EQ(held.layer(), TestFixture::Hands::kCarriedTreeLayer);
  EXPECT_EQ(box.items.front()->layer(), TestFixture::Hands::kCarriedTreeLayer);
  EXPECT_EQ(this->outline(box.object()), 0.0f);
  EXPECT_FALSE(this->shown(m.pick_up_button));
  EXPECT_EQ(this->plays(&SoundBoard::picked_sound), before + 1);
  EXPECT_EQ(hands.pick_animation->current_state(), "PickUpAnimation");

  // Walking on, the box comes along.
  rig_of(m).walking_player->set_position(rig_of(m).walking_player->position() + glm::vec3(2, 0, 1));
  // The body was moved directly, without walking keys, so a single frame has to be enough for the
  // box to be back at the hold point.
  this->frame();
  EXPECT_LT(glm::distance(held.position(), hands.hold_point->position()), 1e-4f);
}

TYPED_TEST(Carrying, ADroppedBoxFallsButThePlayerStillCountsAsCarryingUntilAThrow) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  this->pick_up(box);
  // The same button picks up and drops: with a box in hand, a press lets it go.
  this->press("PickUp");

  GameObject& dropped = box.game_object();
  EXPECT_FALSE(this->hands().held_object);
  EXPECT_FALSE(dropped.parent());
  EXPECT_EQ(dropped.layer(), 0);
  EXPECT_FALSE(dropped.template get_component<Rigidbody>()->is_kinematic());
  // The hands are empty by now while the manager's flag is still set, so neither can stand in for
  // the other. The next test shows a throw clearing both.
  EXPECT_TRUE(m.is_carrying_box());
  this->run(2.0);
  EXPECT_NEAR(dropped.position().y, 0.0f, 0.05f) << "it lies on the floor";
}

TYPED_TEST(Carrying, AThrownBoxFliesAlongTheViewAndEndsTheCarrying) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  this->pick_up(box);
  // Read before the press, so that the flight is compared with the view the box was thrown along.
  const glm::vec3 forward = this->camera().forward();
  const int throws = this->plays(&SoundBoard::throw_sound);
  this->press("Throw");

  EXPECT_FALSE(this->hands().held_object);
  EXPECT_FALSE(m.is_carrying_box());
  EXPECT_EQ(this->plays(&SoundBoard::throw_sound), throws + 1);
  EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::serve_customers));
  const glm::vec3 velocity = box.game_object().template get_component<Rigidbody>()->velocity();
  // The dot product counts just the speed along the view. A box leaving at 8 units a second but 60
  // degrees off would score 8 * 0.5 = 4 and fail.
  EXPECT_GT(glm::dot(velocity, forward), 5.0f);
}

// Removal needs two things together, an empty box and the bin in view at the throw. The second
// case takes away the first condition and the third case the second, and either way the box stays
// in the world.
TYPED_TEST(Carrying, AfterTheGuideTheBinTakesOnlyAnEmptyBoxThrownWhileLookingAtIt) {
  struct Case {
    const char* story;
    int items;
    bool look_away_before_throwing;
    bool removed;
  };
  const Case cases[] = {
      {"an empty box at the bin", 0, false, true},
      {"a full box at the bin", 12, false, false},
      {"an empty box after looking away", 0, true, false},
  };
  for (const Case& c : cases) {
    this->fresh_install();
    SCOPED_TRACE(c.story);
    this->open(true);
    auto& box = this->delivered_box(0, c.items);
    // The ref turns false once the object is destroyed, while the plain reference `box` would
    // dangle. That is why the checks after the throw go through the ref.
    const ObjectRef thrown = box.object();
    this->pick_up(box);
    this->face_bin();
    if (c.look_away_before_throwing) {
      // The eye stays put and the view drops to the floor, which takes the bin out of sight. The
      // 0.1 keeps the direction off the exact vertical, where it would have no heading.
      const glm::vec3 eye = this->camera().position();
      this->look(eye, eye + glm::vec3(0, -1, 0.1f));
    }
    this->press("Throw");
    // The two runs put the removal between 0.5 and about 0.7 seconds after the throw, so a box
    // that vanished at once would fail here.
    this->run(0.5);
    EXPECT_TRUE(thrown) << "not before 0.6 seconds";
    this->run(0.2);
    EXPECT_EQ(!thrown, c.removed);
  }
}

// While the guide runs, neither the bin nor an empty box is asked for: the view is on the floor
// and nothing has been unpacked, yet the box goes.
TYPED_TEST(Carrying, DuringTheGuideEveryThrownBoxIsGoneAfterSixTenthsOfASecond) {
  auto& m = this->open(false);
  auto& box = this->starter_box();
  const ObjectRef thrown = box.object();
  this->pick_up(box);
  // Set after the pick-up, because picking up moves the guide on from its first step. The throw
  // button is not offered before this step.
  m.guide.go_to(GuideStep::throw_box_and_set_price);
  const glm::vec3 eye = this->camera().position();
  this->look(eye, eye + glm::vec3(0, -1, 0.1f));  // nowhere near the bin
  this->press("Throw");
  this->run(0.5);
  ASSERT_TRUE(thrown);
  this->run(0.2);
  EXPECT_FALSE(thrown);
  // The guide moves on once the box is gone: its third pointer shows and the objective turns to
  // the price tag.
  EXPECT_TRUE(this->shown(m.guide.pointers[2]));
  EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::tap_price_tag));
}

TYPED_TEST(Carrying, ABoxCaughtAgainBeforeItIsGoneStaysInHand) {
  auto& m = this->open(false);
  auto& box = this->starter_box();
  const ObjectRef caught = box.object();
  this->pick_up(box);
  m.guide.go_to(GuideStep::throw_box_and_set_price);
  this->frame();  // the throw button shows
  this->press("Throw");
  // Picks by ref, without aiming or a button, while the removal the throw started is still
  // pending. Catching the box has to call that removal off.
  this->hands().touch_pick(caught);
  // One second is well past the 0.6 after which a thrown box would have gone.
  this->run(1.0);
  EXPECT_TRUE(caught) << "still there";
  EXPECT_EQ(this->hands().held_object, caught);
}

TYPED_TEST(Carrying, PickingUpAnotherBoxPutsDownTheOneInHand) {
  this->open(true);
  auto& first = this->delivered_box(0, 12, {1.5f, 0.5f, -2.0f});
  auto& second = this->delivered_box(1, 12, {2.5f, 0.5f, -2.0f});
  this->pick_up(first);
  // The first box is never dropped by the player here. The second pick-up has to release it, which
  // means no parent and physics switched on again; otherwise it would go on riding with the
  // camera.
  this->hands().touch_pick(second.object());
  EXPECT_EQ(this->hands().held_object, second.object());
  EXPECT_FALSE(first.game_object().parent()) << "not left stuck to the camera";
  EXPECT_FALSE(first.game_object().template get_component<Rigidbody>()->is_kinematic());
}

TYPED_TEST(Carrying, HoldingTheTurnKeyTurnsTheBoxAndKeepsItInHand) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  this->pick_up(box);
  GameObject& held = box.game_object();

  this->input().key_down(Key::r);
  // A pointer move of 30 gives a turn of 30 degrees, one degree for each unit, and a single frame
  // applies it.
  this->input().pointer_moved({30.0f, 0.0f});
  this->frame();
  const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, -1, 0));
  // Compares the quaternions component by component, so the sign counts as well: q and -q are the
  // same rotation but would not match here.
  EXPECT_LT(glm::length(glm::vec4(held.local_rotation().x, held.local_rotation().y,
                                  held.local_rotation().z, held.local_rotation().w) -
                        glm::vec4(turned.x, turned.y, turned.z, turned.w)),
            1e-3f)
      << "turned about its own down axis";
  // This flag is what a held turn key switches off; the two presses below then have no effect on
  // the box in hand.
  EXPECT_FALSE(this->hands().can_drop);

  this->press("PickUp");
  this->press("Throw");
  EXPECT_EQ(this->hands().held_object, box.object()) << "neither dropped nor thrown";
  EXPECT_TRUE(m.is_carrying_box());

  this->input().key_up(Key::r);
  // A frame has to pass after the key is released before dropping is allowed again.
  this->frame();
  this->press("PickUp");
  EXPECT_FALSE(this->hands().held_object);
}

// A box let go behind a wall would be out of the player's reach. With a wall in between, it is put
// 0.5 below the camera instead of where it was held.
TYPED_TEST(Carrying, ABoxDroppedAgainstAWallLandsBelowTheCamera) {
  struct Case {
    const char* story;
    bool wall;
  };
  for (const Case c : {Case{"wall between", true}, Case{"open space", false}}) {
    this->fresh_install();
    SCOPED_TRACE(c.story);
    this->open(true);
    auto& box = this->delivered_box(0, 12);
    this->pick_up(box);
    const glm::vec3 eye = this->camera().position();
    const glm::vec3 held_at = box.game_object().position();
    if (c.wall) {
      GameObject& wall = this->world().create_object("Wall");
      // The wall stands 0.6 ahead of the eye and is turned with the camera, so its 3 by 3 face
      // meets the view squarely.
      wall.set_position(eye + this->camera().forward() * 0.6f);
      wall.set_rotation(this->camera().rotation());
      wall.template add_component<BoxCollider>().size = {3.0f, 3.0f, 0.05f};
    }
    // The button goes down for one frame and the position is read before it is released. Given
    // longer, the box would fall out of the 0.001 tolerance.
    ASSERT_TRUE(this->input().on_screen_button_down("PickUp").ok());
    this->frame();
    const glm::vec3 expected = c.wall ? eye - glm::vec3(0, 0.5f, 0) : held_at;
    EXPECT_LT(glm::distance(box.game_object().position(), expected), 1e-3f);
    ASSERT_TRUE(this->input().on_screen_button_up("PickUp").ok());
  }
}

TYPED_TEST(Carrying, AnObjectWithoutARigidBodyCannotBePickedUp) {
  auto& m = this->open(true);
  GameObject& crate = this->world().create_object("Crate");
  crate.set_tag("canPickUp");
  crate.set_position({1.5f, 0.5f, -2.0f});
  crate.template add_component<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
  this->look_from_front(crate, 2.0f);
  // Proves that the crate is seen, so the refusals below come from the missing body and not from a
  // bad aim.
  ASSERT_TRUE(m.is_looking_at_shelf());

  this->press("PickUp");
  EXPECT_FALSE(this->hands().held_object);
  EXPECT_FALSE(m.is_carrying_box()) << "nothing in hand counts as carried";
  // The button, a tap and the direct call are tried in turn, since each could otherwise put the
  // crate in hand.
  this->tap(crate);
  EXPECT_FALSE(this->hands().held_object);
  EXPECT_FALSE(m.is_carrying_box());
  EXPECT_FALSE(this->hands().pick_up_object(crate.ref()));
}

TYPED_TEST(Carrying, TheThrowButtonIsOfferedOnceTheGuideHasReachedItsThrowingStep) {
  struct Case {
    bool guide_over;
    GuideStep step;
    bool carrying;
    bool offered;
  };
  // The rows with the guide over carry its first step on purpose: the second-last one is still
  // offered the button, so the step no longer counts by then. The last row shows that a box in
  // hand is needed even so.
  const Case cases[] = {
      {false, GuideStep::fill_first_shelf, true, false},
      {false, GuideStep::throw_box_and_set_price, true, true},
      {true, GuideStep::pick_up_starter_box, true, true},
      {true, GuideStep::pick_up_starter_box, false, false},
  };
  for (const Case& c : cases) {
    this->fresh_install();
    SCOPED_TRACE(testing::Message() << "guide over " << c.guide_over << ", step "
                                    << static_cast<int>(c.step) << ", carrying " << c.carrying);
    auto& m = this->open(c.guide_over);
    // Just the chosen branch runs, so a case creates a delivered box only when the guide is over.
    // The step is set afterwards because the pick-up may move it.
    if (c.carrying) this->pick_up(c.guide_over ? this->delivered_box(0, 12) : this->starter_box());
    m.guide.go_to(c.step);
    this->frame();
    EXPECT_EQ(this->shown(m.throw_button), c.offered);
  }
}

TYPED_TEST(Carrying, ThePickUpKeyMovesTheGuideOnlyFromItsFirstStep) {
  struct Case {
    GuideStep step_before;
    GuideStep step_after;
  };
  for (const Case c : {Case{GuideStep::pick_up_starter_box, GuideStep::fill_first_shelf},
                       Case{GuideStep::open_shop, GuideStep::open_shop}}) {
    this->fresh_install();
    SCOPED_TRACE(static_cast<int>(c.step_before));
    auto& m = this->open(false);
    m.guide.go_to(c.step_before);
    // Shown by hand, so that the first case can see it hidden and the second can see it left
    // alone.
    m.guide.pointers[0]->set_active(true);
    this->pick_up(this->starter_box());
    EXPECT_EQ(m.guide.step(), c.step_after);
    // The objective changes in both cases, even where the step stays at open_shop. The text alone
    // does not tell which step the guide is at.
    EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::put_items_on_shelf));
    EXPECT_EQ(this->shown(m.guide.pointers[0]), c.step_before != GuideStep::pick_up_starter_box);
    EXPECT_EQ(this->shown(m.guide.pointers[1]), c.step_before == GuideStep::pick_up_starter_box);
  }
}

TYPED_TEST(Carrying, TheGuideUnpacksTheStarterBoxOntoTheFirstShelfAndThrowsItAway) {
  auto& m = this->open(false);
  auto& box = this->starter_box();
  const ObjectRef starter = box.object();
  this->pick_up(box);
  ASSERT_EQ(m.guide.step(), GuideStep::fill_first_shelf);
  // Boxes here have lids and start closed, so the lid is opened before anything is placed. The
  // branch is compiled for the electronics shop alone.
  if constexpr (TestFixture::kMode == Mode::electronics) lids_of(m).open_box();  // the open button

  auto& shelf = this->shelf(0);
  const glm::vec3 c = this->centre(shelf.game_object());
  this->look(c + glm::vec3(0, 0, -3.0f), c);
  ASSERT_TRUE(this->shown(m.place_button));
  // A box is in hand, but the guide is still at the filling step, so throwing is not offered until
  // the last item is out.
  EXPECT_FALSE(this->shown(m.throw_button));
  // One press places one item, so twelve presses empty the starter box.
  for (int i = 0; i < 12; ++i) this->press("Place");
  EXPECT_EQ(shelf.item_count, 12);
  // The last item out of the box moves the guide on.
  EXPECT_EQ(m.guide.step(), GuideStep::throw_box_and_set_price);
  EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::throw_empty_box));
  EXPECT_TRUE(this->shown(m.throw_button));

  this->press("Throw");
  this->run(0.7);
  EXPECT_FALSE(starter);
  EXPECT_TRUE(this->shown(m.guide.pointers[2]));
  EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::tap_price_tag));
}

TYPED_TEST(Carrying, ThePutBackButtonReturnsTheShelfsLastItemToTheBox) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  this->pick_up(box);
  if constexpr (TestFixture::kMode == Mode::electronics) lids_of(m).open_box();
  auto& shelf = this->shelf(1);
  const glm::vec3 c = this->centre(shelf.game_object());
  this->look(c + glm::vec3(0, 0, -3.0f), c);
  this->press("Place");
  this->press("Place");
  ASSERT_EQ(shelf.item_count, 2);
  // The index counts from zero: 12 items put the top one at 11, and two placed on the shelf leave
  // it at 9. Giving one back makes it 10.
  ASSERT_EQ(box.top_item_index, 9);

  // Calls the rig directly, with shelf 1 still in view from the last look; that is the shelf the
  // item comes from.
  rig_of(m).give_item_back_to_box();
  EXPECT_EQ(shelf.item_count, 1);
  EXPECT_EQ(box.top_item_index, 10);
}

// Lids are tested for electronics alone. As this fixture is no template, its tests can call the
// base's members without this->.
class ElectronicsCarrying : public ShopPlayer<ElectronicsShop> {};

TEST_F(ElectronicsCarrying, TheLidButtonsFollowTheBoxInHandAndGoWithAThrow) {
  auto& m = open(true);
  auto& box = delivered_box(0, 12);
  pick_up(box);
  EXPECT_TRUE(shown(lids_of(m).open_box_button)) << "a closed box offers its open button";
  // Opening the lid swaps the buttons, so the close button is the one showing when the box is
  // thrown. The throw must leave neither behind.
  lids_of(m).open_box();
  EXPECT_TRUE(shown(lids_of(m).close_box_button));
  press("Throw");
  EXPECT_FALSE(shown(lids_of(m).open_box_button));
  EXPECT_FALSE(shown(lids_of(m).close_box_button));
}

}  // namespace
}  // namespace sk::test
