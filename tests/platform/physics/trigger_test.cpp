// Trigger contacts: customers walking through shelf zones, queue volumes and the exit.
#include "physics_fixture.h"
#include "platform/physics/physics_world.h"

namespace sk::test {
namespace {

// The zone reaches one unit from here on each axis. A figure of radius 0.3 at x = -6 or 6 is well
// clear of it, and one at 0.3 is well within.
constexpr glm::vec3 kZoneCentre{0, 1, 0};
constexpr glm::vec3 kOutside{-6, 1, 0};
constexpr glm::vec3 kInside{0.3f, 1, 0};
constexpr glm::vec3 kFarSide{6, 1, 0};

// Accepts the pair either way round, because when both colliders are triggers either could be
// reported as the trigger side.
bool joins(const Contact& contact, ColliderHandle a, ColliderHandle b) {
  return (contact.trigger.collider == a && contact.other.collider == b) ||
         (contact.trigger.collider == b && contact.other.collider == a);
}

// Most tests here follow one pattern: place a customer outside the zone, move it with a step, then
// drain the contacts and check them. Draining empties the list, so each drain shows what has
// happened since the one before.
class TriggerTest : public PhysicsTest {
 protected:
  struct Customer {
    BodyHandle body;
    ColliderHandle collider;
  };

  // A customer figure: a kinematic body the game walks along its route, with a capsule.
  Customer add_customer(glm::vec3 at, std::uint64_t user, bool trigger = true) {
    Customer customer;
    customer.body = add_body(at, /*kinematic=*/true, user);
    ColliderDef def = default_collider_def();
    def.shape = capsule_shape(0.3f, 1.8f);
    def.pose.position = at;
    def.is_trigger = trigger;
    def.body = customer.body;
    // The collider's number is one above the body's, so a contact that mixed up the two, say 11
    // and 10, would be noticed.
    def.user = user + 1;
    customer.collider = world.create_collider(def);
    return customer;
  }

  // Sets the pose and takes one fixed step, however far the move is. The step is needed because
  // new contacts are found there, not when the pose is set.
  void walk(const Customer& customer, glm::vec3 to) {
    world.set_body_pose(customer.body, Pose{to});
    world.step(world.fixed_step());
  }

  // The base class's world is constructed before this member, so it can be used here. A test that
  // replaces the world loses this zone and must not use the handle afterwards.
  ColliderHandle zone = add_trigger_box(kZoneCentre, {1, 1, 1}, 500);
};

TEST_F(TriggerTest, KinematicCustomerIsSeenEnteringAndLeavingAStaticZone) {
  const Customer customer = add_customer(kOutside, 10, /*trigger=*/false);
  // A step at the starting place shows that there is no contact before the walk begins.
  walk(customer, kOutside);
  EXPECT_TRUE(world.drain_contacts().empty());

  walk(customer, kInside);
  std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::enter);
  EXPECT_EQ(contacts[0].trigger.collider, zone);
  EXPECT_EQ(contacts[0].trigger.owner_user, 500u);
  EXPECT_EQ(contacts[0].other.collider, customer.collider);
  EXPECT_EQ(contacts[0].other.body, customer.body);
  EXPECT_EQ(contacts[0].other.collider_user, 11u);
  EXPECT_EQ(contacts[0].other.owner_user, 10u);

  // Standing inside, and walking about inside, says nothing more.
  walk(customer, kInside);
  walk(customer, kZoneCentre);
  // Three seconds of standing also cover the time in which a body may come to rest; neither the
  // repeated steps nor the rest may produce another enter or a leave.
  run_seconds(3);
  EXPECT_TRUE(world.drain_contacts().empty());

  walk(customer, kFarSide);
  contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::leave);
  EXPECT_TRUE(joins(contacts[0], zone, customer.collider));
}

