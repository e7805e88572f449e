/*
 * Turns the touching pairs found in each step into enter and leave contacts by comparing them with
 * the pairs of the step before. A step runs `begin_step`, then `add_touching` per pair, then
 * `end_step`; contacts build up in `buffered_` until `drain`. `forget` ends a collider's pairs
 * between steps. `touching_` must stay sorted, as `end_step` searches it by halves.
 */
#include "platform/physics/trigger_tracker.h"

#include <algorithm>

namespace sk::physics_detail {
namespace {

std::uint32_t trigger_of(std::uint64_t pair) {
  return static_cast<std::uint32_t>(pair >> 32);
}
std::uint32_t other_of(std::uint64_t pair) {
  return static_cast<std::uint32_t>(pair);
}

}  // namespace

TriggerTracker::TriggerTracker() {
  constexpr std::size_t kPairs = 64;
  touching_.reserve(kPairs);
  this_step_.reserve(kPairs);
  buffered_.reserve(kPairs);
}

// The trigger's slot fills the upper 32 bits: trigger 2 with other 5 gives 8589934597. Widening
// comes before the shift, since shifting a 32-bit value by 32 is undefined.
std::uint64_t TriggerTracker::key(std::uint32_t trigger, std::uint32_t other) {
  return (std::uint64_t{trigger} << 32) | other;
}

void TriggerTracker::begin_step() {
  this_step_.clear();
}

void TriggerTracker::add_touching(std::uint32_t a, bool a_is_trigger, std::uint32_t b,
                                  bool b_is_trigger) {
  if (!a_is_trigger && !b_is_trigger) return;
  // Two triggers make one pair, named by the lower slot first.
  if (a_is_trigger && b_is_trigger) {
    // Slots 7 and 3 give the pair (3, 7) whichever way round they are reported, so a swapped
    // report is no new pair.
    this_step_.push_back(key(std::min(a, b), std::max(a, b)));
  } else if (a_is_trigger) {
    this_step_.push_back(key(a, b));
  } else {
    this_step_.push_back(key(b, a));
  }
}

void TriggerTracker::end_step(const ContactSides& sides) {
  // A pair reported twice in one step would otherwise be entered twice, and the searches below
  // need sorted lists.
  std::sort(this_step_.begin(), this_step_.end());
  this_step_.erase(std::unique(this_step_.begin(), this_step_.end()), this_step_.end());
  // If the last step held pairs A and B and this one holds B and C, A leaves, C enters and B
  // yields nothing.
  for (std::uint64_t pair : touching_) {
    if (!std::binary_search(this_step_.begin(), this_step_.end(), pair)) {
      buffer(ContactKind::leave, pair, sides);
    }
  }
  for (std::uint64_t pair : this_step_) {
    if (!std::binary_search(touching_.begin(), touching_.end(), pair)) {
      buffer(ContactKind::enter, pair, sides);
    }
  }
  // Both lists keep their storage; the old pairs now in `this_step_` go at the next `begin_step`.
  touching_.swap(this_step_);
}

// Must run while the slot is still live, because `side_of` is asked about both colliders of a
// pair.
void TriggerTracker::forget(std::uint32_t slot, const ContactSides& sides) {
  for (std::uint64_t pair : touching_) {
    if (trigger_of(pair) != slot && other_of(pair) != slot) continue;
    const ContactSide trigger = sides.side_of(trigger_of(pair));
    const ContactSide other = sides.side_of(other_of(pair));
    // The pair is touching, so its latest buffered contact, if any, is its enter.
    auto latest = std::find_if(buffered_.rbegin(), buffered_.rend(), [&](const Contact& contact) {
      return contact.trigger.collider == trigger.collider &&
             contact.other.collider == other.collider;
    });
    if (latest != buffered_.rend() && latest->kind == ContactKind::enter) {
      // A reverse iterator's `base()` points one element past its own, so stepping on first makes
      // it name the enter itself. After enter, leave, enter, only the last enter is withdrawn.
      buffered_.erase(std::next(latest).base());
    } else {
      buffered_.push_back(Contact{ContactKind::leave, trigger, other});
    }
  }
  // Waits until the loop over `touching_` is done, and keeps the order of the remaining pairs.
  std::erase_if(touching_, [slot](std::uint64_t pair) {
    return trigger_of(pair) == slot || other_of(pair) == slot;
  });
}

void TriggerTracker::drain(std::vector<Contact>& out, const ContactSides& sides) {
  out.clear();
  for (const Contact& contact : buffered_) {
    if (contact.kind == ContactKind::enter && (!sides.is_present(contact.trigger.collider) ||
                                               !sides.is_present(contact.other.collider))) {
      continue;
    }
    out.push_back(contact);
  }
  buffered_.clear();
}

// The sides are asked for now and not at `drain`, when a collider may be gone.
void TriggerTracker::buffer(ContactKind kind, std::uint64_t pair, const ContactSides& sides) {
  buffered_.push_back(
      Contact{kind, sides.side_of(trigger_of(pair)), sides.side_of(other_of(pair))});
}

}  // namespace sk::physics_detail
