/*
 * Handles an object's layer, place in the tree and placement. Only the local placement is stored;
 * the world placement is worked out from the parents on each call, and world setters convert back
 * to local. Each placement setter reports to the world after writing, while activation and parent
 * changes are passed to the world whole.
 */
#include "platform/runtime/game_object.h"

#include "platform/runtime/world.h"

namespace sk {

void GameObject::set_layer(int layer) {
  assert(layer >= 0 && layer < 32 && "layers are 0 to 31");
  if (layer_ == layer) return;
  layer_ = layer;
  // By index: a component removed meanwhile only leaves the list at the end of the frame.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = resolve_component(components_[i])) c->on_layer_changed();
}

void GameObject::set_active(bool active) {
  world_->set_object_active(*this, active);
}

void GameObject::set_parent(ObjectRef parent, bool keep_world_placement) {
  world_->set_parent(*this, parent, keep_world_placement);
}

// Searches one level per path part. For "Panel/Cash" the slash is at 5, so `head` is "Panel" and
// the recursive call gets "Cash".
ObjectRef GameObject::find_child(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const ObjectRef& child : children_) {
    const GameObject* c = child.get();
    if (c == nullptr || c->name_ != head) continue;
    if (slash == std::string_view::npos) return child;
    // A miss below this child does not end the search, as a later sibling may bear the same name
    // and hold the rest of the path.
    if (ObjectRef deeper = c->find_child(path.substr(slash + 1))) return deeper;
  }
  return {};
}

void GameObject::set_local_transform(const Transform& pose) {
  local_ = pose;
  world_->placement_changed(*this);
}
void GameObject::set_local_position(const glm::vec3& p) {
  local_.position = p;
  world_->placement_changed(*this);
}
void GameObject::set_local_rotation(const glm::quat& q) {
  // Normalising keeps rounding errors from building up when a caller repeatedly multiplies the
  // current rotation.
  local_.rotation = glm::normalize(q);
  world_->placement_changed(*this);
}
void GameObject::set_local_scale(const glm::vec3& s) {
  local_.scale = s;
  world_->placement_changed(*this);
}

// Recurses up to the root, so the cost grows with depth. An object whose parent no longer resolves
// is treated as a root.
Transform GameObject::world_transform() const {
  const GameObject* p = parent_.get();
  return p != nullptr ? compose(p->world_transform(), local_) : local_;
}

void GameObject::set_world_transform(const Transform& pose) {
  const GameObject* p = parent_.get();
  local_ = p != nullptr ? relative_to(p->world_transform(), pose) : pose;
  world_->placement_changed(*this);
}

void GameObject::set_position(const glm::vec3& position) {
  Transform pose = world_transform();
  pose.position = position;
  set_world_transform(pose);
}

void GameObject::set_rotation(const glm::quat& rotation) {
  Transform pose = world_transform();
  pose.rotation = rotation;
  set_world_transform(pose);
}

// Sets both parts through one conversion, so the world hears of one placement change rather than
// two.
void GameObject::set_position_and_rotation(const glm::vec3& position, const glm::quat& rotation) {
  Transform pose = world_transform();
  pose.position = position;
  pose.rotation = rotation;
  set_world_transform(pose);
}

}  // namespace sk
