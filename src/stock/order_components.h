#pragma once
namespace sk {
class ComponentRegistry;
/// Registers the order store with its cart lines and laptop, the
/// delivery timer and the open sign, both modes.
void register_order_components(ComponentRegistry& registry);
}  // namespace sk
