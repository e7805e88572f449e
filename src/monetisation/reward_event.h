#pragma once
// A multicast reward event. Each handler is named by its owner and a name, so an owner can
// take the same handler off again before it asks for another ad, and a handler whose owner
// is gone is dropped instead of called.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sk {

/// Names one handler: the same member of the same owner gives the same key. `owner` must not
/// be shared with any other live owner, e.g. the bits of the component's generational handle,
/// which a later component in the same slot never repeats.
struct RewardHandlerKey {
  std::uint64_t owner = 0;
  std::string name;  // the member's name, e.g. "add_cash"
  friend bool operator==(const RewardHandlerKey&, const RewardHandlerKey&) = default;
};

/// One handler. `alive` says whether the owner still exists; leave it empty only when the
/// owner removes the handler before it is destroyed.
struct RewardHandler {
  RewardHandlerKey key;
  std::function<void()> run;
  std::function<bool()> alive;
};

/// Handlers without arguments, run in the order they were added. Main thread only.
class RewardEvent {
 public:
  /// Registers `handler` last. A key that is already registered stays registered once, in its
  /// place, so an owner that forgets to remove first is still paid only once per reward.
  void add(RewardHandler handler);
  /// Takes the handler with `key` off; a key that is not registered is ignored.
  void remove(const RewardHandlerKey& key);
  /// Runs every handler whose owner is alive; handlers of dead owners are dropped. A handler
  /// may add and remove handlers, itself included: one added now first runs on the next raise,
  /// one removed now before its turn does not run.
  void raise();

  bool contains(const RewardHandlerKey& key) const;
  std::size_t size() const { return entries_.size(); }
  /// Takes every handler off; none of them runs again, not even later in a raise under way.
  void clear();

 private:
  struct Entry {
    RewardHandler handler;
    bool removed = false;
  };
  // Shared so that a raise in progress keeps every entry alive while handlers edit the list.
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace sk