TEST_F(TriggerTest, ACustomerThatStoodStillLongEnoughToRestStillMeetsAZone) {
  // Standing still, the customer's body stops being simulated; either way of meeting the zone
  // afterwards is seen.
  struct Case {
    const char* how;
    bool zone_moves;
  };
  for (const Case c :
       {Case{"the customer walks in", false}, Case{"the zone comes over it", true}}) {
    PhysicsWorld fresh;
    // The new world takes the place of the fixture's, so the zone has to be made again, this time
    // at the far side.
    world = std::move(fresh);
    const ColliderHandle here = add_trigger_box(kFarSide, {1, 1, 1}, 500);
    const Customer customer = add_customer(kOutside, 10, /*trigger=*/false);
    // Long enough for the customer to come to rest while still clear of the zone, which the empty
    // drain confirms.
    run_seconds(5);
    EXPECT_TRUE(world.drain_contacts().empty()) << c.how;
    // In one case the resting figure itself is moved, in the other the static zone arrives while
    // the figure is left alone. Both must give exactly one enter.
    if (c.zone_moves)
      world.set_collider_pose(here, Pose{kOutside});
    else
      world.set_body_pose(customer.body, Pose{kFarSide});
    world.step(world.fixed_step());
    const std::vector<Contact> contacts = world.drain_contacts();
    ASSERT_EQ(contacts.size(), 1u) << c.how;
    EXPECT_EQ(contacts[0].kind, ContactKind::enter) << c.how;
    EXPECT_TRUE(joins(contacts[0], here, customer.collider)) << c.how;
  }
}

TEST_F(TriggerTest, WhatMovesIntoAStandingCustomersTriggerIsSeenAndStaysSeen) {
  // A customer waiting in the queue; something comes into its trigger and stays there.
  struct Case {
    const char* what;
    bool another_customer;
  };
  for (const Case c : {Case{"a box dropped into it", false}, Case{"the next customer", true}}) {
    PhysicsWorld fresh;
    // A fresh world also leaves the fixture's zone behind, so the waiting customer's own trigger
    // is the one sensor present and each contact must involve it.
    world = std::move(fresh);
    add_floor();
    const Customer waiting = add_customer(kZoneCentre, 10, /*trigger=*/true);
    run_seconds(1);
    ColliderHandle comer;
    if (c.another_customer) {
      const Customer next = add_customer(kOutside, 20, /*trigger=*/false);
      walk(next, kOutside);
      // The two capsules are now 0.3 apart, less than the 0.6 their radii add up to, so they
      // overlap.
      walk(next, kInside);
      comer = next.collider;
    } else {
      // The box falls from y = 3 through the capsule, which covers 0.1 to 1.9, and comes to rest
      // on the floor with its top at about 0.5. That leaves it overlapping the capsule's lower
      // end, so no leave is due.
      comer = attach_box(add_body({0, 3, 0}), {0, 3, 0}, glm::vec3(0.25f));
      run_seconds(2);
    }
    std::vector<Contact> contacts = world.drain_contacts();
    // The box also lands on the floor, yet the count stays at one: contact between solid colliders
    // is not reported here.
    ASSERT_EQ(contacts.size(), 1u) << c.what;
    EXPECT_EQ(contacts[0].kind, ContactKind::enter) << c.what;
    EXPECT_TRUE(joins(contacts[0], waiting.collider, comer)) << c.what;
    // Both standing still now: the contact holds, nothing more is said.
    run_seconds(3);
    EXPECT_TRUE(world.drain_contacts().empty()) << c.what;
  }
}

// Each of the two is a trigger and could report the other, so a count of one shows that the pair
// is not told twice.
TEST_F(TriggerTest, TwoTriggersMeetAsOnePair) {
  const Customer customer = add_customer(kOutside, 10, /*trigger=*/true);

  walk(customer, kInside);
  std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::enter);
  EXPECT_TRUE(joins(contacts[0], zone, customer.collider));

  walk(customer, kFarSide);
  contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::leave);
}

TEST_F(TriggerTest, DynamicBoxFallingIntoAZoneIsSeenAndStaysInWhileAsleep) {
  add_floor();
  const BodyHandle box = add_body({0, 4, 0});
  const ColliderHandle box_collider = attach_box(box, {0, 4, 0}, glm::vec3(0.25f));

  // Four seconds are enough for the box to drop to the floor, which is level with the zone's
  // bottom, and fall asleep there, still inside.
  run_seconds(4);

  std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::enter);
  EXPECT_EQ(contacts[0].other.collider, box_collider);
  EXPECT_TRUE(world.is_sleeping(box));
  // Falling asleep must not be mistaken for leaving, so further steps stay silent.
  run_seconds(2);
  EXPECT_TRUE(world.drain_contacts().empty());
}

