#pragma once
namespace sk {
class ComponentRegistry;
/// Registers the item movers, curved flights and timed switch-offs of both modes.
void register_item_motion_components(ComponentRegistry& registry);
}  // namespace sk
