/*
 * Gives an object a body in the physics world for as long as its component is enabled. Enabling
 * builds the body from the object's placement and the component's settings, and disabling takes it
 * down again. Between the two, handle_ is the link to physics: without it the setters send nothing
 * and velocity reads zero.
 */
#include "platform/bodies/rigidbody.h"

#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"

namespace sk {
namespace {
/// Every collider of the object and its children, which move with this body.
void reattach_colliders(GameObject& root) {
  for (const SlotId& id : root.component_ids())
    if (auto* c = component_cast<Collider>(root.world().component(id))) c->attach_to_body();
  // Recursion reaches colliders at any depth below the object.
  for (const ObjectRef& child : root.children())
    if (GameObject* o = child.get()) reattach_colliders(*o);
}
}  // namespace

void Rigidbody::on_enable() {
  PhysicsScene& scene = PhysicsScene::of(world());
  const Transform placement = game_object().world_transform();
  BodyDef def = default_body_def();
  def.pose = Pose{placement.position, placement.rotation};
  def.mass = mass;
  def.use_gravity = use_gravity;
  def.is_kinematic = is_kinematic_;
  def.user = pack(id());
  handle_ = scene.physics().create_body(def);
  scene.add(*this);
  // Watched only when a body was made, matching the early return in on_disable.
  if (handle_) world().watch_placement(game_object(), true);
  reattach_colliders(game_object());
}

void Rigidbody::on_disable() {
  // on_destroy also comes through here, so a second call must do nothing.
  if (!handle_) return;
  PhysicsScene& scene = PhysicsScene::of(world());
  world().watch_placement(game_object(), false);
  scene.remove(*this);
  scene.physics().destroy_body(handle_);
  // Cleared last, because the removal and destruction above still work with the handle.
  handle_ = {};
  // Its colliders stay where they are, as static ones, until the body returns.
}

void Rigidbody::on_destroy() {
  on_disable();
}

void Rigidbody::set_kinematic(bool kinematic) {
  // Kept even without a body; on_enable passes it on.
  is_kinematic_ = kinematic;
  if (handle_) PhysicsScene::of(world()).physics().set_kinematic(handle_, kinematic);
}

glm::vec3 Rigidbody::velocity() const {
  if (!handle_) return glm::vec3(0.0f);
  return PhysicsScene::of(world()).physics().linear_velocity(handle_).value_or(glm::vec3(0.0f));
}

void Rigidbody::set_velocity(glm::vec3 v) {
  if (handle_) PhysicsScene::of(world()).physics().set_linear_velocity(handle_, v);
}

void Rigidbody::add_force(glm::vec3 force) {
  if (handle_) PhysicsScene::of(world()).physics().add_force(handle_, force);
}

void Rigidbody::visit(FieldVisitor& v) {
  v("mass", mass);
  v("use_gravity", use_gravity);
  v("is_kinematic", is_kinematic_);
}

}  // namespace sk