TEST_F(TriggerTest, TriggerOnAFallingBodyGoesWhereTheBodyGoes) {
  add_floor();
  // The solid part lands beside the zone; only the sensor part, held up clear of the floor,
  // can enter.
  const BodyHandle cart = add_body({-3, 6, 0});
  attach_box(cart, {-3, 6, 0}, glm::vec3(0.25f));
  // The sensor sits three units across and one up from the body. With the cart lying at about y =
  // 0.25 it covers roughly 1.0 to 1.5, inside the zone, while the solid part's edge at x = -2.75
  // stays clear of it.
  const ColliderHandle sensor = attach_box(cart, {0, 7, 0}, glm::vec3(0.25f), 7, /*trigger=*/true);

  run_seconds(3);

  EXPECT_LT(position_of(cart).y, 0.5f);
  const std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::enter);
  EXPECT_TRUE(joins(contacts[0], zone, sensor));
  // The sensor must keep its offset from the body throughout the fall; the tight tolerance would
  // also reveal a tilt of the cart.
  EXPECT_NEAR(world.collider_pose(sensor)->position.y, position_of(cart).y + 1.0f, 1e-4f);
}

// Neither the zone nor the crate has a body. Moving such a collider into the zone by its pose
// makes no contact, which is why the customers here are kinematic bodies.
TEST_F(TriggerTest, StaticCollidersNeverMeetEvenWhenMoved) {
  const ColliderHandle crate = add_static_box(kOutside, glm::vec3(0.3f));

  world.set_collider_pose(crate, Pose{kInside});
  run_seconds(0.1f);

  EXPECT_TRUE(world.drain_contacts().empty());
}

TEST_F(TriggerTest, DisablingAColliderInsideLeavesAndEnablingEntersAgain) {
  const Customer customer = add_customer(kOutside, 10);
  walk(customer, kInside);
  // Takes the enter off the list. Left unread, it would be withdrawn together with the leave below
  // and the drain would come back empty.
  world.drain_contacts();

  // The leave is there at once, without a step, because the collider takes no further part in the
  // stepping that could report it.
  world.set_collider_enabled(customer.collider, false);
  std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::leave);
  EXPECT_TRUE(joins(contacts[0], zone, customer.collider));
  // The steps that follow must not report the same leave again.
  run_seconds(0.1f);
  EXPECT_TRUE(world.drain_contacts().empty());

  world.set_collider_enabled(customer.collider, true);
  // Unlike the leave, the new enter needs a step to be found, even though the customer has not
  // moved.
  world.step(world.fixed_step());
  contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::enter);
}

TEST_F(TriggerTest, DestroyingACustomerInsideLeavesWithWhoItWas) {
  const Customer customer = add_customer(kOutside, 10, /*trigger=*/false);
  walk(customer, kInside);
  world.drain_contacts();

  // The collider goes first and then its body, and the two together must give a single leave.
  world.destroy_collider(customer.collider);
  world.destroy_body(customer.body);

  const std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::leave);
  EXPECT_EQ(contacts[0].trigger.collider, zone);
  EXPECT_EQ(contacts[0].other.collider, customer.collider);
  // The handle no longer refers to a live collider, so the contact itself has to carry the numbers
  // 11 and 10 for a reader to know who left.
  EXPECT_FALSE(world.is_valid(contacts[0].other.collider));
  EXPECT_EQ(contacts[0].other.collider_user, 11u);
  EXPECT_EQ(contacts[0].other.owner_user, 10u);
}

TEST_F(TriggerTest, DisabledOrDestroyedTriggerLeavesForEverythingInIt) {
  const Customer first = add_customer(kOutside, 10);
  const Customer second = add_customer(kOutside + glm::vec3(0, 0, 2), 20, /*trigger=*/false);
  const ColliderHandle other_zone = add_trigger_box({0, 1, 20}, {1, 1, 1});
  walk(first, kInside);
  // The customers stand 0.8 apart, more than the 0.6 their radii add up to. Any closer and the
  // first one's trigger would meet the second, adding a third contact.
  walk(second, kInside + glm::vec3(0, 0, 0.8f));
  ASSERT_EQ(world.drain_contacts().size(), 2u);

  world.set_collider_enabled(zone, false);
  std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 2u);
  for (const Contact& contact : contacts) EXPECT_EQ(contact.kind, ContactKind::leave);
  // Each customer is looked for in both places because the order of the leaves is not fixed.
  EXPECT_TRUE(joins(contacts[0], zone, first.collider) || joins(contacts[1], zone, first.collider));
  EXPECT_TRUE(joins(contacts[0], zone, second.collider) ||
              joins(contacts[1], zone, second.collider));

  world.set_collider_enabled(zone, true);
  world.step(world.fixed_step());
  // Both customers enter again without having moved. Reading these enters here also keeps them
  // from cancelling the leaves that destroying the zone causes next.
  EXPECT_EQ(world.drain_contacts().size(), 2u);
  world.destroy_collider(zone);
  EXPECT_EQ(world.drain_contacts().size(), 2u);
  // A trigger far from the others must survive the destruction of the first zone.
  EXPECT_TRUE(world.is_valid(other_zone));
}

