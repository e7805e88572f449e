#pragma once
// The models the scenes name in their MeshRenderers ("hatchback", "shelf_body", "apple"), each
// a file `<content>/models/<name>.json` of simple shapes:
//   {"parts": [{"shape": "Cube", "size": [x, y, z], "center": [x, y, z], "angles": [x, y, z],
//               "texture": "name"}]}
// A part without a texture shows its MeshRenderer's material, so a finish changes every such
// part at once; one with a texture keeps its own (a car's tyres stay black).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "app/desktop/meshes.h"
#include "platform/services/result.h"

namespace sk::desktop {

struct ModelPart {
  Shape shape = Shape::cube;
  glm::mat4 local{1.0f};  // within the model
  std::string texture;    // empty: the material's
};

struct Model {
  std::vector<ModelPart> parts;
};

/// Reads one model file; a missing or malformed file is an error naming it, the part and the
/// field.
Result<Model> read_model(const std::filesystem::path& file);

/// Shapes are models of one part; other names are read from their files on first use. A model
/// that cannot be read is logged once and drawn as a cube.
class ModelLibrary {
 public:
  explicit ModelLibrary(std::filesystem::path content_root) : root_(std::move(content_root)) {}
  const Model& get(std::string_view name);

 private:
  std::filesystem::path root_;
  std::map<std::string, Model, std::less<>> models_;
};

/// The matrix of a part placed at `center`, turned by `angles` (degrees) and `size` across.
glm::mat4 part_matrix(glm::vec3 center, glm::vec3 angles, glm::vec3 size);

}  // namespace sk::desktop
