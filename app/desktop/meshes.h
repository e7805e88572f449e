#pragma once
// The shapes the game is drawn with, built in code and kept on the GPU: a unit cube, sphere,
// cylinder, capsule, cone and plane, each one world unit across and centred on the origin.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sk::desktop {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

/// A shape's triangles before it goes to the GPU; faces wind clockwise seen from outside.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

enum class Shape { cube, sphere, cylinder, capsule, cone, plane };

/// "Cube", "Sphere", "Cylinder", "Capsule", "Cone" or "Plane"; anything else is a cube.
Shape shape_named(std::string_view name);
MeshData build_mesh(Shape shape);

/// A mesh on the GPU: its vertex array and the count of indices to draw.
struct GpuMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  int index_count = 0;
};

/// Every shape, uploaded once while a context is current.
class MeshLibrary {
 public:
  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;
  const GpuMesh& get(Shape shape) const { return meshes_[static_cast<std::size_t>(shape)]; }

 private:
  GpuMesh meshes_[6];
};

}  // namespace sk::desktop
