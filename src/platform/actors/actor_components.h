#pragma once
namespace sk {
class ComponentRegistry;
/// Route followers, navigation agents, animation players, outlines and the
/// player's and the car's controllers under their scene names.
void register_actor_components(ComponentRegistry& registry);
}  // namespace sk
