/*
 * Shows the mark's saved texts to field visitors and tells restored objects apart.
 */
#include "platform/savegame/saveable_object.h"

#include "platform/runtime/game_object.h"

namespace sk {

// `restored_` is not visited, so visitors never see it.
void SaveableObject::visit(FieldVisitor& v) {
  v("id", id);
  v("prefab", prefab);
}

bool was_restored(ObjectRef object) {
  const GameObject* o = object.get();
  if (o == nullptr) return false;
  const SaveableObject* saveable = o->get_component<SaveableObject>();
  return saveable != nullptr && saveable->restored();
}

}  // namespace sk
