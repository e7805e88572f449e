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

/// How finely a round shape is cut: fine near the eye, coarser where it is a few pixels
/// across, so no more triangles are paid for than the screen can show. Flat shapes are the
/// same at every detail.
enum class Detail { fine, medium, coarse };
inline constexpr int kDetails = 3;

/// The detail a round part needs when it is `pixels` across on the screen: its outline then
/// strays less than a pixel from the true curve.
Detail detail_for(float pixels);

/// "Cube", "Sphere", "Cylinder", "Capsule", "Cone" or "Plane"; anything else is a cube.
Shape shape_named(std::string_view name);
MeshData build_mesh(Shape shape, Detail detail = Detail::fine);

/// A mesh on the GPU: its vertex array and the count of indices to draw.
struct GpuMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  int index_count = 0;
};

/// Every shape at every detail, uploaded once while a context is current.
class MeshLibrary {
 public:
  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;
  const GpuMesh& get(Shape shape, Detail detail = Detail::fine) const {
    return meshes_[static_cast<std::size_t>(shape)][static_cast<std::size_t>(detail)];
  }

 private:
  GpuMesh meshes_[6][kDetails];
};

}  // namespace sk::desktop
