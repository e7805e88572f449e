#pragma once
// Generational storage behind the physics handles (internal to the physics module).
#include <cassert>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sk::physics_detail {

/// Values in reusable slots. A handle's index is its slot plus one; a slot's generation moves
/// on when its value is erased, so old handles stop resolving. Values stay where they are
/// until erased, but pointers to them last only until the next insert.
template <class T, class Handle>
class SlotPool {
 public:
  Handle insert(T value) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(entries_.size());
      entries_.emplace_back();
    }
    entries_[slot].value.emplace(std::move(value));
    return Handle{slot + 1, entries_[slot].generation};
  }

  void erase(Handle handle) {
    assert(get(handle) != nullptr && "erasing a stale physics handle");
    Entry& entry = entries_[handle.index - 1];
    entry.value.reset();
    // Zero stays out of use so a default handle never matches.
    if (++entry.generation == 0) entry.generation = 1;
    free_.push_back(handle.index - 1);
  }

  T* get(Handle handle) {
    if (handle.index == 0 || handle.index > entries_.size()) return nullptr;
    Entry& entry = entries_[handle.index - 1];
    if (entry.generation != handle.generation || !entry.value) return nullptr;
    return &*entry.value;
  }
  const T* get(Handle handle) const { return const_cast<SlotPool*>(this)->get(handle); }

  /// The live value in `slot`, or null.
  T* at_slot(std::uint32_t slot) {
    if (slot >= entries_.size() || !entries_[slot].value) return nullptr;
    return &*entries_[slot].value;
  }
  const T* at_slot(std::uint32_t slot) const { return const_cast<SlotPool*>(this)->at_slot(slot); }

  /// The handle of the live value in `slot` (asserted live).
  Handle handle_of(std::uint32_t slot) const {
    assert(at_slot(slot) != nullptr && "no live value in this physics slot");
    return Handle{slot + 1, entries_[slot].generation};
  }

  /// Slots in use and free; for walking every slot with `at_slot`.
  std::uint32_t slot_count() const { return static_cast<std::uint32_t>(entries_.size()); }

 private:
  struct Entry {
    std::optional<T> value;
    std::uint32_t generation = 1;
  };
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
};

}  // namespace sk::physics_detail
