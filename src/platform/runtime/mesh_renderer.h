#pragma once
// What an object is drawn as: a mesh and the shared material it is drawn with.
#include <string>

#include <glm/vec3.hpp>

#include "platform/runtime/component.h"
#include "platform/runtime/material.h"

namespace sk {

/// Draws `mesh` with the shared material `material`. Objects drawn with one material all show
/// its current texture. The mesh is a shape the front end builds ("Cube", "Sphere",
/// "Cylinder", "Capsule", "Cone", "Plane"; any other name draws as a cube), `size` world units
/// across in the object's own axes, centred on `center` and turned by `angles` (degrees, about
/// x, then y, then z) from the object's frame. An object may carry several, one per part.
class MeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  std::string mesh;
  MaterialRef material;
  glm::vec3 size{1.0f};
  glm::vec3 center{0.0f};
  glm::vec3 angles{0.0f};

  /// The material as loaded, shared with every other user; null when unset.
  Material* shared_material() const { return material.get(); }

  void visit(FieldVisitor& v) override {
    v("mesh", mesh);
    v("material", material);
    v("size", size);
    v("center", center);
    v("angles", angles);
  }
};

}  // namespace sk
