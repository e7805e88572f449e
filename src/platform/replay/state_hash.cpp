/*
 * Boils a world's state down to 64-bit hashes that two runs can be compared by. StateHasher feeds
 * values in a fixed byte form and, given a listing, also writes them out as text. `hash_state`
 * walks the scene trees once for objects and once for bodies, then takes the store and the time,
 * with a hash for each part. `hash_saved_state` uses the same helpers on the store and the objects
 * with an enabled SaveableObject. The order of the calls is part of the result, so moving one
 * changes the hash of an unchanged state.
 */
#include "platform/replay/state_hash.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/bodies/physics_scene.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/world.h"
#include "platform/savegame/saveable_object.h"
#include "platform/services/std_compat.h"
#include "platform/store/store.h"

namespace sk {

void StateHasher::hash_bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    // FNV-1a takes the xor first, then the multiplication by its 64-bit prime; the unsigned
    // overflow is meant to wrap.
    value_ ^= p[i];
    value_ *= 1099511628211ULL;
  }
}

void StateHasher::hash_u64(std::uint64_t value) {
  // Little-endian by construction, whatever the machine.
  unsigned char le[8];
  for (int i = 0; i < 8; ++i) le[i] = static_cast<unsigned char>(value >> (8 * i));
  hash_bytes(le, sizeof le);
}

void StateHasher::bytes(const void* data, std::size_t size) {
  hash_bytes(data, size);
  if (listing_ == nullptr) return;
  *listing_ += "bytes";
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) *listing_ += fmt::format(" {:02x}", p[i]);
  *listing_ += '\n';
}

void StateHasher::u64(std::uint64_t value) {
  hash_u64(value);
  if (listing_ != nullptr) *listing_ += fmt::format("{}\n", value);
}

// The value as it reads and its bits, which tell apart two floats that print alike.
void StateHasher::f32(float value) {
  // -0.0 equals 0.0, so this turns it into plain zero, and the next line gives NaNs one bit
  // pattern. Otherwise values that count as the same could hash apart.
  if (value == 0.0f) value = 0.0f;
  if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
  const auto bits = bit_cast<std::uint32_t>(value);
  hash_u64(bits);
  if (listing_ != nullptr) *listing_ += fmt::format("f32 {} {:08x}\n", value, bits);
}

void StateHasher::f64(double value) {
  if (value == 0.0) value = 0.0;
  if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
  const auto bits = bit_cast<std::uint64_t>(value);
  hash_u64(bits);
  if (listing_ != nullptr) *listing_ += fmt::format("f64 {} {:016x}\n", value, bits);
}

void StateHasher::text(std::string_view value) {
  // The length goes first so that borders count: "ab" then "c" hashes apart from "a" then "bc".
  hash_u64(value.size());
  hash_bytes(value.data(), value.size());
  if (listing_ == nullptr) return;
  *listing_ += '"';
  // Escaping line breaks keeps each text on one line of the listing.
  for (const char c : value)
    *listing_ += c == '\n' ? std::string_view("\\n") : std::string_view(&c, 1);
  *listing_ += "\"\n";
}

std::uint64_t StateHash::combined() const {
  StateHasher h;
  h.u64(objects);
  h.u64(physics);
  h.u64(store);
  h.u64(time);
  return h.value();
}

// Fills from the last digit back and pads with zeros, so 47 gives fourteen zeros and "2f". The
// view points into `out` and lasts only as long as that buffer.
std::string_view format_hash(std::uint64_t hash, char (&out)[17]) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 15; i >= 0; --i, hash >>= 4) out[i] = kDigits[hash & 0xf];
  out[16] = '\0';
  return {out, 16};
}

namespace {

void hash_vec3(StateHasher& h, const glm::vec3& v) {
  h.f32(v.x);
  h.f32(v.y);
  h.f32(v.z);
}

void hash_quat(StateHasher& h, const glm::quat& q) {
  h.f32(q.w);
  h.f32(q.x);
  h.f32(q.y);
  h.f32(q.z);
}

// An object named by its path from its root: stable across runs and reloads, unlike slots.
void hash_object_ref(StateHasher& h, const GameObject* object) {
  // A lone 0 stands for no object, and the 1 ahead of a path keeps the two cases apart.
  if (object == nullptr) {
    h.u64(0);
    return;
  }
  h.u64(1);
  for (const GameObject* o = object; o != nullptr; o = o->parent().get()) h.text(o->name());
}

// Each field's name and value; content-only kinds (bound calls, curves, looks) never change
// in play and stay out.
class FieldHasher final : public FieldVisitor {
 public:
  FieldHasher(World& world, StateHasher& h) : world_(world), h_(h) {}

