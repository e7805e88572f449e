#include "app/desktop/renderer.h"

#include <algorithm>
#include <cmath>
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
// (gl.h) before them.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform vec2 u_uv_scale;
uniform float u_grow;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  vec3 local = a_position + a_normal * u_grow;
  vec4 world = u_model * vec4(local, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_uv = a_uv * u_uv_scale;
  gl_Position = u_view_proj * world;
}
)";

// Kept cheap per pixel, since under a software renderer every pixel is paid for: one texture
// read, a sun, a sky-and-floor ambient, one lamp, and a highlight only on shiny materials.
const char* kFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec3 u_color;
uniform float u_flat;
uniform float u_shine;
uniform vec3 u_eye;
out vec4 o_color;
const vec3 kSun = vec3(0.3410, 0.8282, -0.3897);
void main() {
  if (u_flat > 0.5) { o_color = vec4(u_color, 1.0); return; }
  vec3 base = texture(u_texture, v_uv).rgb;
  vec3 n = normalize(v_normal);
  vec3 ambient = mix(vec3(0.32, 0.30, 0.28), vec3(0.55, 0.58, 0.62), n.y * 0.5 + 0.5);
  float diffuse = max(dot(n, kSun), 0.0);
  vec3 lamp_dir = vec3(0.0, 3.2, 0.0) - v_world;
  float d2 = dot(lamp_dir, lamp_dir);
  float lamp = max(dot(n, lamp_dir), 0.0) * inversesqrt(d2 + 0.01) * 1.6 / (1.0 + 0.25 * d2);
  vec3 lit = base * (ambient + diffuse * vec3(0.75, 0.72, 0.66) + lamp * vec3(0.9, 0.85, 0.7));
  if (u_shine > 0.05) {
    float s = max(dot(n, normalize(kSun + normalize(u_eye - v_world))), 0.0);
    s *= s; s *= s; s *= s; s *= s;
    lit += vec3(s * u_shine * 1.5);
  }
  // Haze far outside the shop; the ground is one big quad, so this is worked out per pixel.
  float fog = clamp((length(u_eye - v_world) - 30.0) / 120.0, 0.0, 0.6);
  o_color = vec4(mix(lit, vec3(0.62, 0.74, 0.86), fog), 1.0);
}
)";

unsigned compile(GLenum kind, const char* source) {
  const unsigned shader = glCreateShader(kind);
  const char* parts[] = {kGlslVersion, "\n", kGlslPrecision, source};
  glShaderSource(shader, 4, parts, nullptr);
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
  const unsigned vs = compile(GL_VERTEX_SHADER, kVertex);
  const unsigned fs = compile(GL_FRAGMENT_SHADER, kFragment);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  u_model_ = glGetUniformLocation(program_, "u_model");
  u_view_proj_ = glGetUniformLocation(program_, "u_view_proj");
  u_color_ = glGetUniformLocation(program_, "u_color");
  u_flat_ = glGetUniformLocation(program_, "u_flat");
  u_shine_ = glGetUniformLocation(program_, "u_shine");
  u_eye_ = glGetUniformLocation(program_, "u_eye");
  u_uv_scale_ = glGetUniformLocation(program_, "u_uv_scale");
  u_grow_ = glGetUniformLocation(program_, "u_grow");
  parts_.reserve(1024);
}

SceneRenderer::~SceneRenderer() {
  glDeleteProgram(program_);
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
                        placed * part.local, 1.0f, outlined, outline_color});
  }
  for (const ObjectRef& child : object.children()) collect(*child, outlined, outline_color);
}

void SceneRenderer::draw_part(const Part& part, bool silhouette, float grow) {
  const GpuMesh& mesh = meshes_.get(part.shape);
  glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(part.model));
  glUniform1f(u_grow_, grow);
  if (silhouette) {
    glUniform1f(u_flat_, 1.0f);
    glUniform3fv(u_color_, 1, glm::value_ptr(part.outline_color));
  } else {
    glUniform1f(u_flat_, 0.0f);
    const LookLibrary::Look& look = looks_.get(*part.texture);
    if (look.texture != bound_texture_) {
      glBindTexture(GL_TEXTURE_2D, look.texture);
      glUniform1f(u_shine_, look.shine);
      bound_texture_ = look.texture;
    }
    // About one repeat of the texture per metre on big parts.
    const float largest =
        std::max({glm::length(glm::vec3(part.model[0])), glm::length(glm::vec3(part.model[1])),
                  glm::length(glm::vec3(part.model[2])), 1.0f});
    glUniform2f(u_uv_scale_, std::round(largest), std::round(largest));
  }
  if (mesh.vao != bound_vao_) {
    glBindVertexArray(mesh.vao);
    bound_vao_ = mesh.vao;
  }
  glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
  ++draw_calls_;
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

  glUseProgram(program_);
  bound_texture_ = 0;
  bound_vao_ = 0;
  glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
  glUniform3fv(u_eye_, 1, glm::value_ptr(eye));
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);

  // Near parts first and the room's big surfaces last, so the depth test turns away most
  // hidden pixels before they are shaded (a software renderer pays for every one).
  for (Part& part : parts_) {
    const float extent =
        std::max({glm::length(glm::vec3(part.model[0])), glm::length(glm::vec3(part.model[1])),
                  glm::length(glm::vec3(part.model[2]))});
    part.order = glm::distance(glm::vec3(part.model[3]), eye) + (extent > 4.0f ? 1000.0f : 0.0f);
  }
  std::sort(parts_.begin(), parts_.end(),
            [](const Part& a, const Part& b) { return a.order < b.order; });
  // Highlighted parts mark the stencil; their grown silhouette is drawn only around the mark.
  // Only highlighted parts touch the stencil; the rest skip the test.
  bool any_outline = false;
  for (const Part& part : parts_) {
    if (part.outlined) {
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      any_outline = true;
    }
    draw_part(part, false, 0.0f);
    if (part.outlined) glDisable(GL_STENCIL_TEST);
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
  for (const Part& part : parts_)
    if (part.outlined)
      draw_part(part, true, 0.025f / std::max(0.05f, glm::length(glm::vec3(part.model[0]))));
  glStencilMask(0xFF);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glBindVertexArray(0);
  drawn_ = static_cast<int>(parts_.size());
}

}  // namespace sk::desktop
