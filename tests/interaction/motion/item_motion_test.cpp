// Items glide between boxes and shelves, scanned items glide into the bag and vanish, and two
// small scene helpers fly an object along an arc and switch one off after a while.
#include <type_traits>

#include <gtest/gtest.h>

#include "checkout/counter_item.h"
#include "common/game/game_world.h"
#include "common/shops.h"
#include "item_motion/curved_flight.h"
#include "item_motion/mover.h"
#include "item_motion/switch_off.h"
#include "platform/runtime/world.h"

namespace sk::test {
namespace {

// Steps simulated time at sixty frames a second, through a bare game world with hand-placed
// objects instead of a whole shop. Each test gives a motion component its target, starts it and
// looks at positions between runs, so a result can be off by as much as one frame's travel.
// Product glides start by a call, while the curved flight and the timed switch-off start when
// their object is enabled and are therefore set up on an inactive one.
constexpr double kFrame = 1.0 / 60.0;

template <class ModeConstant>
class ItemMotion : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeConstant::value;

  // Names may repeat, as the glide cases add a "Spot" and an "Item" each time to the same world.
  // The returned reference, not the name, tells them apart.
  GameObject& spot(const char* name, glm::vec3 at) {
    GameObject& o = world().create_object(name);
    o.set_position(at);
    return o;
  }
  World& world() { return game.world(); }
  // A longer frame can be passed where a test needs steps to fall on exact moments.
  void run(double seconds, double frame = kFrame) { game.run(seconds, frame); }