 protected:
  void visit_field(std::string_view name, const FieldRef& ref) override {
    h_.text(name);
    value(ref);
  }
  bool wants_method(std::string_view /*name*/) const override { return false; }

 private:
  void value(const FieldRef& ref) {
    // Picks the `one` that fits the kind held. The one for lists calls back here for each element.
    std::visit([this](const auto& field) { one(field); }, ref);
  }
  void one(bool* v) { h_.u64(*v ? 1 : 0); }
  void one(int* v) { h_.i64(*v); }
  void one(float* v) { h_.f32(*v); }
  void one(std::string* v) { h_.text(*v); }
  void one(glm::vec2* v) {
    h_.f32(v->x);
    h_.f32(v->y);
  }
  void one(glm::vec3* v) { hash_vec3(h_, *v); }
  void one(Color* v) {
    h_.f32(v->r);
    h_.f32(v->g);
    h_.f32(v->b);
    h_.f32(v->a);
  }
  void one(ObjectRef* v) { hash_object_ref(h_, v->get()); }
  void one(const ComponentRefField& v) {
    // The slot id itself stays out; the type's name and the owner's path stand in for it. An id
    // that no longer resolves hashes like no reference.
    const Component* c = world_.component(*v.id);
    if (c == nullptr) {
      h_.u64(0);
      return;
    }
    h_.text(c->type_name());
    hash_object_ref(h_, &c->game_object());
  }
  void one(Prefab* v) { h_.text(v->name); }
  void one(MaterialRef* v) { h_.text(v->name); }
  void one(std::vector<PersistentCall>* /*calls*/) {}
  void one(AnimationCurve* /*curve*/) {}
  void one(const ListField& list) {
    const std::size_t n = list.size();
    h_.u64(n);
    for (std::size_t i = 0; i < n; ++i) value(list.element(i));
  }

  World& world_;
  StateHasher& h_;
};

void hash_components(World& world, const GameObject& object, StateHasher& h) {
  for (const SlotId id : object.component_ids()) {
    Component* c = world.component(id);
    if (c == nullptr) continue;
    h.text(c->type_name());
    h.u64(c->enabled() ? 1 : 0);
    FieldHasher fields(world, h);
    c->visit(fields);
  }
}

// Uses the local transform, so a moved parent changes its own values and not those of each child.
void hash_object_itself(World& world, const GameObject& object, StateHasher& h) {
  h.text(object.name());
  h.text(object.tag());
  h.i64(object.layer());
  h.u64(object.active_self() ? 1 : 0);
  const Transform& local = object.local_transform();
  hash_vec3(h, local.position);
  hash_quat(h, local.rotation);
  hash_vec3(h, local.scale);
  hash_components(world, object, h);
}

void hash_tree(World& world, const GameObject& object, StateHasher& h) {
  hash_object_itself(world, object, h);
  // The count fixes the tree's shape. A with children B and C gives A 2, B 0, C 0, while A over B
  // over C gives A 1, B 1, C 0; the names alone would read the same.
  h.u64(object.children().size());
  for (const ObjectRef& child : object.children())
    if (const GameObject* c = child.get()) hash_tree(world, *c, h);
}

template <class Visit>
void each_scene_root(World& world, Visit visit) {
  // The persistent scene goes first, then the loaded ones in the order the world lists them, which
  // therefore counts in the hash.
  std::vector<SceneId> scenes{kPersistentScene};
  for (const SceneInfo& scene : world.scenes().loaded()) scenes.push_back(scene.id);
  for (const SceneId scene : scenes)
    for (const ObjectRef& root : world.roots(scene))
      if (const GameObject* r = root.get()) visit(scene, *r);
}

void hash_bodies(World& world, const GameObject& object, PhysicsWorld& physics, StateHasher& h) {
  if (const Rigidbody* body = object.get_component<Rigidbody>()) {
    hash_object_ref(h, &object);
    // The pose comes from the physics world, not from the object's transform. If there is no pose
    // for the handle, the object adds its path alone.
    if (const std::optional<Pose> pose = physics.body_pose(body->handle())) {
      hash_vec3(h, pose->position);
      hash_quat(h, pose->rotation);
      hash_vec3(h, body->velocity());
    }
  }
  // Runs whether or not this object has a body, so bodies deeper down are found too.
  for (const ObjectRef& child : object.children())
    if (const GameObject* c = child.get()) hash_bodies(world, *c, physics, h);
}

}  // namespace

