#pragma once
namespace sk {
class ComponentRegistry;
/// Registers every component of the game under its scene name, both modes.
void register_game_components(ComponentRegistry& registry);
}  // namespace sk
