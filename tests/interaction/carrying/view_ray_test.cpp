// What the player looks at: highlights, action buttons, the manager's view flags and the shelf
// the place and put-back buttons act on.
#include "interaction/shop_player.h"

namespace sk::test {
namespace {

// Points the camera at things in both shops and checks what the view ray makes of them. One look
// can change an object's outline, the action buttons and the manager's view flags, and the tests
// compare these because they have to agree. What counts as a target depends on the hands and the
// guide: usable objects need empty hands, the bin and the shelves are tried with a box in hand,
// and a running guide narrows the shelves down. In spite of its name, is_looking_at_shelf() is
// also true for boxes, the sign, the counter, a price label and the laptop.
template <class ModeConstant>
class ViewRay : public ShopPlayer<ModeConstant> {};
TYPED_TEST_SUITE(ViewRay, BothShops, ShopName);

// The reach ends somewhere between the two distances. Beyond it the box must be neither marked nor
// offered, and so cannot end up in hand.
TYPED_TEST(ViewRay, ABoxIsInReachAtFourAndAHalfUnitsButNotAtFiveAndAHalf) {
  struct Case {
    float distance;
    bool in_reach;
  };
  for (const Case c : {Case{4.5f, true}, Case{5.5f, false}}) {
    this->fresh_install();
    SCOPED_TRACE(c.distance);
    auto& m = this->open(true);
    auto& box = this->delivered_box(0, 12);
    this->look_from_front(box.game_object(), c.distance);
    EXPECT_EQ(this->outline(box.object()), c.in_reach ? Outline::kHighlightedWidth : 0.0f);
    EXPECT_EQ(this->shown(m.pick_up_button), c.in_reach);
    EXPECT_EQ(m.is_looking_at_shelf(), c.in_reach);

    // Out of reach the pick-up button never shows, so there is nothing to press.
    if (c.in_reach) this->press("PickUp");
    // Comparing the match with in_reach checks both ways at once: the box is held in the near case
    // and is not in the far one.
    EXPECT_EQ(this->hands().held_object == box.object(), c.in_reach);
    EXPECT_EQ(m.is_carrying_box(), c.in_reach);
    EXPECT_EQ(m.carried_box() == box.object(), c.in_reach);
  }
}

TYPED_TEST(ViewRay, TheSignAndTheCounterAreMarkedFromAsFarAsATapReachesThem) {
  struct Case {
    const char* object;
    glm::vec3 eye_offset;  // from the middle of its collider
    bool marked;
  };
  // The sign's limit lies between 6 and 9 units. The counter is seen from one unit higher, so its
  // distances are sqrt(1 + 5.5 * 5.5) = 5.6 and 7.6. Both near cases are farther than the 5.5 at
  // which a box is already out of reach.
  const Case cases[] = {
      {"OpenSign", {0, 0, -6.0f}, true},
      {"OpenSign", {0, 0, -9.0f}, false},
      {"CheckoutCounter", {0, 1, 5.5f}, true},
      {"CheckoutCounter", {0, 1, 7.5f}, false},
  };
  for (const Case& c : cases) {
    this->fresh_install();
    SCOPED_TRACE(::testing::Message() << c.object << " from " << glm::length(c.eye_offset));
    auto& m = this->open(true);
    GameObject& target = *this->world().find(c.object);
    const glm::vec3 middle = this->centre(target);
    this->look(middle + c.eye_offset, middle);
    EXPECT_EQ(m.is_looking_at_shelf(), c.marked);
    EXPECT_EQ(this->outline(target.ref()), c.marked ? Outline::kHighlightedWidth : 0.0f);
  }
}

// A ray that hits nothing and a ray that hits something plain are different events. The first
// leaves marks, button and flag as they were, the second clears them.
TYPED_TEST(ViewRay, MarksStayWhileTheViewMeetsNothingAndGoWhenItMeetsSomethingElse) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  this->look_from_front(box.game_object(), 2.0f);
  ASSERT_EQ(m.box_under_view(), box.object());

  const glm::vec3 eye = this->camera().position();
  this->look(eye, eye + glm::vec3(0, 10, 1));  // the sky
  EXPECT_EQ(this->outline(box.object()), Outline::kHighlightedWidth);
  EXPECT_TRUE(this->shown(m.pick_up_button));
  EXPECT_TRUE(m.is_looking_at_shelf());

