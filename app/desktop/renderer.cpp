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
// (gl.h) and the variant's defines before them. Each variant does only what its parts need,
// since under a software renderer every pixel is paid for and a branch costs both ways:
// SILHOUETTE the outline's flat colour; SHINY the sun's highlight; HAZE the haze far outside.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_proj;
#ifdef SILHOUETTE
uniform float u_grow;
void main() {
  gl_Position = u_view_proj * (u_model * vec4(a_position + a_normal * u_grow, 1.0));
}
#else
uniform vec2 u_uv_scale;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_light;
const vec3 kSun = vec3(0.3410, 0.8282, -0.3897);
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  vec3 n = normalize(mat3(u_model) * a_normal);
  v_normal = n;
  // The sky-and-floor ambient and the sun hang on the facing alone: the same at every pixel of
  // a flat face, so they are worked out at its corners.
  v_light = mix(vec3(0.32, 0.30, 0.28), vec3(0.55, 0.58, 0.62), n.y * 0.5 + 0.5) +
            max(dot(n, kSun), 0.0) * vec3(0.75, 0.72, 0.66);
  v_uv = a_uv * u_uv_scale;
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
uniform sampler2D u_texture;
uniform vec3 u_eye;
uniform float u_shine;
const vec3 kSun = vec3(0.3410, 0.8282, -0.3897);
void main() {
  vec3 base = texture(u_texture, v_uv).rgb;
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
  const char* defines[kVariants] = {"#define SILHOUETTE\n", "", "#define SHINY\n", "#define HAZE\n",
                                    "#define SHINY\n#define HAZE\n"};
  for (int i = 0; i < kVariants; ++i) {
    const unsigned vs = compile(GL_VERTEX_SHADER, defines[i], kVertex);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, defines[i], kFragment);
    Program& p = programs_[i];
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    p.u_model = glGetUniformLocation(p.id, "u_model");
    p.u_view_proj = glGetUniformLocation(p.id, "u_view_proj");
    p.u_color = glGetUniformLocation(p.id, "u_color");
    p.u_shine = glGetUniformLocation(p.id, "u_shine");
    p.u_eye = glGetUniformLocation(p.id, "u_eye");
    p.u_uv_scale = glGetUniformLocation(p.id, "u_uv_scale");
    p.u_grow = glGetUniformLocation(p.id, "u_grow");
  }
  parts_.reserve(1024);
}

SceneRenderer::~SceneRenderer() {
  for (const Program& p : programs_) glDeleteProgram(p.id);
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

void SceneRenderer::use(int variant) {
  if (variant == used_) return;
  glUseProgram(programs_[variant].id);
  used_ = variant;
}

void SceneRenderer::draw_part(const Part& part, bool silhouette, float grow) {
  const GpuMesh& mesh = meshes_.get(part.shape, part.detail);
  use(silhouette ? kSilhouette : part.variant);
  const Program& p = programs_[used_];
  glUniformMatrix4fv(p.u_model, 1, GL_FALSE, glm::value_ptr(part.model));
  if (silhouette) {
    glUniform1f(p.u_grow, grow);
    glUniform3fv(p.u_color, 1, glm::value_ptr(part.outline_color));
  } else {
    const LookLibrary::Look& look = looks_.get(*part.texture);
    if (look.texture != bound_texture_) {
      glBindTexture(GL_TEXTURE_2D, look.texture);
      bound_texture_ = look.texture;
    }
    if (p.u_shine >= 0) glUniform1f(p.u_shine, look.shine);
    // About one repeat of the texture per metre on big parts.
    const float largest =
        std::max({glm::length(glm::vec3(part.model[0])), glm::length(glm::vec3(part.model[1])),
                  glm::length(glm::vec3(part.model[2])), 1.0f});
    glUniform2f(p.u_uv_scale, std::round(largest), std::round(largest));
  }
  if (mesh.vao != bound_vao_) {
    glBindVertexArray(mesh.vao);
    bound_vao_ = mesh.vao;
  }
  glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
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
    part.order = distance + (extent > 4.0f ? 1000.0f : 0.0f);
    const float near = std::max(distance - 0.5f * extent, 0.01f);
    part.detail = detail_for(extent * pixels_per_unit / near);
    const bool shiny = looks_.get(*part.texture).shine > kLeastShine;
    const bool hazy = distance + radius > kHazeStart;
    part.variant = hazy ? (shiny ? kShinyHazy : kMatteHazy) : (shiny ? kShiny : kMatte);
    parts_[kept++] = part;
  }
  parts_.resize(kept);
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
