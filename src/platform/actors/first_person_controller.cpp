#include "platform/actors/first_person_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/actors/drive_keys.h"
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

  const float turn = input->pointer().x() * lookSensitivity;
  if (turn != 0.0f)
    body.set_rotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * body.rotation());

  // Pointer up looks up, which is a negative tilt about the right axis.
  const float tilt = -input->pointer().y() * lookSensitivity;
  if (GameObject* h = head.get(); h != nullptr && tilt != 0.0f) {
    pitch_ = std::clamp(pitch_ + tilt, minPitch, std::max(minPitch, maxPitch));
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
  if (glm::length(forward) > 0.0f) move += glm::normalize(forward) * keys.y;
  if (glm::length(right) > 0.0f) move += glm::normalize(right) * keys.x;
  // Diagonals are no faster than straight walking.
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  body.set_position(body.position() + move * moveSpeed * world().delta_time());
}

void FirstPersonController::visit(FieldVisitor& v) {
  v("moveSpeed", moveSpeed);
  v("lookSensitivity", lookSensitivity);
  v("head", head);
  v("minPitch", minPitch);
  v("maxPitch", maxPitch);
}

}  // namespace sk