  this->look(eye, eye + glm::vec3(0, -1, 0.5f));  // the floor at its feet
  EXPECT_EQ(this->outline(box.object()), 0.0f);
  EXPECT_FALSE(this->shown(m.pick_up_button));
  EXPECT_FALSE(m.is_looking_at_shelf());
  // This reference outlives the look, so it does not prove that the box is in view; the flag and
  // the button tell that.
  EXPECT_EQ(m.box_under_view(), box.object()) << "the last box seen is still the one to pick";
}

TYPED_TEST(ViewRay, TurningFromOneBoxToAnotherMovesTheHighlight) {
  auto& m = this->open(true);
  auto& first = this->delivered_box(0, 12, {1.5f, 0.5f, -2.0f});
  auto& second = this->delivered_box(1, 12, {2.5f, 0.5f, -2.0f});
  // The eye stands midway between the boxes, 0.5 to the side of each and 1.5 before them. Both are
  // in reach and neither hides the other.
  const glm::vec3 eye{2.0f, 0.65f, -3.5f};
  this->look(eye, this->centre(first.game_object()));
  // The view goes straight from box to box with no empty look between, so marking the second has
  // to clear the first.
  this->look(eye, this->centre(second.game_object()));
  EXPECT_EQ(this->outline(first.object()), 0.0f);
  EXPECT_EQ(this->outline(second.object()), Outline::kHighlightedWidth);
  EXPECT_EQ(m.box_under_view(), second.object());
}

TYPED_TEST(ViewRay, UsableObjectsAreMarkedOnlyWithEmptyHands) {
  auto& m = this->open_with_stock(0, 3);  // a stocked shelf shows its price label
  GameObject& laptop = this->tappable_laptop();
  struct Target {
    const char* story;
    GameObject* object;
    glm::vec3 eye_offset;
  };
  GameObject& label = *this->shelf(0).price_label;
  const Target targets[] = {
      {"the sign", &*this->world().find("OpenSign"), {0, 0, -2}},
      {"a price label", &label, {0, 0.3f, -1.5f}},
      {"the counter", &*this->world().find("CheckoutCounter"), {0, 1, 2}},
      {"the laptop", &laptop, {0, 0.8f, -1.0f}},
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.story);
    // The shipped price label has no outline of its own; its flags tell what the view sees.
    const auto* outline = t.object->template get_component<Outline>();
    // All targets share one opened shop, and each round ends with the carrying flag set. Without
    // this reset the next target would not be marked, and a label remembered from earlier could
    // pass for a fresh one.
    m.drop_box();
    m.look_at_price_label({});
    m.look_away();
    const glm::vec3 c = this->centre(*t.object);
    const glm::vec3 eye = c + t.eye_offset;
    this->look(eye, c);
    EXPECT_TRUE(m.is_looking_at_shelf());
    if (outline != nullptr) {
      EXPECT_EQ(outline->width(), Outline::kHighlightedWidth);
    }
    // Holds for the label's round alone; in the others the manager must not take the target for a
    // price label.
    EXPECT_EQ(m.price_label_tapped() == t.object->ref(), t.object == &label);

    // Clears the marks first, so that the last look of the round starts from nothing and shows
    // whether it marks anything itself.
    this->look(eye, eye + glm::vec3(0, -1, 0.1f));  // a plain floor
    EXPECT_FALSE(m.is_looking_at_shelf());
    if (outline != nullptr) {
      EXPECT_EQ(outline->width(), 0.0f);
    }

    // The carrying flag, which a drop leaves set, keeps the same view from marking anything.
    m.hold_box(m.carried_box());
    this->look(eye, c);
    EXPECT_FALSE(m.is_looking_at_shelf());
    if (outline != nullptr) {
      EXPECT_EQ(outline->width(), 0.0f);
    }
  }
}

TYPED_TEST(ViewRay, TheWasteBinIsMarkedOnlyWhileCarrying) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 0);
  GameObject& bin = *this->world().find("WasteBin");
  const glm::vec3 c = this->centre(bin);
  const glm::vec3 eye = c + glm::vec3(0, 0.8f, -2.5f);

  this->look(eye, c);
  EXPECT_FALSE(m.is_looking_at_bin());
  EXPECT_EQ(this->outline(bin.ref()), 0.0f);

  this->pick_up(box);
  // The same eye and the same spot as before the pick-up, so the box in hand is the one thing that
  // makes the difference.
  this->look(eye, c);
  EXPECT_TRUE(m.is_looking_at_bin());
  EXPECT_EQ(this->outline(bin.ref()), Outline::kHighlightedWidth);

  this->look(eye, eye + glm::vec3(0, -1, 0.1f));
  EXPECT_FALSE(m.is_looking_at_bin());
  EXPECT_EQ(this->outline(bin.ref()), 0.0f);
}

