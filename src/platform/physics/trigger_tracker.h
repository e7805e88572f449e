#pragma once
// Which colliders are inside which triggers, and the enter and leave contacts that follow
// from it (internal to the physics module). Knows colliders by slot only.
#include <cstdint>
#include <vector>

#include "platform/physics/contact.h"

namespace sk::physics_detail {

/// What the tracker asks of the world about colliders.
class ContactSides {
 public:
  /// The collider's side of a contact, as it is now (the slot is live).
  virtual ContactSide side_of(std::uint32_t slot) const = 0;
  /// Whether the collider still exists and is in the world.
  virtual bool is_present(ColliderHandle collider) const = 0;

 protected:
  ~ContactSides() = default;
};

class TriggerTracker {
 public:
  /// Room for a busy shop's pairs from the start, so no step grows the lists mid-game.
  TriggerTracker();

  /// Called around each step's scan of touching pairs.
  void begin_step();
  void add_touching(std::uint32_t a, bool a_is_trigger, std::uint32_t b, bool b_is_trigger);
  /// Compares with the last step and buffers the leaves, then the enters.
  void end_step(const ContactSides& sides);

  /// The collider is leaving the world (disabled or destroyed, still live): every pair it is
  /// in ends now. A pair whose enter is still buffered is withdrawn instead.
  void forget(std::uint32_t slot, const ContactSides& sides);

  /// Moves the buffered contacts to `out` (cleared first). An enter whose side is gone is
  /// dropped; leaves always go out.
  void drain(std::vector<Contact>& out, const ContactSides& sides);

 private:
  static std::uint64_t key(std::uint32_t trigger, std::uint32_t other);
  void buffer(ContactKind kind, std::uint64_t pair, const ContactSides& sides);

  std::vector<std::uint64_t> touching_;   // sorted: pairs as of the last step
  std::vector<std::uint64_t> this_step_;  // gathered during the scan, then sorted
  std::vector<Contact> buffered_;
};

}  // namespace sk::physics_detail
