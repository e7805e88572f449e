#pragma once
namespace sk {
class ComponentRegistry;
/// Registers the monetisation components: the ads manager, the timed offers and video rewards,
/// and the push messaging listeners.
void register_monetisation_components(ComponentRegistry& registry);
}  // namespace sk
