#pragma once
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"

namespace sk {

/// On an element drawn over every other element of the screen, wherever it stands among the
/// scenes' objects, and so the first to take a press where it lies: the loading screens, which
/// cover the shop's panels as well as its HUD. Of several, a higher `order` goes over a lower
/// one (a full-screen ad over a loading screen); equal ones in the order they stand.
class TopLayer : public Component {
 public:
  static constexpr const char* kTypeName = "TopLayer";
  int order = 0;
  void visit(FieldVisitor& v) override { v("order", order); }
};

/// The order of `object`'s top layer (0 without one).
inline int top_layer_order(const GameObject& object) {
  const auto* layer = object.get_component<TopLayer>();
  return layer != nullptr ? layer->order : 0;
}

}  // namespace sk