  GameWorld game;
};

TYPED_TEST_SUITE(ItemMotion, BothShops, ShopName);

// A glide ends on arrival or after one second, whichever is first. At 7 units a second, 3 units
// take 3 / 7 = 0.43 seconds, while 9 units are cut short at 7.
struct GlideCase {
  const char* story;
  bool back;             // a glide back into the box rather than onto the shelf
  float distance;        // from the item to its spot
  double arrives_after;  // seconds; 0 when it never arrives
  float rests_at;        // distance covered when the glide is over
};

TYPED_TEST(ItemMotion, AProductGlidesAtSevenUnitsASecondForOneSecondThenRests) {
  const GlideCase cases[] = {
      {"a shelf spot 3 units away", false, 3.0f, 3.0 / 7.0, 3.0f},
      {"a box spot 3 units away", true, 3.0f, 3.0 / 7.0, 3.0f},
      {"a shelf spot 9 units away", false, 9.0f, 0.0, 7.0f},
      {"a box spot 9 units away", true, 9.0f, 0.0, 7.0f},
  };
  for (const GlideCase& c : cases) {
    SCOPED_TRACE(c.story);
    GameObject& target = this->spot("Spot", {c.distance, 1.0f, 0.0f});
    GameObject& item = this->spot("Item", {0.0f, 1.0f, 0.0f});
    auto& mover = item.add_component<ItemMoverT<TestFixture::kMode>>();
    const ObjectRef item_ref = item.ref();
    if (c.back)
      mover.glide_back(true, target.ref());
    else
      mover.glide_to(true, target.ref());

    if (c.arrives_after > 0.0) {
      // Stops at about 0.40 seconds and 2.8 units, just short of the spot. The next 0.05 carries
      // the item past 0.43, and it must land on the spot without overshooting.
      this->run(c.arrives_after - 0.03);
      EXPECT_LT(item_ref->position().x, c.distance) << "not there yet";
      this->run(0.05);
      EXPECT_EQ(item_ref->position(), target.position()) << "lands exactly on its spot";
    }
    this->run(2.0);
    // One frame covers 7 / 60 = 0.117 units, so a glide cut off by time may end that far from 7.
    EXPECT_NEAR(item_ref->position().x, c.rests_at, 0.12f);
    EXPECT_FLOAT_EQ(item_ref->position().y, 1.0f);
    // Both targets are checked, since a glide to the shelf and one back to the box use different
    // ones.
    EXPECT_FALSE(mover.destination || mover.return_point) << "the glide is over after 1 s";
    const glm::vec3 resting = item_ref->position();
    this->run(1.0);
    EXPECT_EQ(item_ref->position(), resting);
  }
}

TYPED_TEST(ItemMotion, ALaterGlideTakesOverTheTargetOfAnEarlierOne) {
  GameObject& shelf_spot = this->spot("ShelfSpot", {3.0f, 0.0f, 0.0f});
  GameObject& box_spot = this->spot("BoxSpot", {-2.0f, 0.0f, 0.0f});
  GameObject& item = this->spot("Item", {0.0f, 0.0f, 0.0f});
  auto& mover = item.add_component<ItemMoverT<TestFixture::kMode>>();
  mover.glide_to(true, shelf_spot.ref());
  this->run(0.1);
  // By now the item is about 0.7 along towards the shelf. It has to turn round and cover some 2.7
  // units, about 0.4 seconds, with the old target no longer pulling.
  mover.glide_back(true, box_spot.ref());
  this->run(1.5);
  EXPECT_EQ(item.position(), box_spot.position());
}

TYPED_TEST(ItemMotion, AScannedCounterItemIsRemovedExactlyOneSecondAfterItsGlideStarts) {
  // At 7 units a second the bag is almost 3 seconds away, so the item cannot have arrived when it
  // is removed.
  GameObject& bag = this->spot("Bag", {20.0f, 0.0f, 0.0f});
  GameObject& item = this->spot("Item", {0.0f, 0.0f, 0.0f});
  item.set_tag("PurchaseFruit");
  item.add_component<CounterItemT<TestFixture::kMode>>().glide_to(true, bag.ref());
  const ObjectRef item_ref = item.ref();

  // After 59 frames the item has covered about 59 / 60 * 7 = 6.9 units; the sixtieth frame removes
  // it.
  this->run(59 * kFrame);
  ASSERT_TRUE(item_ref) << "still gliding, far from the bag";
  EXPECT_GT(item_ref->position().x, 6.5f);
  this->run(kFrame);
  EXPECT_FALSE(item_ref) << "gone wherever it was";
}

TYPED_TEST(ItemMotion, ACurvedFlightPassesHeigthyAboveTheStraightLineWhereTheCurvePeaks) {
  // Frames of a quarter second land exactly on the middle of a one-second flight.
  constexpr double kQuarter = 0.25;
  GameObject& end = this->spot("End", {4.0f, 2.0f, 5.0f});
  GameObject& flyer = this->spot("Flyer", {0.0f, 0.0f, 5.0f});
  // Enabling starts the flight, so the curve and the end are set while the object is off.
  flyer.set_active(false);
  auto& flight = flyer.add_component<CurvedFlightT<TestFixture::kMode>>();
  flight.curve = AnimationCurve(
      {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
  flight.end_target = end.ref();
  // Time passing while the flyer is off must not count; otherwise it would be farther than a
  // quarter of the way when enabled.
  this->run(kQuarter, kQuarter);

  flyer.set_active(true);  // the first step is taken at once, a quarter of the way
  EXPECT_FLOAT_EQ(flyer.position().x, 1.0f);
  this->run(kQuarter, kQuarter);
  EXPECT_FLOAT_EQ(flyer.position().x, 2.0f);
  // Halfway along the line from height 0 to 2 is 1. The curve is at its peak of 1 there and adds
  // the full 3, which makes 4.
  EXPECT_FLOAT_EQ(flyer.position().y, 1.0f + 3.0f) << "halfway up the line, plus height";
  EXPECT_FLOAT_EQ(flyer.position().z, 0.0f) << "the flight runs in the plane z = 0";

  this->run(1.0, kQuarter);
  EXPECT_FLOAT_EQ(flyer.position().x, 4.0f);
  EXPECT_FLOAT_EQ(flyer.position().y, 2.0f);
  // The target moves after the flight is over, and the flyer must neither follow it nor set off
  // again.
  end.set_position({9.0f, 9.0f, 0.0f});
  this->run(1.0, kQuarter);
  EXPECT_FLOAT_EQ(flyer.position().x, 4.0f) << "one flight per enabling";
}

TYPED_TEST(ItemMotion, ATimedSwitchOffHidesItsObjectAFixedTimeAfterEachEnabling) {
  GameObject& panel = this->spot("Panel", {});
  GameObject& timer = this->spot("Timer", {});
  timer.set_active(false);
  auto& off = timer.add_component<TimedSwitchOffT<TestFixture::kMode>>();
  off.switch_off_after = panel.ref();
  // In this component glide_seconds is the wait before the panel is hidden; nothing glides.
  off.glide_seconds = 2.0f;

  timer.set_active(true);
  this->run(1.9);
  EXPECT_TRUE(panel.active_self());
  this->run(0.1);
  EXPECT_FALSE(panel.active_self()) << "hidden 2 s after being enabled";

  // The panel stays hidden until it is shown again by hand; the timer does not bring it back.
  panel.set_active(true);
  timer.set_active(false);
  timer.set_active(true);
  this->run(1.0);
  // Disabled after one of its two seconds, the timer has to give up the wait, not just pause it.
  timer.set_active(false);
  this->run(3.0);
  EXPECT_TRUE(panel.active_self()) << "a disabled switch-off hides nothing";

  timer.set_active(true);
  // Had the earlier second been kept, the panel would be gone after one more; at 1.9 it must still
  // show.
  this->run(1.9);
  EXPECT_TRUE(panel.active_self()) << "the wait starts afresh";
  this->run(0.1);
  EXPECT_FALSE(panel.active_self());
}

}  // namespace
}  // namespace sk::test
