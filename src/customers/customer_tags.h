#pragma once
// The tags and animation states every part of the game knows customers by.
#include <string_view>

namespace sk {

/// Tags of a customer's objects and of the route zones a customer reacts to.
namespace customer_tags {
/// The customer root: what the spawner makes and the exit destroys.
inline constexpr std::string_view kRoot = "mainparent";
/// The walking body; route zones react to this tag only.
inline constexpr std::string_view kBody = "customer";
/// A shelf group zone: the body remembers the group it passed.
inline constexpr std::string_view kShelfGroup = "getshelf";
/// A customer's queue volume: a body walking into another's waits.
inline constexpr std::string_view kQueue = "stop";
/// The exit volume.
inline constexpr std::string_view kExit = "destroycustomer";
}  // namespace customer_tags

/// Animation states of a customer's body.
namespace customer_states {
inline constexpr std::string_view kWalk = "Walk";
/// Waiting in a queue, or at a shelf group with nothing on it.
inline constexpr std::string_view kIdle = "Idle";
/// Halted at the counter.
inline constexpr std::string_view kAtCounter = "Idle 1";
inline constexpr std::string_view kGivenCash = "Given cash";
}  // namespace customer_states

}  // namespace sk
