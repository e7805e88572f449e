/*
 * Gives each physics test its own world and short helpers for filling it, moving time on and
 * reading positions back. The helpers start from the default definitions and change just the
 * fields they are given, so other settings keep the library's defaults. Colliders made without a
 * body are static; a moving thing needs a body first and its boxes attached afterwards.
 */
#pragma once
// A small shop floor to build physics stories on.
#include <cstdint>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "platform/physics/physics_world.h"

namespace sk::test {

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsWorld world;

  ColliderHandle add_static_box(glm::vec3 position, glm::vec3 half_extents, std::uint64_t user = 0,
                                int layer = 0) {
    ColliderDef def = default_collider_def();
    def.shape = box_shape(half_extents);
    def.pose.position = position;
    def.user = user;
    def.layer = layer;
    return world.create_collider(def);
  }

  ColliderHandle add_trigger_box(glm::vec3 position, glm::vec3 half_extents,
                                 std::uint64_t user = 0) {
    ColliderDef def = default_collider_def();
    def.shape = box_shape(half_extents);
    def.pose.position = position;
    def.is_trigger = true;
    def.user = user;
    return world.create_collider(def);
  }

  // A floor whose top is at y = 0.
  ColliderHandle add_floor() { return add_static_box({0, -0.5f, 0}, {20, 0.5f, 20}); }

  BodyHandle add_body(glm::vec3 position, bool kinematic = false, std::uint64_t user = 0) {
    BodyDef def = default_body_def();
    def.pose.position = position;
    def.is_kinematic = kinematic;
    def.user = user;
    return world.create_body(def);
  }

  // The position is in world space, like the body's own, and not an offset from the body.
  ColliderHandle attach_box(BodyHandle body, glm::vec3 position, glm::vec3 half_extents,
                            std::uint64_t user = 0, bool trigger = false) {
    ColliderDef def = default_collider_def();
    def.shape = box_shape(half_extents);
    def.pose.position = position;
    def.body = body;
    def.user = user;
    def.is_trigger = trigger;
    return world.create_collider(def);
  }

  // Adding 0.5 rounds to the nearest whole step, so a quotient such as 4.999 gives 5 steps instead
  // of 4.
  void run_seconds(float seconds) {
    const int steps = static_cast<int>(seconds / world.fixed_step() + 0.5f);
    for (int i = 0; i < steps; ++i) world.step(world.fixed_step());
  }

  // NaN fails ordinary comparisons, so a body without a pose cannot pass a position check by
  // accident.
  glm::vec3 position_of(BodyHandle body) const {
    const std::optional<Pose> pose = world.body_pose(body);
    return pose ? pose->position : glm::vec3(NAN);
  }
};

}  // namespace sk::test
