#include "app/desktop/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/gl.h"
#include "platform/actors/animation.h"
#include "platform/actors/animator.h"
#include "platform/actors/outline.h"
#include "platform/bodies/camera.h"
#include "platform/runtime/mesh_renderer.h"
#include "platform/runtime/transform.h"
#include "platform/services/log.h"

namespace sk::desktop {
namespace {

// The bodies use nothing GLSL ES 3.00 lacks; compile() puts the version line of the GL in use
// (gl.h) and the variant's defines before them. Each variant does only what its parts need,
// since under a software renderer every pixel is paid for and a branch costs both ways:
// SILHOUETTE the outline's flat colour; SHINY the sun's highlight; HAZE the haze far outside;
// PLAIN a look of one colour, without a texture read.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 a_model;
layout(location = 7) in vec2 a_uv_scale;
uniform mat4 u_view_proj;
#ifdef SILHOUETTE
uniform float u_grow;
void main() {
  gl_Position = u_view_proj * (a_model * vec4(a_position + a_normal * u_grow, 1.0));
}
#else
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_light;
const vec3 kSun = vec3(0.3410, 0.8282, -0.3897);
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  vec3 n = normalize(mat3(a_model) * a_normal);
  v_normal = n;
  // The sky-and-floor ambient and the sun hang on the facing alone: the same at every pixel of
  // a flat face, so they are worked out at its corners.
  v_light = mix(vec3(0.32, 0.30, 0.28), vec3(0.55, 0.58, 0.62), n.y * 0.5 + 0.5) +
            max(dot(n, kSun), 0.0) * vec3(0.75, 0.72, 0.66);
  v_uv = a_uv * a_uv_scale;
  gl_Position = u_view_proj * world;
}
#endif
)";

// Per pixel: one texture read, the lamp's pool (it changes across a wall or the floor), and
// the highlight and the haze where the variant has them.
const char* kFragment = R"(
out vec4 o_color;
#ifdef SILHOUETTE
uniform vec3 u_color;
void main() { o_color = vec4(u_color, 1.0); }
#else
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_light;
uniform vec3 u_eye;
uniform float u_shine;
const vec3 kSun = vec3(0.3410, 0.8282, -0.3897);
#ifdef PLAIN
uniform vec3 u_color;
#else
uniform sampler2D u_texture;
#endif
void main() {
#ifdef PLAIN
  vec3 base = u_color;
#else
  vec3 base = texture(u_texture, v_uv).rgb;
#endif
  vec3 n = normalize(v_normal);
  vec3 lamp_dir = vec3(0.0, 3.2, 0.0) - v_world;
  float d2 = dot(lamp_dir, lamp_dir);
  float lamp = max(dot(n, lamp_dir), 0.0) * inversesqrt(d2 + 0.01) * 1.6 / (1.0 + 0.25 * d2);
  vec3 lit = base * (v_light + lamp * vec3(0.9, 0.85, 0.7));
#ifdef SHINY
  float s = max(dot(n, normalize(kSun + normalize(u_eye - v_world))), 0.0);
  s *= s; s *= s; s *= s; s *= s;
  lit += vec3(s * u_shine * 1.5);
#endif
#ifdef HAZE
  float fog = clamp((length(u_eye - v_world) - 30.0) / 120.0, 0.0, 0.6);
  lit = mix(lit, vec3(0.62, 0.74, 0.86), fog);
#endif
  o_color = vec4(lit, 1.0);
}
#endif
)";

// The shader's a_model (four columns) and a_uv_scale.
constexpr unsigned kFirstInstanceAttribute = 3;

// Looks this dull show no highlight.
constexpr float kLeastShine = 0.05f;
// The haze begins this far from the eye.
constexpr float kHazeStart = 30.0f;

unsigned compile(GLenum kind, const std::string& defines, const char* source) {
  const unsigned shader = glCreateShader(kind);
  const char* parts[] = {kGlslVersion, "\n", defines.c_str(), kGlslPrecision, source};
  glShaderSource(shader, 5, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

void walk_cameras(const GameObject& object, Camera*& found) {
  if (!object.active_self()) return;
  if (auto* camera = object.get_component<Camera>(); camera != nullptr && camera->enabled())
    found = camera;
  for (const ObjectRef& child : object.children()) walk_cameras(*child, found);
}

glm::mat4 to_matrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.position) * glm::mat4_cast(t.rotation) *
         glm::scale(glm::mat4(1.0f), t.scale);
}

}  // namespace

