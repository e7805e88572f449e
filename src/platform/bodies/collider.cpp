/*
 * Puts a collider into physics when it is enabled and takes it out when it is disabled, with
 * PhysicsScene mapping handles back to components. A null `handle_` means physics has no collider
 * for this component, and the other methods then do nothing.
 */
#include "platform/bodies/collider.h"

#include "platform/bodies/physics_scene.h"
#include "platform/bodies/rigidbody.h"

namespace sk {

namespace {
Pose physics_pose(const Transform& t) {
  return Pose{t.position, t.rotation};
}
}  // namespace

Rigidbody* Collider::find_body() const {
  // The search starts at the object itself, so the nearest body wins; one without a handle is
  // passed over and the climb goes on.
  for (GameObject* o = &game_object(); o != nullptr; o = o->parent().get())
    if (Rigidbody* b = o->get_component<Rigidbody>(); b != nullptr && b->handle()) return b;
  return nullptr;
}

Rigidbody* Collider::body() const {
  Rigidbody* b = body_.get();
  return b != nullptr && b->handle() ? b : nullptr;
}

void Collider::on_enable() {
  PhysicsScene& scene = PhysicsScene::of(world());
  const Transform placement = game_object().world_transform();
  ColliderDef def = default_collider_def();
  def.shape = shape();
  // Scale stretches the shape, as the engines do for boxes; spheres take the largest axis.
  def.shape.half_extents *= placement.scale;
  // With scale (1, 3, 2) the widest is 3: a radius of 0.5 becomes 1.5, and a capsule height of 2
  // becomes 6 from the y scale alone.
  const float widest = std::max({placement.scale.x, placement.scale.y, placement.scale.z});
  def.shape.radius *= widest;
  def.shape.height *= placement.scale.y;
  def.centre = center * placement.scale;
  def.is_trigger = is_trigger;
  def.layer = game_object().layer();
  // PhysicsScene unpacks this id to find the component again from a contact or a ray hit.
  def.user = pack(id());
  def.pose = physics_pose(placement);
  Rigidbody* b = find_body();
  body_ = Ref<Rigidbody>(b);
  if (b != nullptr) def.body = b->handle();
  handle_ = scene.physics().create_collider(def);
  pushed_ = placement;
  scene.add(*this);
  // Watched only with a handle, since `on_disable` returns early without one and would not end the
  // watch.
  if (handle_) world().watch_placement(game_object(), true);
}

void Collider::attach_to_body() {
  if (!handle_) return;
  PhysicsScene& scene = PhysicsScene::of(world());
  Rigidbody* b = find_body();
  body_ = Ref<Rigidbody>(b);
  // An empty handle leaves the collider with no body.
  scene.physics().set_collider_body(handle_, b != nullptr ? b->handle() : BodyHandle{});
}

void Collider::on_disable() {
  if (!handle_) return;
  PhysicsScene& scene = PhysicsScene::of(world());
  world().watch_placement(game_object(), false);
  // Must come before the handle is cleared, because the scene looks the entry up by it.
  scene.remove(*this);
  // Destroyed rather than only switched off, so its shape is rebuilt with any new size.
  scene.physics().destroy_collider(handle_);
  handle_ = {};
  // Reports the triggers left by this removal now; during a delivery already under way the call
  // returns at once and they wait.
  scene.deliver_contacts();
}

void Collider::on_destroy() {
  // Harmless after an earlier disable, which has already emptied the handle.
  on_disable();
}

void Collider::on_layer_changed() {
  if (handle_)
    PhysicsScene::of(world()).physics().set_collider_layer(handle_, game_object().layer());
}

void Collider::visit(FieldVisitor& v) {
  v("is_trigger", is_trigger);
  v("center", center);
}

void BoxCollider::visit(FieldVisitor& v) {
  Collider::visit(v);
  v("size", size);
}
ColliderShape BoxCollider::shape() const {
  return box_shape(size * 0.5f);
}

void SphereCollider::visit(FieldVisitor& v) {
  Collider::visit(v);
  v("radius", radius);
}
ColliderShape SphereCollider::shape() const {
  return sphere_shape(radius);
}

void CapsuleCollider::visit(FieldVisitor& v) {
  Collider::visit(v);
  v("radius", radius);
  v("height", height);
}
ColliderShape CapsuleCollider::shape() const {
  return capsule_shape(radius, height);
}

}  // namespace sk