TYPED_TEST(ViewRay, AShelfInViewWithABoxInHandIsTheOneToFill) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  this->pick_up(box);
  auto& shelf = this->shelf(2);
  const glm::vec3 c = this->centre(shelf.game_object());
  const glm::vec3 eye = c + glm::vec3(0, 0.3f, -3.0f);
  // Eye and target are both 0.3 above the centre, which keeps the ray level.
  this->look(eye, c + glm::vec3(0, 0.3f, 0));

  EXPECT_EQ(m.shelf_in_view(), shelf.object());
  // The number counts from zero, like the index given to shelf().
  EXPECT_EQ(m.shelf_in_view_number(), 2);
  EXPECT_TRUE(m.is_looking_at_shelf());
  EXPECT_TRUE(this->shown(m.place_button));
  EXPECT_EQ(this->outline(shelf.object()), Outline::kHighlightedWidth);

  // Looking away withdraws the outline, both buttons and the flag together. A button left over
  // would offer an action on a shelf no longer in view.
  this->look(eye, eye + glm::vec3(0, -1, 0.1f));
  EXPECT_EQ(this->outline(shelf.object()), 0.0f);
  EXPECT_FALSE(this->shown(m.place_button));
  EXPECT_FALSE(this->shown(m.put_back_button));
  EXPECT_FALSE(m.is_looking_at_shelf());
}

TYPED_TEST(ViewRay, ABoxHeldInTheLineOfSightDoesNotHideTheShelf) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  // Puts the hold point straight ahead at 1.2 units, so the box sits on the ray to a shelf 3 units
  // away. The ray has to pass over the held box, or no shelf could be filled from this pose.
  this->hands().hold_point->set_local_position({0, 0, 1.2f});
  this->pick_up(box);
  auto& shelf = this->shelf(1);
  const glm::vec3 c = this->centre(shelf.game_object());
  this->look(c + glm::vec3(0, 0, -3.0f), c);
  EXPECT_EQ(m.shelf_in_view(), shelf.object());
  EXPECT_EQ(m.shelf_in_view_number(), 1);
}

TYPED_TEST(ViewRay, ThePutBackButtonIsOfferedWhileTheBoxHasRoomForOneMore) {
  struct Case {
    int items;
    bool offered;
  };
  // A box has room for 12 items, so 11 leaves one place free and 12 leaves none. Shelf and view
  // are the same in both cases.
  for (const Case c : {Case{11, true}, Case{12, false}}) {
    this->fresh_install();
    SCOPED_TRACE(c.items);
    auto& m = this->open(true);
    auto& box = this->delivered_box(0, c.items);
    this->pick_up(box);
    const glm::vec3 centre = this->centre(this->shelf(3).game_object());
    this->look(centre + glm::vec3(0, 0, -3.0f), centre);
    ASSERT_EQ(m.shelf_in_view(), this->shelf(3).object());
    EXPECT_EQ(this->shown(m.put_back_button), c.offered);
  }
}

TYPED_TEST(ViewRay, DuringTheGuideTheFirstShelfIsOfferedOnlyAtTheUnpackingStep) {
  struct Case {
    GuideStep step;
    bool offered;
  };
  for (const Case c :
       {Case{GuideStep::fill_first_shelf, true}, Case{GuideStep::throw_box_and_set_price, false}}) {
    this->fresh_install();
    SCOPED_TRACE(static_cast<int>(c.step));
    auto& m = this->open(false);
    this->pick_up(this->starter_box());
    // Comes after the pick-up, which would itself move the guide on from its first step.
    m.guide.go_to(c.step);
    // Shown by hand in both cases, so that a refused shelf can be seen to hide it.
    m.guide.pointers[1]->set_active(true);
    auto& shelf = this->shelf(0);
    const glm::vec3 centre = this->centre(shelf.game_object());
    this->look(centre + glm::vec3(0, 0, -3.0f), centre);
    EXPECT_EQ(this->shown(m.place_button), c.offered);
    EXPECT_EQ(this->outline(shelf.object()), c.offered ? Outline::kHighlightedWidth : 0.0f);
    EXPECT_EQ(m.is_looking_at_shelf(), c.offered);
    EXPECT_EQ(this->shown(m.guide.pointers[1]), c.offered) << "its pointer goes when refused";
  }
}

TYPED_TEST(ViewRay, TheOtherShelvesAreNoShelvesWhileTheGuideRuns) {
  auto& m = this->open(false);
  // Setting the step before the pick-up works here, because a pick-up moves the guide from its
  // first step only. The first shelf would be accepted at this step; shelf 1 is not.
  m.guide.go_to(GuideStep::fill_first_shelf);
  this->pick_up(this->starter_box());
  const glm::vec3 centre = this->centre(this->shelf(1).game_object());
  this->look(centre + glm::vec3(0, 0, -3.0f), centre);
  EXPECT_FALSE(this->shown(m.place_button));
  EXPECT_FALSE(m.is_looking_at_shelf());
}

}  // namespace
}  // namespace sk::test
