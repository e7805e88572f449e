#pragma once
namespace sk {
class ComponentRegistry;
/// The electronics intro's controller and checkpoints under their scene names.
void register_purchase_intro_components(ComponentRegistry& registry);
}  // namespace sk
