#pragma once
namespace sk {
class ComponentRegistry;
/// Registers the checkout's components under their scene names, both modes: the counter,
/// the payment props, the money movers and the card terminal.
void register_checkout_components(ComponentRegistry& registry);
}  // namespace sk
