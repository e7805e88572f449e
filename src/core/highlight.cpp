/*
 * Sets the outline width of an object or switches the object on and off, looking its handle up on
 * each call, so an object that has gone makes the call do nothing.
 */
#include "core/highlight.h"

#include "platform/actors/outline.h"
#include "platform/runtime/game_object.h"

namespace sk {
namespace {
void set_outline(const ObjectRef& object, float width) {
  GameObject* o = object.get();
  if (o == nullptr) return;
  if (Outline* outline = o->get_component<Outline>()) outline->set_width(width);
}
}  // namespace

void highlight(const ObjectRef& object) {
  set_outline(object, Outline::kHighlightedWidth);
}

void clear_highlight(const ObjectRef& object) {
  set_outline(object, Outline::kNoOutline);
}

void show(const ObjectRef& object, bool shown) {
  if (GameObject* o = object.get()) o->set_active(shown);
}

}  // namespace sk
