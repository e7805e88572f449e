#pragma once
// A material that objects are drawn with, shared by all of them: changing its texture
// changes every object that uses it.
#include <string>

#include "platform/runtime/component.h"

namespace sk {

/// A shared material, named by its object, whose main texture (a texture's asset name) can be
/// set. Drawing code reads `main_texture()`; `revision()` rises with each change.
class MaterialSlot : public Component {
 public:
  static constexpr const char* kTypeName = "MaterialSlot";

  void set_main_texture(std::string texture);
  const std::string& main_texture() const { return mainTexture_; }
  int revision() const { return revision_; }

  void visit(FieldVisitor& v) override;

 private:
  std::string mainTexture_;
  int revision_ = 0;
};

}  // namespace sk