std::uint64_t hash_store(const Store& store, std::string* listing) {
  StateHasher h(listing);
  store.visit_entries([&h](std::string_view key, const StoreValue& value) {
    h.text(key);
    // The kind goes ahead of the value, so an int 1 and a double 1 hash apart.
    h.u64(value.index());
    if (const int* i = std::get_if<int>(&value)) h.i64(*i);
    // A value a float holds exactly hashes as that float, as before the store kept doubles.
    if (const double* d = std::get_if<double>(&value)) {
      // Casting a finite double beyond FLT_MAX to float is undefined, so the range is tested
      // first. Infinities and NaN convert and are let through.
      const bool in_range = !std::isfinite(*d) || std::fabs(*d) <= static_cast<double>(FLT_MAX);
      const float f = in_range ? static_cast<float>(*d) : 0.0f;
      // 0.5 survives the trip through float and hashes as one; 0.1 does not and hashes as a
      // double. NaN never equals itself, so it needs its own test.
      if (in_range && (std::isnan(*d) || static_cast<double>(f) == *d))
        h.f32(f);
      else
        h.f64(*d);
    }
    if (const std::string* s = std::get_if<std::string>(&value)) h.text(*s);
  });
  return h.value();
}

StateHash hash_state(World& world, std::string* listing) {
  // Each part gets a fresh hasher, so a difference in one leaves the other hashes alone and shows
  // where two runs part.
  auto part = [listing](std::string_view name) {
    if (listing != nullptr) *listing += fmt::format("== {}\n", name);
    return StateHasher(listing);
  };
  StateHash out;
  StateHasher objects = part("objects");
  each_scene_root(world, [&](SceneId scene, const GameObject& root) {
    objects.u64(scene);
    hash_tree(world, root, objects);
  });
  out.objects = objects.value();

  StateHasher physics = part("physics");
  // Without a physics scene the part keeps the value of a hasher that was fed nothing.
  if (PhysicsScene* scene = world.service<PhysicsScene>())
    each_scene_root(world, [&](SceneId, const GameObject& root) {
      hash_bodies(world, root, scene->physics(), physics);
    });
  out.physics = physics.value();

  // `hash_store` makes its own hasher, so only the heading is written here.
  if (listing != nullptr) *listing += "== store\n";
  out.store = hash_store(world.store(), listing);

  StateHasher time = part("time");
  time.u64(world.frame_count());
  time.f64(world.time());
  out.time = time.value();
  return out;
}

namespace {
void collect_saved(World& world, const GameObject& object, std::vector<std::uint64_t>& out) {
  if (const SaveableObject* saved = object.get_component<SaveableObject>();
      saved != nullptr && saved->enabled()) {
    // A hasher per object gives one number each, which the caller can sort.
    StateHasher h;
    // Sorting loses the object's place in the tree, so the full path goes in and not just its
    // name. Tag and layer are left out, unlike in `hash_object_itself`.
    hash_object_ref(h, &object);
    h.u64(object.active_self() ? 1 : 0);
    const Transform& local = object.local_transform();
    hash_vec3(h, local.position);
    hash_quat(h, local.rotation);
    hash_vec3(h, local.scale);
    hash_components(world, object, h);
    out.push_back(h.value());
  }
  // The search goes on below objects that are not saved themselves.
  for (const ObjectRef& child : object.children())
    if (const GameObject* c = child.get()) collect_saved(world, *c, out);
}
}  // namespace

std::uint64_t hash_saved_state(World& world) {
  std::vector<std::uint64_t> objects;
  each_scene_root(world,
                  [&](SceneId, const GameObject& root) { collect_saved(world, root, objects); });
  // A reload may bring the copies back in another order; what counts is that each is back.
  std::sort(objects.begin(), objects.end());
  StateHasher h;
  h.u64(hash_store(world.store()));
  h.u64(objects.size());
  for (const std::uint64_t o : objects) h.u64(o);
  return h.value();
}

}  // namespace sk
