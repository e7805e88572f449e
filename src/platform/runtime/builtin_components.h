#pragma once
namespace sk {
class ComponentRegistry;
/// Registers the runtime's own components (UI, audio, mesh renderers) under their scene names.
void register_builtin_components(ComponentRegistry& registry);
}  // namespace sk
