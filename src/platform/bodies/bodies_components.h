#pragma once
namespace sk {
class ComponentRegistry;
/// Colliders, rigid bodies and cameras under their scene names.
void register_bodies_components(ComponentRegistry& registry);
}  // namespace sk
