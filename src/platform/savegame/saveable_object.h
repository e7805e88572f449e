#pragma once
// The mark on an object the save game keeps between runs.
#include <string>

#include "platform/runtime/component.h"

namespace sk {

/// Put on each object whose placement and fields go into its scene's snapshot (with the
/// component enabled; disabling it leaves the object out). Only an object's own components are
/// saved, not its children's.
///
/// An object of the scene file has an `id` set in the scene, unique in it, and no `prefab`: the
/// snapshot finds it again by that id. A template's root carries one with `prefab` naming the
/// template's own file and no `id`: each copy made during play gets an id when first saved
/// ("<prefab>#<n>"), and restoring makes a fresh copy of that template.
class SaveableObject : public Component {
 public:
  static constexpr const char* kTypeName = "SaveableObject";

  std::string id;
  std::string prefab;

  /// Whether the snapshot put this object back when its scene opened: a restored box keeps its
  /// contents and must not be filled as a new one.
  bool restored() const { return restored_; }

  void visit(FieldVisitor& v) override;

 private:
  friend struct RestoreMark;  // the restore sets `restored_`
  bool restored_ = false;
};

/// Whether `object` carries a SaveableObject that the snapshot restored.
bool was_restored(ObjectRef object);

}  // namespace sk