Camera* current_camera(World& world) {
  Camera* found = nullptr;
  for (const SceneId scene : {kPersistentScene, world.active_scene()})
    for (const ObjectRef& root : world.roots(scene)) walk_cameras(*root, found);
  return found;
}

SceneRenderer::SceneRenderer(LookLibrary& looks, ModelLibrary& models)
    : looks_(looks), models_(models) {
  for (int i = 0; i < kVariants; ++i) {
    std::string defines;
    if (i == kSilhouette) defines = "#define SILHOUETTE\n";
    if (i != kSilhouette && ((i - 1) & kShinyFlag) != 0) defines += "#define SHINY\n";
    if (i != kSilhouette && ((i - 1) & kHazyFlag) != 0) defines += "#define HAZE\n";
    if (i != kSilhouette && ((i - 1) & kPlainFlag) != 0) defines += "#define PLAIN\n";
    const unsigned vs = compile(GL_VERTEX_SHADER, defines, kVertex);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, defines, kFragment);
    Program& p = programs_[i];
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    p.u_view_proj = glGetUniformLocation(p.id, "u_view_proj");
    p.u_color = glGetUniformLocation(p.id, "u_color");
    p.u_shine = glGetUniformLocation(p.id, "u_shine");
    p.u_eye = glGetUniformLocation(p.id, "u_eye");
    p.u_grow = glGetUniformLocation(p.id, "u_grow");
  }
  // Each shape's vertex array reads a part's matrix and texture repeats from the instances.
  glGenBuffers(1, &instance_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  for (int shape = 0; shape < 6; ++shape)
    for (int detail = 0; detail < kDetails; ++detail) {
      glBindVertexArray(meshes_.get(static_cast<Shape>(shape), static_cast<Detail>(detail)).vao);
      for (unsigned a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
    }
  glBindVertexArray(0);
  parts_.reserve(1024);
  batches_.reserve(256);
  instances_.reserve(1024);
  sent_.reserve(1024);
}

SceneRenderer::~SceneRenderer() {
  for (const Program& p : programs_) glDeleteProgram(p.id);
  glDeleteBuffers(1, &instance_buffer_);
}

void SceneRenderer::collect(const GameObject& object, bool outlined, glm::vec3 outline_color) {
  if (!object.active_self()) return;
  if (const auto* outline = object.get_component<Outline>();
      outline != nullptr && outline->highlighted()) {
    outlined = true;
    outline_color = {outline->color.r, outline->color.g, outline->color.b};
  }
  bool have_world = false;
  glm::mat4 world(1.0f);
  for (const SlotId& id : object.component_ids()) {
    const auto* renderer = dynamic_cast<const MeshRenderer*>(object.world().component(id));
    if (renderer == nullptr || !renderer->enabled()) continue;
    if (!have_world) {
      world = to_matrix(object.world_transform());
      have_world = true;
    }
    const glm::mat4 placed =
        world * part_matrix(renderer->center, renderer->angles, renderer->size);
    const Material* material = renderer->shared_material();
    static const std::string kNone;
    const std::string& own = material != nullptr ? material->main_texture() : kNone;
    for (const ModelPart& part : models_.get(renderer->mesh).parts)
      parts_.push_back({part.shape, part.texture.empty() ? &own : &part.texture,
                        placed * part.local, outlined, outline_color});
  }
  for (const ObjectRef& child : object.children()) collect(*child, outlined, outline_color);
}

void SceneRenderer::use(int variant) {
  if (variant == used_) return;
  glUseProgram(programs_[variant].id);
  used_ = variant;
}

void SceneRenderer::draw_batch(const Batch& batch, bool silhouette) {
  const GpuMesh& mesh = meshes_.get(batch.shape, batch.detail);
  use(silhouette ? kSilhouette : batch.variant);
  const Program& p = programs_[used_];
  if (silhouette) {
    const Part& part = *batch.outlined;
    glUniform1f(p.u_grow, 0.025f / std::max(0.05f, glm::length(glm::vec3(part.model[0]))));
    glUniform3fv(p.u_color, 1, glm::value_ptr(part.outline_color));
  } else {
    if (p.u_color >= 0) {
      glUniform3fv(p.u_color, 1, glm::value_ptr(batch.color));
    } else if (batch.texture != bound_texture_) {
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      bound_texture_ = batch.texture;
    }
    if (p.u_shine >= 0) glUniform1f(p.u_shine, batch.shine);
  }
  if (mesh.vao != bound_vao_) {
    glBindVertexArray(mesh.vao);
    bound_vao_ = mesh.vao;
  }
  // Without a first-instance argument in GL 3.3 and ES 3.0, the instances are found by
  // pointing the vertex array at the batch's first.
  const std::size_t at = static_cast<std::size_t>(batch.first) * sizeof(Instance);
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(
        kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
        reinterpret_cast<void*>(at + offsetof(Instance, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(kFirstInstanceAttribute + 4, 2, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<void*>(at + offsetof(Instance, uv_scale)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr, batch.count);
  ++draw_calls_;
}

void SceneRenderer::arrange(const glm::mat4& view_proj, glm::vec3 eye, float pixels_per_unit) {
  // The view's sides, from the rows of the projection; a part wholly outside one is not seen.
  const glm::mat4 m = glm::transpose(view_proj);
  glm::vec4 sides[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                        m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& side : sides) side /= glm::length(glm::vec3(side));
  std::size_t kept = 0;
  for (Part& part : parts_) {
    const float x = glm::length(glm::vec3(part.model[0])),
                y = glm::length(glm::vec3(part.model[1])),
                z = glm::length(glm::vec3(part.model[2]));
    const glm::vec3 centre(part.model[3]);
    // Round enough for the unit shapes however they are turned and stretched, with room for
    // the outline's grown silhouette.
    const float radius = 0.5f * (x + y + z) + 0.05f;
    bool seen = true;
    for (const glm::vec4& side : sides)
      seen = seen && glm::dot(glm::vec3(side), centre) + side.w > -radius;
    if (!seen) continue;
    const float extent = std::max({x, y, z});
    const float distance = glm::distance(centre, eye);
    // Near parts first and the room's big surfaces last, so the depth test turns away most
    // hidden pixels before they are shaded (a software renderer pays for every one).
    part.big = extent > 4.0f;
    part.order = distance + (part.big ? 1000.0f : 0.0f);
    const float near = std::max(distance - 0.5f * extent, 0.01f);
    part.detail = detail_for(extent * pixels_per_unit / near);
    const LookLibrary::Look& look = looks_.get(*part.texture);
    const bool shiny = look.shine > kLeastShine;
    const bool hazy = distance + radius > kHazeStart;
    part.variant =
        1 + (shiny ? kShinyFlag : 0) + (hazy ? kHazyFlag : 0) + (look.plain ? kPlainFlag : 0);
    parts_[kept++] = part;
  }
  parts_.resize(kept);
}

void SceneRenderer::batch() {
  batches_.clear();
  for (Part& part : parts_) {
    const LookLibrary::Look& look = looks_.get(*part.texture);
    const Batch key{part.shape,      part.detail,  look.texture, look.shine,
                    look.mean_color, part.variant, part.big,     part.outlined ? &part : nullptr};
    auto same = [&](const Batch& b) {
      return b.outlined == nullptr && key.outlined == nullptr && b.shape == key.shape &&
             b.detail == key.detail && b.texture == key.texture && b.variant == key.variant &&
             b.big == key.big;
    };
    auto it = std::find_if(batches_.begin(), batches_.end(), same);
    if (it == batches_.end()) it = batches_.insert(batches_.end(), key);
    part.batch = static_cast<int>(it - batches_.begin());
    ++it->count;
  }
  int first = 0;
  for (Batch& b : batches_) {
    b.first = first;
    first += b.count;
    b.count = 0;
  }
  instances_.resize(parts_.size());
  for (const Part& part : parts_) {
    Batch& b = batches_[static_cast<std::size_t>(part.batch)];
    // About one repeat of the texture per metre on big parts.
    const float largest = std::round(
        std::max({glm::length(glm::vec3(part.model[0])), glm::length(glm::vec3(part.model[1])),
                  glm::length(glm::vec3(part.model[2])), 1.0f}));
    instances_[static_cast<std::size_t>(b.first + b.count++)] = {part.model, glm::vec2(largest)};
  }
  // What stands still is not sent again; what moved is sent from its first change to its last.
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  if (instances_.size() > instance_room_) {
    instance_room_ = std::max(instances_.size(), 2 * instance_room_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_room_ * sizeof(Instance)),
                 nullptr, GL_DYNAMIC_DRAW);
    sent_.clear();
  }
  const auto differs = [&](std::size_t i) {
    return i >= sent_.size() || std::memcmp(&instances_[i], &sent_[i], sizeof(Instance)) != 0;
  };
  std::size_t from = 0, to = instances_.size();
  while (from < to && !differs(from)) ++from;
  while (to > from && !differs(to - 1)) --to;
  if (from < to)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(from * sizeof(Instance)),
                    static_cast<GLsizeiptr>((to - from) * sizeof(Instance)), &instances_[from]);
  sent_ = instances_;
}

void SceneRenderer::draw(World& world, glm::ivec2 pixels, const ViewSettings& view) {
  glViewport(0, 0, pixels.x, pixels.y);
  glClearColor(0.62f, 0.74f, 0.86f, 1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  drawn_ = 0;
  draw_calls_ = 0;
  Camera* camera = current_camera(world);
  if (camera == nullptr || pixels.x <= 0 || pixels.y <= 0) return;

  parts_.clear();
  for (const SceneId scene : {kPersistentScene, world.active_scene()})
    for (const ObjectRef& root : world.roots(scene)) collect(*root, false, glm::vec3(1.0f));

  CameraLens lens = camera->lens();
  lens.set_screen_size(glm::vec2(pixels));
  const GameObject& eye_object = camera->game_object();
  glm::vec3 eye = eye_object.position();
  // The head bobs while the body walks; taps are still cast from where the camera stands.
  const glm::vec2 step(eye.x - last_eye_.x, eye.z - last_eye_.z);
  const float moved = glm::length(step);
  if (moved < 0.5f) walked_ += moved;  // a jump (a new scene, the counter) is no step
  last_eye_ = eye;
  if (view.head_bob > 0.0f) eye.y += std::sin(walked_ * 3.9f) * view.head_bob;
  // A cut-scene's camera glides while its clip or state plays: a pan and a slow dolly.
  glm::quat turn = eye_object.rotation();
  if (const auto* clip = eye_object.get_component<Animation>();
      clip != nullptr && clip->is_playing() && clip->length > 0.0f) {
    const float p = std::clamp(clip->time() / clip->length, 0.0f, 1.0f);
    turn = glm::angleAxis(glm::radians((p - 0.5f) * 40.0f), glm::vec3(0, 1, 0)) * turn;
    eye += forward_of(turn) * (p * 10.0f);
  } else if (const auto* states = eye_object.get_component<Animator>();
             states != nullptr && states->enabled() && !states->current_state().empty()) {
    eye += forward_of(turn) * (std::min(states->time_in_state(), 15.0f) * 0.35f);
  }
  const glm::mat4 view_proj = lens.projection_matrix() * CameraLens::view_matrix(eye, turn);

  const glm::mat4 projection = lens.projection_matrix();
  arrange(view_proj, eye, projection[1][1] * 0.5f * static_cast<float>(pixels.y));
  std::sort(parts_.begin(), parts_.end(),
            [](const Part& a, const Part& b) { return a.order < b.order; });
  batch();

  for (const Program& p : programs_) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.u_view_proj, 1, GL_FALSE, glm::value_ptr(view_proj));
    if (p.u_eye >= 0) glUniform3fv(p.u_eye, 1, glm::value_ptr(eye));
  }
  used_ = kVariants - 1;
  bound_texture_ = 0;
  bound_vao_ = 0;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);

  // Highlighted parts mark the stencil; their grown silhouette is drawn only around the mark.
  // Only highlighted parts touch the stencil; the rest skip the test.
  bool any_outline = false;
  for (const Batch& b : batches_) {
    if (b.outlined != nullptr) {
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      any_outline = true;
    }
    draw_batch(b, false);
    if (b.outlined != nullptr) glDisable(GL_STENCIL_TEST);
  }
  if (!any_outline) {
    glBindVertexArray(0);
    drawn_ = static_cast<int>(parts_.size());
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
  glStencilMask(0x00);
  // The silhouette keeps the depth test, so what stands in front of a highlighted object (the
  // box in hand before a shelf) is not painted over; it writes no depth of its own.
  glDepthMask(GL_FALSE);
  for (const Batch& b : batches_)
    if (b.outlined != nullptr) draw_batch(b, true);
  glStencilMask(0xFF);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glBindVertexArray(0);
  drawn_ = static_cast<int>(parts_.size());
}

}  // namespace sk::desktop
