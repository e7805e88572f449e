/*
 * Builds the six unit shapes as vertex and index lists and puts them on the GPU. build_mesh picks
 * the cuts for a detail and assembles the shape from cube faces, a single quad, or a surface of
 * revolution with flat discs closing it, each part appended after the vertices already there.
 * MeshLibrary does this once for every shape and detail. The OpenGL context must be current when
 * the library is made and when it is destroyed.
 */
#include "app/desktop/meshes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "app/desktop/gl.h"

namespace sk::desktop {
namespace {

// Segments round and rings from pole to pole, by detail; the rings stay even, as the fine cut
// has them, so a sphere keeps a ring on its equator.
struct Cuts {
  int segments;
  int rings;
};
// Indexed by the numeric value of Detail, so the entries must keep that enum's order.
constexpr Cuts kCuts[kDetails] = {{20, 12}, {12, 8}, {8, 6}};

// Adds the quad a-b-c-d; its face is towards whoever sees the corners go a, b, c, d clockwise.
void quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // Two triangles sharing the diagonal a-c. For the shapes built here cross(b - a, c - a) points
  // along the outward normal; corners given in the other order would face inwards.
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

void add_cube(MeshData& m) {
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes across the face, chosen so the corners run clockwise seen from outside.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    // Four fresh vertices for each face, since a corner shared by three faces could not carry
    // three flat normals.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners)
      m.vertices.push_back({(n + u * c.x + v * c.y) * 0.5f, n, (c + 1.0f) * 0.5f});
    quad(m, base, base + 1, base + 2, base + 3);
  }
}

// A surface of revolution about y: `profile(t)` gives (radius, height, normal radial, normal y)
// for t from 0 (bottom) to 1 (top).
template <class Profile>
void add_revolved(MeshData& m, int segments, int rings, Profile profile) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);
    const glm::vec4 p = profile(t);
    // One vertex more than there are segments: the last lies on the first but has u = 1, without
    // which the final strip would run the texture backwards to 0.
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
      glm::vec3 normal = radial * p.z + glm::vec3(0, p.w, 0);
      // Profiles may give a normal of any length; a zero one is left as it is, since normalizing
      // it would divide by zero.
      if (glm::length(normal) > 0.0f) normal = glm::normalize(normal);
      m.vertices.push_back({radial * p.x + glm::vec3(0, p.y, 0),
                            normal,
                            {static_cast<float>(s) / static_cast<float>(segments), t}});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 8 segments a row is 9 vertices, so ring 1, segment 2 starts at base + 11 and its quad
      // is 11, 20, 21, 12 past base.
      const std::uint32_t a =
          base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      quad(m, a, a + row, a + row + 1, a + 1);
    }
}

void add_disc(MeshData& m, int segments, float y, float radius, bool up) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{std::cos(a) * radius, y, std::sin(a) * radius},
                          n,
                          {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t a = centre + 1 + s;
    // The rim runs the same way round for both discs, so the downward one swaps two corners to
    // face outwards.
    if (up)
      m.indices.insert(m.indices.end(), {centre, a + 1, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, a + 1});
  }
}

}  // namespace

// The limits belong to the finer side: 16 pixels is medium and 40 is fine.
Detail detail_for(float pixels) {
  if (pixels < 16.0f) return Detail::coarse;
  if (pixels < 40.0f) return Detail::medium;
  return Detail::fine;
}

// Names are matched with their capitals; anything else, "Cube" included, becomes a cube.
Shape shape_named(std::string_view name) {
  if (name == "Sphere") return Shape::sphere;
  if (name == "Cylinder") return Shape::cylinder;
  if (name == "Capsule") return Shape::capsule;
  if (name == "Cone") return Shape::cone;
  if (name == "Plane") return Shape::plane;
  return Shape::cube;
}

// Shapes are centred on the origin and one unit across. The cube and the plane ignore `detail`, so
// their versions are identical.
MeshData build_mesh(Shape shape, Detail detail) {
  const auto [segments, rings] = kCuts[static_cast<std::size_t>(detail)];
  MeshData m;
  switch (shape) {
    case Shape::cube:
      add_cube(m);
      break;
    case Shape::sphere:
      add_revolved(m, segments, rings, [](float t) {
        const float phi = glm::pi<float>() * (t - 0.5f);
        return glm::vec4(0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
      });
      break;
    case Shape::cylinder:
      add_revolved(m, segments, 1, [](float t) { return glm::vec4(0.5f, t - 0.5f, 1.0f, 0.0f); });
      add_disc(m, segments, 0.5f, 0.5f, true);
      add_disc(m, segments, -0.5f, 0.5f, false);
      break;
    case Shape::capsule:
      // Two half spheres of radius 0.25 joined by a straight part, one unit tall.
      add_revolved(m, segments, rings, [](float t) {
        const float phi = glm::pi<float>() * (t - 0.5f);
        // The middle ring, t = 0.5, counts as the upper half; the straight part is the band
        // between it and the ring below.
        const float lift = t < 0.5f ? -0.25f : 0.25f;
        return glm::vec4(0.5f * std::cos(phi), lift + 0.25f * std::sin(phi), std::cos(phi),
                         std::sin(phi));
      });
      break;
    case Shape::cone:
      // The side falls 1 for every 0.5 outwards, so its normal is (1, 0.5), which add_revolved
      // normalizes to about (0.894, 0.447).
      add_revolved(m, segments, 1,
                   [](float t) { return glm::vec4(0.5f * (1.0f - t), t - 0.5f, 1.0f, 0.5f); });
      add_disc(m, segments, -0.5f, 0.5f, false);
      break;
    case Shape::plane: {
      const glm::vec3 n(0, 1, 0);
      m.vertices = {{{-0.5f, 0, -0.5f}, n, {0, 0}},
                    {{-0.5f, 0, 0.5f}, n, {0, 1}},
                    {{0.5f, 0, 0.5f}, n, {1, 1}},
                    {{0.5f, 0, -0.5f}, n, {1, 0}}};
      quad(m, 0, 1, 2, 3);
      break;
    }
  }
  return m;
}

MeshLibrary::MeshLibrary() {
  for (int i = 0; i < 6 * kDetails; ++i) {
    // With three details, i = 7 is shape 2 at detail 1. The casts need Shape to number its six
    // values from 0.
    const MeshData data =
        build_mesh(static_cast<Shape>(i / kDetails), static_cast<Detail>(i % kDetails));
    GpuMesh& g = meshes_[i / kDetails][i % kDetails];
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ebo);
    // The bound vertex array records this binding, so it has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    g.index_count = static_cast<int>(data.indices.size());
  }
  // Unbound so that a later element buffer binding does not alter the last mesh's vertex array.
  glBindVertexArray(0);
}

MeshLibrary::~MeshLibrary() {
  for (auto& details : meshes_)
    for (GpuMesh& g : details) {
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ebo);
      glDeleteVertexArrays(1, &g.vao);
    }
}

}  // namespace sk::desktop
