#pragma once
// What an object is drawn as: a mesh and the shared material it is drawn with.
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/material.h"

namespace sk {

/// Draws `mesh` (a model's asset name) with the shared material `material`. Objects drawn with
/// one material all show its current texture.
class MeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  std::string mesh;
  MaterialRef material;

  /// The material as loaded, shared with every other user; null when unset.
  Material* sharedMaterial() const { return material.get(); }

  void visit(FieldVisitor& v) override {
    v("mesh", mesh);
    v("material", material);
  }
};

}  // namespace sk
