#pragma once
namespace sk {
class ComponentRegistry;
/// Registers the shelves, boxes, price records and price labels of both modes.
void register_shelf_components(ComponentRegistry& registry);
}  // namespace sk
