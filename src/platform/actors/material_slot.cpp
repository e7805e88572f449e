/*
 * Replaces a shared material's texture name and raises the revision on each assignment, even when
 * the name stays the same.
 */
#include "platform/actors/material_slot.h"

namespace sk {

void MaterialSlot::set_main_texture(std::string texture) {
  mainTexture_ = std::move(texture);
  ++revision_;
}

void MaterialSlot::visit(FieldVisitor& v) {
  v("mainTexture", mainTexture_);
  v.method_with<std::string>("SetMainTexture",
                             [this](std::string texture) { set_main_texture(std::move(texture)); });
}

}  // namespace sk
