#pragma once
// Trigger contacts: a collider entering or leaving a trigger.
#include <cstdint>

#include "platform/physics/physics_handles.h"

namespace sk {

enum class ContactKind { enter, leave };

/// One collider of a contact, with its user values as they were when the contact was made, so
/// that a leave caused by destruction still names what left.
struct ContactSide {
  ColliderHandle collider;
  /// Null for a static collider.
  BodyHandle body;
  std::uint64_t collider_user = 0;
  /// The body's user value when the collider has a body, else the collider's own.
  std::uint64_t owner_user = 0;
};

/// `trigger` is a trigger collider; `other` is any collider. Between two triggers there is one
/// contact per pair and either may be `trigger`.
struct Contact {
  ContactKind kind = ContactKind::enter;
  ContactSide trigger;
  ContactSide other;
};

}  // namespace sk
