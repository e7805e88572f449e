/*
 * Turns a model name into a list of placed shapes, either a single built-in shape or the parts of
 * a JSON file. read_model stops at the first bad field and returns an error, which
 * ModelLibrary::get logs and replaces with a one-cube model, so its callers need no error path.
 * The outcome is kept under the requested name, failures included, so a file mended later is not
 * read again by the same library.
 */
#include "app/desktop/models.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/runtime/transform.h"
#include "platform/services/json_text.h"
#include "platform/services/log.h"
#include "platform/services/text_excerpt.h"
#include "platform/services/text_file.h"

namespace sk::desktop {
namespace {

// shape_named turns unknown names into a cube, so misspellings must be caught here first. The
// match is exact: "cube" is not a shape name.
bool is_shape_name(std::string_view name) {
  for (const char* s : {"Cube", "Sphere", "Cylinder", "Capsule", "Cone", "Plane"})
    if (name == s) return true;
  return false;
}

Result<glm::vec3> read_vec(const nlohmann::json& part, const char* field, glm::vec3 fallback,
                           const std::string& where) {
  const auto it = part.find(field);
  // Only an absent field takes the fallback; an explicit null is not an array and fails below.
  if (it == part.end()) return fallback;
  const auto number = [&](std::size_t i) { return json_float((*it)[i]); };
  // The order matters: number() indexes the array, so the type and the length must be checked
  // before it runs.
  if (!it->is_array() || it->size() != 3 || !number(0) || !number(1) || !number(2))
    return Error{fmt::format("{}: field \"{}\" must be three numbers", where, field)};
  return glm::vec3(*number(0), *number(1), *number(2));
}

}  // namespace

glm::mat4 part_matrix(glm::vec3 center, glm::vec3 angles, glm::vec3 size) {
  // Applied right to left: scale, turn, move. With size 2, center 3 and no turn, a corner at 0.5
  // lands at 0.5 * 2 + 3 = 4; moving before scaling would give 7.
  return glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(euler_degrees(angles)) *
         glm::scale(glm::mat4(1.0f), size);
}

Result<Model> read_model(const std::filesystem::path& file) {
  const Result<std::string> text = read_text_file(file);
  if (!text) return Error{fmt::format("{}: {}", file.string(), text.error())};
  const Result<nlohmann::json> parsed = parse_json_text(text.value());
  if (!parsed) return Error{fmt::format("{}: {}", file.string(), parsed.error())};
  const nlohmann::json& j = parsed.value();
  if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array())
    return Error{fmt::format("{}: must be a JSON object with an array \"parts\"", file.string())};
  Model model;
  for (std::size_t i = 0; i < j["parts"].size(); ++i) {
    const nlohmann::json& p = j["parts"][i];
    const std::string where = fmt::format("{}: part {}", file.string(), i);
    if (!p.is_object()) return Error{fmt::format("{}: must be an object", where)};
    const auto shape_field = p.find("shape");
    if (shape_field != p.end() && !shape_field->is_string())
      return Error{fmt::format("{}: field \"shape\" must be a name", where)};
    const std::string shape = shape_field != p.end() ? shape_field->get<std::string>() : "Cube";
    if (!is_shape_name(shape))
      return Error{
          fmt::format("{}: field \"shape\" is '{}'; it must be Cube, Sphere, Cylinder, "
                      "Capsule, Cone or Plane",
                      where, text_excerpt(shape))};
    auto size = read_vec(p, "size", glm::vec3(1.0f), where);
    if (!size) return Error{size.error()};
    auto center = read_vec(p, "center", glm::vec3(0.0f), where);
    if (!center) return Error{center.error()};
    auto angles = read_vec(p, "angles", glm::vec3(0.0f), where);
    if (!angles) return Error{angles.error()};
    ModelPart part;
    part.shape = shape_named(shape);
    part.local = part_matrix(center.value(), angles.value(), size.value());
    if (const auto t = p.find("texture"); t != p.end()) {
      if (!t->is_string()) return Error{fmt::format("{}: field \"texture\" must be a name", where)};
      part.texture = t->get<std::string>();
    }
    model.parts.push_back(std::move(part));
  }
  return model;
}

const Model& ModelLibrary::get(std::string_view name) {
  if (auto it = models_.find(name); it != models_.end()) return it->second;
  Model model;
  if (is_shape_name(name)) {
    // Shape names are tested first, so a file named after a shape is never read here.
    model.parts.push_back({shape_named(name), glm::mat4(1.0f), {}});
  } else {
    // Separators and dots are refused, so a name cannot lead out of the models folder; "../x" and
    // an empty name both become the cube.
    const bool plain = !name.empty() && name.find_first_of("/\\.") == std::string_view::npos;
    auto read = plain ? read_model(root_ / "models" / (std::string(name) + ".json"))
                      : Result<Model>(Error{"not a plain model name"});
    if (read) {
      model = std::move(read.value());
    } else {
      Log::warning(fmt::format("model '{}' drawn as a cube: {}", name, read.error()));
      model.parts.push_back({Shape::cube, glm::mat4(1.0f), {}});
    }
  }
  // Map nodes stay put as others are added, so the returned reference outlives later calls;
  // SceneRenderer keeps pointers to the parts' texture names while it collects.
  return models_.emplace(std::string(name), std::move(model)).first->second;
}

}  // namespace sk::desktop
