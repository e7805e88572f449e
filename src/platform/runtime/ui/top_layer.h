#pragma once
#include "platform/runtime/component.h"

namespace sk {

/// On an element drawn over every other element of the screen, wherever it stands among the
/// scenes' objects, and so the first to take a press where it lies: the loading screens, which
/// cover the shop's panels as well as its HUD.
class TopLayer : public Component {
 public:
  static constexpr const char* kTypeName = "TopLayer";
  void visit(FieldVisitor&) override {}
};

}  // namespace sk
