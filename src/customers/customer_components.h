#pragma once
namespace sk {
class ComponentRegistry;
/// Registers the customers' behaviour under its scene names, both modes: the route state, the
/// body's behaviour, the route zones, the route points and the shelf group links.
void register_customer_components(ComponentRegistry& registry);
/// Registers the customer spawners, both modes.
void register_customer_spawners(ComponentRegistry& registry);
}  // namespace sk
