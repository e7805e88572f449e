#pragma once
// Handles to colliders and bodies of a PhysicsWorld: small values that never dangle.
#include <cstdint>

namespace sk {

/// A slot index and a generation, as handed out by a PhysicsWorld. The index counts from one
/// so that the zero value is the null handle; a destroyed thing's handle keeps its old
/// generation and is rejected by every call of the world (`PhysicsWorld::is_valid`).
template <class Tag>
struct PhysicsHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  constexpr bool is_null() const { return index == 0; }
  /// True for a non-null handle; whether it still refers to something is the world's call.
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const PhysicsHandle&) const = default;
};

struct ColliderTag;
struct BodyTag;
using ColliderHandle = PhysicsHandle<ColliderTag>;
using BodyHandle = PhysicsHandle<BodyTag>;

}  // namespace sk
