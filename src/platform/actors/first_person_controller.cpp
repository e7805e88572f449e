/*
 * Turns the body, tilts the head and walks, in that order, so a step already follows this frame's
 * turn. The wanted step is flat, and `collide_and_slide` shortens or bends it against what a swept
 * sphere meets. The body's height is never changed here.
 */
#include "platform/actors/first_person_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/actors/drive_keys.h"
#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"
#include "platform/input/input_system.h"
#include "platform/runtime/world.h"

namespace sk {

void FirstPersonController::start() {
  if (GameObject* h = head.get()) head_rest_ = h->local_rotation();
}

void FirstPersonController::update() {
  const InputSystem* input = world().service<InputSystem>();
  if (input == nullptr) return;
  GameObject& body = game_object();

  const float turn = input->pointer().x() * look_sensitivity;
  if (turn != 0.0f)
    body.set_rotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * body.rotation());

  // Pointer up looks up, which is a negative tilt about the right axis.
  const float tilt = -input->pointer().y() * look_sensitivity;
  if (GameObject* h = head.get(); h != nullptr && tilt != 0.0f) {
    // The upper bound is raised to `min_pitch` if it is set lower, since std::clamp needs ordered
    // bounds. The head is then rebuilt from its rest rotation, so rounding does not pile up over
    // the frames.
    pitch_ = std::clamp(pitch_ + tilt, min_pitch, std::max(min_pitch, max_pitch));
    h->set_local_rotation(head_rest_ * glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0)));
  }

  const glm::vec2 keys = drive_axes(*input);
  if (keys == glm::vec2(0.0f)) return;
  const glm::quat facing = body.rotation();
  glm::vec3 forward = forward_of(facing);
  glm::vec3 right = right_of(facing);
  forward.y = 0.0f;
  right.y = 0.0f;
  glm::vec3 move(0.0f);
  // Normalizing after flattening keeps the pace the same when the body is pitched, while a
  // half-pushed stick still walks at half speed.
  if (glm::length(forward) > 0.0f) move += glm::normalize(forward) * keys.y;
  if (glm::length(right) > 0.0f) move += glm::normalize(right) * keys.x;
  // Diagonals are no faster than straight walking.
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  const glm::vec3 step = move * move_speed * world().delta_time();
  body.set_position(collides ? collide_and_slide(body.position(), step) : body.position() + step);
}

namespace {

// True for `root` itself and for anything below it, so the player's own colliders do not block the
// walk.
bool inside(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent().get())
    if (o == &root) return true;
  return false;
}

}  // namespace

glm::vec3 FirstPersonController::collide_and_slide(glm::vec3 from, glm::vec3 move) const {
  const PhysicsScene* physics = world().service<PhysicsScene>();
  if (physics == nullptr) return from + move;
  const GameObject& body = game_object();
  float radius = collision_radius;
  glm::vec3 offset(0.0f);
  if (const auto* capsule = body.get_component<CapsuleCollider>()) {
    if (radius <= 0.0f) radius = capsule->radius;
    offset = capsule->center;
  }
  if (radius <= 0.0f) radius = 0.4f;
  // Kept between the sphere and what it met, so the next step does not start inside it.
  constexpr float kSkin = 0.02f;
  glm::vec3 at = from;
  // Each pass spends part of the step and bends the rest along one wall, which lets a corner of
  // two walls be handled; what is left after three passes is dropped.
  for (int bounce = 0; bounce < 3; ++bounce) {
    const float length = glm::length(move);
    if (length < 1e-6f) break;
    const glm::vec3 direction = move / length;
    const glm::vec3 centre = at + body.rotation() * offset;
    std::optional<PhysicsHit> block;
    glm::vec3 wall(0.0f);
    physics->sphere_cast_all(centre, radius, direction, length + kSkin, kDefaultRaycastMask, hits_);
    for (const PhysicsHit& hit : hits_) {
      const GameObject* met = hit.collider.get();
      if (met == nullptr || inside(*met, body)) continue;
      const bool customer =
          met->tag() == "customer" || (hit.owner && hit.owner->tag() == "customer");
      if (hit.trigger && !customer) continue;
      glm::vec3 n(hit.normal.x, 0.0f, hit.normal.z);
      // For a unit normal, 0.3 means a surface tilted less than about 17 degrees from level is not
      // treated as a wall.
      if (glm::length(n) < 0.3f) continue;  // a floor or a ceiling
      n = glm::normalize(n);
      if (glm::dot(n, direction) >= 0.0f) continue;  // moving away from what it touches
      // The first hit that passes the tests is taken, so the sweep has to list its hits nearest
      // first.
      block = hit;
      wall = n;
      break;
    }
    if (!block) {
      at += move;
      break;
    }
    // A step of 0.10 that meets a wall at 0.06 travels 0.04 and leaves 0.06. Head on, removing the
    // part into the wall leaves nothing and the next pass ends the loop; at 45 degrees about 0.042
    // goes on along the wall.
    const float travel = std::max(0.0f, block->distance - kSkin);
    at += direction * travel;
    glm::vec3 rest = move - direction * travel;
    rest -= wall * glm::dot(rest, wall);
    move = rest;
  }
  return at;
}

void FirstPersonController::visit(FieldVisitor& v) {
  v("move_speed", move_speed);
  v("look_sensitivity", look_sensitivity);
  v("head", head);
  v("min_pitch", min_pitch);
  v("max_pitch", max_pitch);
  v("collision_radius", collision_radius);
  v("collides", collides);
}

}  // namespace sk
