#include <gtest/gtest.h>

#include "actor_world.h"
#include "platform/actors/first_person_controller.h"
#include "platform/actors/vehicle_controller.h"
#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"
#include "platform/bodies/rigidbody.h"

namespace sk::test {
namespace {

constexpr float kNear = 1e-3f;

/// The walking player with its camera, facing +Z.
class Walker : public ActorWorld {
 protected:
  Walker() {
    camera.set_parent(player.ref(), false);
    camera.set_local_position({0, 1.6f, 0});
    fps.head = camera.ref();
  }
  GameObject& player = point("fpsplayer", {0, 0, 0});
  GameObject& camera = point("camera", {0, 0, 0});
  FirstPersonController& fps = player.add_component<FirstPersonController>();
};

TEST_F(Walker, WalksWithTheKeysOnlyWhileThePlayerIsActive) {
  input.key_down(Key::w);
  run(1.0);
  EXPECT_NEAR(player.position().z, 4.0f, kNear);
  player.set_active(false);  // the player gets into the car
  run(1.0);
  EXPECT_NEAR(player.position().z, 4.0f, kNear);
  player.set_active(true);
  run(0.5);
  EXPECT_NEAR(player.position().z, 6.0f, kNear);
}

TEST_F(Walker, OnScreenButtonsWalkLikeKeysAndDiagonalsAreNoFaster) {
  ASSERT_TRUE(input.on_screen().add_button("right", Key::d));
  ASSERT_TRUE(input.on_screen_button_down("right"));
  input.key_down(Key::up_arrow);
  run(1.0);
  EXPECT_NEAR(glm::length(player.position()), 4.0f, kNear);
  EXPECT_NEAR(player.position().x, player.position().z, kNear);
}

TEST_F(Walker, ThePointerTurnsThePlayerAndTiltsTheCameraWithinItsLimits) {
  input.pointer_moved({45.0f, 0.0f});  // 90 degrees to the right
  world.tick(0.1);
  EXPECT_NEAR(player.forward().x, 1.0f, kNear);
  input.pointer_moved({0.0f, 100.0f});  // far up: stops at the limit
  world.tick(0.1);
  EXPECT_FLOAT_EQ(fps.pitch(), -80.0f);
  EXPECT_GT(camera.forward().y, 0.9f);
  // The camera turned with the body; the body itself stays upright.
  EXPECT_NEAR(player.forward().y, 0.0f, kNear);
}

TEST_F(Walker, WithoutAnInputSystemNothingMoves) {
  World bare;
  GameObject& other = bare.create_object("fpsplayer");
  other.add_component<FirstPersonController>();
  for (int i = 0; i < 10; ++i) bare.tick(0.1);
  EXPECT_EQ(other.position(), glm::vec3(0.0f));
}

/// The walker in a room: a wall across its way at z = 3, a floor under it, physics running.
class WalkerInARoom : public Walker {
 protected:
  WalkerInARoom() {
    PhysicsScene::of(world);
    player.set_position({0, 1, 0});
    player.add_component<CapsuleCollider>().radius = 0.4f;
    block("Floor", {0, -0.5f, 0}, {40, 1, 40});
    block("Wall", {0, 1.5f, 3.5f}, {20, 3, 1});  // its face at z = 3
    world.tick(0.02);
  }
  /// A box collider, shaped before it enters the physics as a scene file would give it.
  GameObject& block(const char* name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
    GameObject& o = point(name, at);
    o.set_active(false);
    auto& box = o.add_component<BoxCollider>();
    box.size = size;
    box.is_trigger = trigger;
    o.set_active(true);
    return o;
  }
  /// Turns the walker `degrees` to the right of +Z.
  void face(float degrees) {
    player.set_rotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
  }
};

TEST_F(WalkerInARoom, AWallStopsTheWalkerAtItsFace) {
  input.key_down(Key::w);
  run(2.0, 1.0 / 60.0);
  EXPECT_NEAR(player.position().z, 3.0f - 0.4f, 0.05f) << "stopped with its radius to the wall";
  EXPECT_NEAR(player.position().x, 0.0f, kNear);
  input.key_up(Key::w);
  input.key_down(Key::s);
  run(0.5, 1.0 / 60.0);
  EXPECT_LT(player.position().z, 1.0f) << "it walks away freely";
}

TEST_F(WalkerInARoom, WalkingSlantwiseIntoAWallSlidesAlongIt) {
  face(45.0f);
  input.key_down(Key::w);
  run(2.0, 1.0 / 60.0);
  EXPECT_NEAR(player.position().z, 2.6f, 0.05f);
  // Four units a second for two seconds, the part along the wall kept: well past where a
  // walker stuck at the first touch would stand (about 2.6).
  EXPECT_GT(player.position().x, 4.0f);
}

TEST_F(WalkerInARoom, ACustomerStopsTheWalkerButOtherTriggersDoNot) {
  block("Zone", {0, 1, 1.5f}, {4, 2, 0.5f}, true);
  GameObject& customer = point("Body", {0, 1, 2.2f});
  customer.set_active(false);
  customer.set_tag("customer");
  auto& capsule = customer.add_component<CapsuleCollider>();
  capsule.radius = 0.3f;
  capsule.is_trigger = true;
  customer.set_active(true);
  world.tick(0.02);
  input.key_down(Key::w);
  run(2.0, 1.0 / 60.0);
  EXPECT_NEAR(player.position().z, 2.2f - 0.3f - 0.4f, 0.06f)
      << "walked through the zone, stopped at the customer";
}

TEST_F(WalkerInARoom, WithCollisionsOffTheWalkerPassesThroughWalls) {
  fps.collides = false;
  input.key_down(Key::w);
  run(2.0, 1.0 / 60.0);
  EXPECT_NEAR(player.position().z, 8.0f, 0.01f);
}

/// The car rig: its controller drives the car body, facing +Z.
class Driver : public ActorWorld {
 protected:
  Driver() { controller.car = car.ref(); }
  GameObject& car = point("car_object", {0, 0, 0});
  GameObject& rig = point("Carplayer", {0, 0, 0});
  VehicleController& controller = rig.add_component<VehicleController>();
};

TEST_F(Driver, TheThrottleSpeedsTheCarUpAlongItsHeading) {
  input.key_down(Key::w);
  run(1.0);
  EXPECT_NEAR(controller.speed(), 6.0f, kNear);
  // 0.6, 1.2, ... 6.0 units per second, a tenth of a second each.
  EXPECT_NEAR(car.position().z, 3.3f, kNear);
  EXPECT_NEAR(car.position().x, 0.0f, kNear);
  EXPECT_EQ(rig.position(), glm::vec3(0.0f));
}

TEST_F(Driver, TheCarStandsStillWhileItsRigIsSwitchedOff) {
  rig.set_active(false);
  input.key_down(Key::w);
  run(1.0);
  EXPECT_EQ(car.position(), glm::vec3(0.0f));
}

TEST_F(Driver, SteeringTurnsTheCarOnlyWhileItRolls) {
  input.key_down(Key::d);
  run(1.0);
  EXPECT_NEAR(car.forward().z, 1.0f, kNear);
  input.key_down(Key::w);
  run(1.0);
  EXPECT_GT(car.forward().x, 0.5f);  // turned right
}

TEST_F(Driver, LettingGoCoastsToAStopAndReverseBrakesFirst) {
  input.key_down(Key::w);
  run(1.0);
  input.key_up(Key::w);
  input.key_down(Key::s);
  world.tick(0.1);
  EXPECT_NEAR(controller.speed(), 6.0f - 1.2f, kNear);  // braking, not yet reversing
  input.key_up(Key::s);
  run(10.0);
  EXPECT_FLOAT_EQ(controller.speed(), 0.0f);
}

TEST_F(Driver, ADynamicCarIsDrivenThroughItsRigidBody) {
  auto& body = car.add_component<Rigidbody>();
  body.use_gravity = false;
  input.key_down(Key::w);
  run(1.0);
  EXPECT_GT(car.position().z, 2.0f);
  EXPECT_NEAR(body.velocity().z, controller.speed(), kNear);
  // A wall stopped it: the car goes on from the speed physics left it.
  body.set_velocity(glm::vec3(0.0f));
  world.tick(0.1);
  EXPECT_NEAR(controller.speed(), 0.6f, kNear);
}

TEST_F(Driver, AParkedKinematicCarIsMovedDirectly) {
  auto& body = car.add_component<Rigidbody>();
  body.set_kinematic(true);
  input.key_down(Key::w);
  run(1.0);
  EXPECT_NEAR(car.position().z, 3.3f, kNear);
}

}  // namespace
}  // namespace sk::test