TEST_F(TriggerTest, DisablingTheBodyLeavesForAllItsColliders) {
  const Customer customer = add_customer(kOutside, 10);
  walk(customer, kInside);
  world.drain_contacts();

  // Disabling the body must act on its collider as if that had been disabled directly, with the
  // leave ready before any step.
  world.set_body_enabled(customer.body, false);

  const std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::leave);
}

// The enter is deliberately left undrained. Since nobody has seen it, a leave for the same pair
// removes it and neither is reported; once an enter has been read, its leave must come through.
TEST_F(TriggerTest, EnterNotYetReadIsWithdrawnWithItsLeave) {
  const Customer customer = add_customer(kOutside, 10);
  walk(customer, kInside);

  world.set_collider_enabled(customer.collider, false);

  EXPECT_TRUE(world.drain_contacts().empty());
}

TEST_F(TriggerTest, FollowerWalksOnWhenTheLeadersQueueVolumeGoes) {
  // The leader carries a queue volume behind it; the follower walks into it.
  const Customer leader = add_customer({10, 1, 0}, 10);
  const ColliderHandle queue_volume = attach_box(leader.body, {9, 1, 0}, {0.4f, 1, 0.4f}, 12,
                                                 /*trigger=*/true);
  const Customer follower = add_customer({4, 1, 0}, 20);
  // The volume covers x from 8.6 to 9.4, so the follower at 8.9 is inside it. It is also 1.1 from
  // the leader, beyond the 0.6 at which the capsules would touch, so one contact is expected.
  walk(follower, {8.9f, 1, 0});
  std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_TRUE(joins(contacts[0], queue_volume, follower.collider));

  // The leader's colliders on its own body never meet each other; moving the leader moves
  // its queue volume along.
  walk(leader, {20, 1, 0});
  contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::leave);

  // The follower enters the volume again at its new place, and that enter is read before the
  // volume is destroyed so that the leave is reported.
  walk(follower, {18.9f, 1, 0});
  ASSERT_EQ(world.drain_contacts().size(), 1u);
  world.destroy_collider(queue_volume);
  contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::leave);
  EXPECT_TRUE(joins(contacts[0], queue_volume, follower.collider));
}

TEST_F(TriggerTest, IgnoredPairsAndLayersThatDoNotCollideNeverMeet) {
  const Customer customer = add_customer(kOutside, 10);
  // Set before the walk, so the pair is ignored from the first step in which it overlaps.
  world.ignore_collision(zone, customer.collider);
  walk(customer, kInside);
  EXPECT_TRUE(world.drain_contacts().empty());

  world.ignore_collision(zone, customer.collider, false);
  // The customer is already here; the walk supplies the step in which the pair, no longer ignored,
  // is found as new.
  walk(customer, kInside);
  ASSERT_EQ(world.drain_contacts().size(), 1u);

  world.set_collider_layer(customer.collider, 8);
  // The zone is on layer 0. Switching the layers off ends a contact that already exists, and the
  // leave is reported with the next step.
  world.set_layers_collide(0, 8, false);
  walk(customer, kInside);
  const std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::leave);
}

TEST_F(TriggerTest, ContactNamesThePartOfABodyThatIsInside) {
  const BodyHandle trolley = add_body(kOutside, /*kinematic=*/true, 30);
  const ColliderHandle front = attach_box(trolley, kOutside + glm::vec3(1, 0, 0), glm::vec3(0.2f));
  attach_box(trolley, kOutside + glm::vec3(-1, 0, 0), glm::vec3(0.2f));

  // The front box now covers -1.1 to -0.7 and crosses the zone's edge at -1, while the rear one is
  // centred at -2.9. The body's own position is outside the zone, so the contact has to come from
  // the front part.
  world.set_body_pose(trolley, Pose{{-1.9f, 1, 0}});
  world.step(world.fixed_step());

  const std::vector<Contact> contacts = world.drain_contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].other.collider, front);
  EXPECT_EQ(contacts[0].other.owner_user, 30u);
}

}  // namespace
}  // namespace sk::test
