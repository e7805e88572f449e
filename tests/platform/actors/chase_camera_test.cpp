// The drive's camera follows the car from behind, and never from inside a wall.
#include "platform/actors/chase_camera.h"

#include "actor_world.h"
#include "platform/bodies/collider.h"

namespace sk::test {
namespace {

// Hangs a camera on a rig at the car's centre, steps the world and checks how far behind the car
// the camera ends up. The members are built before the constructor's body, which parents them and
// then sets local offsets, so the camera's resting place is 2.5 above and 6 behind the rig.
class ChaseCameraTest : public ActorWorld {
 protected:
  ChaseCameraTest() {
    car.add_component<BoxCollider>().size = {2.0f, 1.5f, 4.0f};
    world.set_parent(rig, car.ref(), false);
    rig.set_local_position({});
    world.set_parent(camera, rig.ref(), false);
    camera.set_local_position({0.0f, 2.5f, -6.0f});
    camera.add_component<ChaseCamera>();
  }
  GameObject& wall_at(float z, bool trigger = false) {
    GameObject& wall = point("Wall", {0.0f, 2.0f, z});
    wall.set_active(false);  // set up as a scene file does, before it starts
    auto& box = wall.add_component<BoxCollider>();
    box.size = {20.0f, 6.0f, 0.4f};
    box.is_trigger = trigger;
    wall.set_active(true);
    return wall;
  }
  GameObject& car = point("Car", {0.0f, 0.75f, 0.0f});
  GameObject& rig = point("Rig", {0.0f, 0.75f, 0.0f});
  GameObject& camera = point("Camera", {});
};

TEST_F(ChaseCameraTest, SitsWhereItWasPutWithNothingBehindTheCar) {
  // The car's own box reaches back to z = -2, between rig and camera, and must not count as a
  // wall.
  run(0.2);
  EXPECT_NEAR(camera.position().z, -6.0f, 1e-4f);
  EXPECT_NEAR(camera.position().y, 0.75f + 2.5f, 1e-4f);
}

TEST_F(ChaseCameraTest, ComesInFrontOfAWallBehindTheCarAndGoesBackWhenTheCarDrivesOn) {
  wall_at(-3.5f);
  run(0.2);
  // The wall is 0.4 deep, so its face towards the car is at -3.3.
  EXPECT_GT(camera.position().z, -3.5f + 0.2f) << "the camera looks from inside the wall";
  EXPECT_LT(camera.position().z, 0.0f) << "still behind the car";

  // The wall is now 23.5 behind the car, beyond the camera's 6.
  car.set_position({0.0f, 0.75f, 20.0f});
  run(0.2);
  EXPECT_NEAR(camera.position().z, 20.0f - 6.0f, 1e-4f);
}

TEST_F(ChaseCameraTest, ATriggerZoneDoesNotPushItIn) {
  wall_at(-3.5f, true);
  run(0.2);
  EXPECT_NEAR(camera.position().z, -6.0f, 1e-4f);
}

}  // namespace
}  // namespace sk::test
