/*
 * Copies an object tree in two passes. The first creates the objects and components and notes
 * which new id stands for which old one. The second copies the fields, which has to wait because a
 * field may refer to something created later in the first pass. Only then does the finished tree
 * move to the wanted scene.
 */
#include "platform/runtime/clone.h"

#include <unordered_map>

#include "platform/runtime/field_walk.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {
struct CloneState {
  World& world;
  std::unordered_map<SlotId, SlotId> objects;
  std::unordered_map<SlotId, SlotId> components;
  // Original and copy, as raw pointers held until the second pass, so components must stay where
  // they are in memory while more are added.
  std::vector<std::pair<Component*, Component*>> pairs;
};

GameObject& copy_objects(CloneState& s, GameObject& source, SceneId scene, ObjectRef parent) {
  GameObject& copy = s.world.create_object(source.name(), scene);
  s.objects[source.ref().id()] = copy.ref().id();
  copy.set_tag(source.tag());
  copy.set_layer(source.layer());
  copy.set_local_transform(source.local_transform());
  // Activation is applied by the caller after the whole tree exists.
  if (!source.active_self()) s.world.set_object_active(copy, false);
  if (parent) s.world.set_parent(copy, parent, false);
  for (const SlotId& id : source.component_ids()) {
    Component* original = s.world.component(id);
    if (original == nullptr) continue;
    // A component whose type has no `make` is logged and skipped, and the rest of the tree is
    // still copied. It gets no entry in the map, so references to it keep pointing at the
    // original.
    if (!original->type().make) {
      Log::error(fmt::format("copy of '{}': component '{}' cannot be copied", source.name(),
                             original->type_name()));
      continue;
    }
    Component& made = s.world.add_component(copy, original->type());
    if (!original->enabled()) made.set_enabled(false);
    s.components[id] = made.id();
    s.pairs.emplace_back(original, &made);
  }
  const std::vector<ObjectRef> children = source.children();
  for (const ObjectRef& child : children)
    if (GameObject* c = child.get()) copy_objects(s, *c, scene, copy.ref());
  return copy;
}
}  // namespace

GameObject& clone_tree(World& world, GameObject& source, SceneId scene) {
  CloneState s{world, {}, {}, {}};
  // Build the copy in the template scene, where nothing runs, then move it over.
  GameObject& root = copy_objects(s, source, kTemplateScene, {});
  RefRemap remap{[&](SlotId id) {
                   auto it = s.objects.find(id);
                   return it == s.objects.end() ? id : it->second;
                 },
                 [&](SlotId id) {
                   auto it = s.components.find(id);
                   return it == s.components.end() ? id : it->second;
                 }};
  for (auto& [original, made] : s.pairs) {
    // Both components are of the same type, so their fields are matched by position.
    std::vector<NamedField> from = fields_of(*original);
    std::vector<NamedField> to = fields_of(*made);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
      copy_field(from[i].ref, to[i].ref, remap);
  }
  world.move_to_scene(root, scene);
  return root;
}

}  // namespace sk
