/*
 * Registers the concrete body components. The Collider base is left out because its pure virtual
 * `shape` means it cannot be created.
 */
#include "platform/bodies/bodies_components.h"

#include "platform/bodies/camera.h"
#include "platform/bodies/collider.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/component_type.h"

namespace sk {

void register_bodies_components(ComponentRegistry& registry) {
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<CapsuleCollider>();
  registry.add<Rigidbody>();
  registry.add<Camera>();
}

}  // namespace sk
