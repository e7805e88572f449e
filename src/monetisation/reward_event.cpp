#include "monetisation/reward_event.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sk {

void RewardEvent::add(RewardHandler handler) {
  assert(handler.run && "A reward handler needs something to run");
  if (contains(handler.key)) return;
  entries_.push_back(std::make_shared<Entry>(Entry{std::move(handler)}));
}

void RewardEvent::remove(const RewardHandlerKey& key) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const auto& entry) { return entry->handler.key == key; });
  if (found == entries_.end()) return;
  (*found)->removed = true;
  entries_.erase(found);
}

void RewardEvent::raise() {
  // The handlers as they stood when the reward came in; edits made while they run apply to
  // the list, not to this pass.
  const auto snapshot = entries_;
  for (const auto& entry : snapshot) {
    if (entry->removed) continue;
    const auto& alive = entry->handler.alive;
    if (alive && !alive()) {
      remove(entry->handler.key);
      continue;
    }
    entry->handler.run();
  }
}

void RewardEvent::clear() {
  for (const auto& entry : entries_) entry->removed = true;
  entries_.clear();
}

bool RewardEvent::contains(const RewardHandlerKey& key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return entry->handler.key == key; });
}

}  // namespace sk
