#pragma once
namespace sk {
class ComponentRegistry;
/// The save game's components under their scene names: SaveableObject, SaveGameManager.
void register_savegame_components(ComponentRegistry& registry);
}  // namespace sk
