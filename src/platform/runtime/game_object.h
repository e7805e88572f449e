#pragma once
// An object of a scene: name, tag, layer, activation, place in the tree, placement, components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/transform.h"

namespace sk {

using SceneId = std::uint32_t;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  ObjectRef ref() const { return ObjectRef(id_); }
  World& world() const { return *world_; }
  SceneId scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Runs on_enable / on_disable down the tree and stops the routines of what goes inactive.
  void set_active(bool active);

  ObjectRef parent() const { return parent_; }
  const std::vector<ObjectRef>& children() const { return children_; }
  /// Moves under `parent` (null: to the root). Keeps the world placement when asked to.
  void set_parent(ObjectRef parent, bool keep_world_placement = true);
  /// Child found by a slash-separated path of names ("Panel/Cash"), or null.
  ObjectRef find_child(std::string_view path) const;

  // Local placement.
  const Transform& local_transform() const { return local_; }
  void set_local_transform(const Transform& pose);
  const glm::vec3& local_position() const { return local_.position; }
  void set_local_position(const glm::vec3& p);
  const glm::quat& local_rotation() const { return local_.rotation; }
  void set_local_rotation(const glm::quat& q);
  const glm::vec3& local_scale() const { return local_.scale; }
  void set_local_scale(const glm::vec3& s);

  // World placement, derived from the parents.
  Transform world_transform() const;
  void set_world_transform(const Transform& pose);
  glm::vec3 position() const { return world_transform().position; }
  void set_position(const glm::vec3& p);
  glm::quat rotation() const { return world_transform().rotation; }
  void set_rotation(const glm::quat& q);
  void set_position_and_rotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 forward() const { return forward_of(rotation()); }

  template <class T>
  T* get_component() const {
    for (const auto& id : components_)
      if (void* c =
              resolve_component_as(id, detail::cast_cache<T>, &detail::dynamic_component_cast<T>))
        return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  Ref<T> component() const {
    return Ref<T>(get_component<T>());
  }
  template <class T>
  T* get_component_in_children() const;
  const std::vector<SlotId>& component_ids() const { return components_; }

  template <class T, class... Args>
  T& add_component(Args&&... args);

 private:
  friend class World;
  GameObject() = default;

  World* world_ = nullptr;
  SlotId id_;
  std::uint16_t placement_watchers_ = 0;  // colliders and bodies that follow its placement
  bool placement_moved_ = false;          // listed among the world's moved placements
  SceneId scene_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroying_ = false;
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  Transform local_;
  std::vector<SlotId> components_;
};

}  // namespace sk
