#pragma once
namespace sk {
class ComponentRegistry;
/// The player's hands, the touch input and the on-screen key buttons under their scene
/// names, both modes, and the layer a carried box is drawn on.
void register_interaction_components(ComponentRegistry& registry);
}  // namespace sk
