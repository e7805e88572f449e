#pragma once
namespace sk {
class ComponentRegistry;
/// The two stand-alone queue walkers under their scene names.
void register_queue_walkers(ComponentRegistry& registry);
}  // namespace sk
