#pragma once
// Draws the 3D scene as the current camera sees it: every MeshRenderer of the loaded scenes'
// active objects, lit by the shop's lights, with the outline highlight around marked objects.
#include <vector>

#include <glm/mat4x4.hpp>

#include "app/desktop/looks.h"
#include "app/desktop/meshes.h"
#include "app/desktop/models.h"
#include "platform/runtime/world.h"

namespace sk {
class Camera;
class MeshRenderer;
}  // namespace sk

namespace sk::desktop {

/// The camera the player sees through: the last enabled camera on an active object, in the
/// persistent scene, then the active scene (the game switches cameras by activating them).
Camera* current_camera(World& world);

/// What changes the picture besides the scene: the player's settings.
struct ViewSettings {
  float head_bob = 0.0f;  // metres of bob at walking speed; 0 turns it off
};

class SceneRenderer {
 public:
  SceneRenderer(LookLibrary& looks, ModelLibrary& models);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears to the sky and draws the scene into a viewport of `pixels`.
  void draw(World& world, glm::ivec2 pixels, const ViewSettings& view);
  /// Parts drawn by the last `draw`.
  int drawn_parts() const { return drawn_; }
  /// GL draw calls made by the last `draw`.
  int draw_calls() const { return draw_calls_; }

 private:
  /// One compiled variant of the shaders and where its uniforms are.
  struct Program {
    unsigned id = 0;
    int u_model = -1, u_view_proj = -1, u_color = -1, u_shine = -1, u_eye = -1, u_uv_scale = -1,
        u_grow = -1;
  };
  // The variants: the outline's silhouette, then the lit ones, one for each choice of
  // highlight, haze and plain colour (1 + the sum of the flags).
  static constexpr int kSilhouette = 0, kShinyFlag = 1, kHazyFlag = 2, kPlainFlag = 4,
                       kVariants = 1 + kShinyFlag + kHazyFlag + kPlainFlag + 1;
  struct Part {
    Shape shape;
    const std::string* texture;  // the part's own, or its material's
    glm::mat4 model;
    bool outlined;
    glm::vec3 outline_color;
    float order = 0.0f;  // drawing order: near first, the room last
    Detail detail = Detail::fine;
    int variant = 1;
    bool big = false;  // one of the room's big surfaces
    int batch = 0;
  };
  /// What the vertex shader reads per part drawn.
  struct Instance {
    glm::mat4 model;
    glm::vec2 uv_scale;
  };
  /// Parts drawn in one call: one shape at one detail in one look and variant. A highlighted
  /// part is a batch of its own, for the stencil around it.
  struct Batch {
    Shape shape;
    Detail detail;
    unsigned texture;
    float shine;
    glm::vec3 color;  // a plain look's
    int variant;
    bool big;
    const Part* outlined;  // the highlighted part, or null
    int first = 0;         // the first of its instances
    int count = 0;
  };
  void collect(const GameObject& object, bool outlined, glm::vec3 outline_color);
  /// Works out each part's order, detail and variant, and drops those out of view.
  void arrange(const glm::mat4& view_proj, glm::vec3 eye, float pixels_per_unit);
  /// Gathers the sorted parts into batches, in the order of each batch's nearest part, and
  /// their instances into the buffer, sent only when they changed.
  void batch();
  void use(int variant);
  void draw_batch(const Batch& batch, bool silhouette);

  LookLibrary& looks_;
  ModelLibrary& models_;
  MeshLibrary meshes_;
  Program programs_[kVariants];
  // Kept between frames so steady frames allocate nothing.
  std::vector<Part> parts_;
  std::vector<Batch> batches_;
  std::vector<Instance> instances_;
  std::vector<Instance> sent_;  // what the instance buffer holds
  unsigned instance_buffer_ = 0;
  std::size_t instance_room_ = 0;  // instances the buffer has room for
  int drawn_ = 0;
  int draw_calls_ = 0;
  int used_ = -1;  // state already set, so runs of one look or variant set it once
  unsigned bound_texture_ = 0;
  unsigned bound_vao_ = 0;
  glm::vec3 last_eye_{0.0f};
  float walked_ = 0.0f;  // metres walked, for the head bob
};

}  // namespace sk::desktop
