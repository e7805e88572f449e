#pragma once
namespace sk {
class ComponentRegistry;
/// Registers the scene-flow components: splash, menus, start router, rate and promotion.
void register_scene_components(ComponentRegistry& registry);
}  // namespace sk
