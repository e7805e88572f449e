#pragma once
// Marks for what the player looks at: the outline round it and the buttons that go with it.
#include "platform/runtime/handle.h"

namespace sk {

/// Outlines `object` (width 4); an object without an outline, or one that is gone, is skipped.
void highlight(const ObjectRef& object);
/// Takes the outline off `object` (width 0); skipped like `highlight`.
void clear_highlight(const ObjectRef& object);
/// Shows or hides a button or pointer; an object that is gone or was never set is skipped.
void show(const ObjectRef& object, bool shown);

}  // namespace sk
