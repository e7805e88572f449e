#include <gtest/gtest.h>

#include "actor_world.h"
#include "platform/actors/first_person_controller.h"
#include "platform/actors/vehicle_controller.h"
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

/// The car rig: its controller drives the car body, facing +Z.
class Driver : public ActorWorld {
 protected:
  Driver() { controller.car = car.ref(); }
  GameObject& car = point("Carobject", {0, 0, 0});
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
  body.useGravity = false;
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
