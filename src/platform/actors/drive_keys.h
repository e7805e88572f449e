#pragma once
// The keys that walk the player and drive the car, from the keyboard or on-screen buttons.
#include <glm/vec2.hpp>

namespace sk {

class InputSystem;

/// x: right (D, right arrow) minus left (A, left arrow); y: forward (W, up arrow) minus back
/// (S, down arrow). A key counts while held on the keyboard or by an on-screen button; an axis
/// with no key held follows the walking stick (`InputSystem::stick`), from -1 to 1.
glm::vec2 drive_axes(const InputSystem& input);

}  // namespace sk
