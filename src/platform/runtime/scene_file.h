#pragma once
// Scene and template files: JSON under content/ describing objects, components and fields.
//
// {"objects": [{"name": "HUD", "tag": "Untagged", "layer": "UI", "active": true,
//               "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//               "components": [{"type": "Text", "enabled": true, "fields": {"text": "0.00"}}],
//               "children": [...]}]}
//
// References name objects by a path of names from a root of the same file ("HUD/Cash");
// "." is the component's own object. A component reference takes the first component of the
// field's type on that object. A curve is [[time, value, in tangent, out tangent], ...]. A template
// field names a template file ("starter_box"). An object with "template": "Name" is a copy of that
// template, renamed, with the given keys overriding its own and the given components and children
// added. A template file holds exactly one root object. A material field names a material file
// ("ShelfBar" is materials/ShelfBar.json), shared by every object that names it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/fields.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/material_library.h"
#include "platform/services/result.h"

namespace sk {

class SceneLoader {
 public:
  /// Scene files are `<content>/scenes/<name>.json`, templates `<content>/templates/<name>.json`.
  SceneLoader(World& world, std::filesystem::path content_root);

  /// Builds the objects of a scene file into `scene` and runs their callbacks. On any error
  /// nothing of the file remains and the message names file, object, component and field.
  Result<std::vector<ObjectRef>> load_scene_file(const std::filesystem::path& file, SceneId scene);
  /// Builds from JSON text (tests, tools); `origin` names it in messages.
  Result<std::vector<ObjectRef>> load_scene_text(std::string_view text, std::string_view origin,
                                                 SceneId scene);
  /// Builds a file's objects without running anything (they stay in the template scene until
  /// the caller moves them into a scene and activates them).
  Result<std::vector<ObjectRef>> stage_file(const std::filesystem::path& file);
  Result<std::vector<ObjectRef>> stage_text(std::string_view text, std::string_view origin);
  /// The template of that name, loaded once and kept outside every scene.
  Result<Prefab> load_template(std::string_view name);
  /// The shared materials of the content folder, kept as long as this loader.
  MaterialLibrary& materials() { return materials_; }

  const std::filesystem::path& content_root() const { return content_root_; }
  std::filesystem::path scene_path(std::string_view name) const;
  std::filesystem::path template_path(std::string_view name) const;

 private:
  Result<std::vector<ObjectRef>> build(const nlohmann::json& doc, const std::string& origin,
                                       SceneId staging);

  World& world_;
  std::filesystem::path content_root_;
  std::map<std::string, Prefab, std::less<>> templates_;
  MaterialLibrary materials_;
  std::vector<std::string> loading_templates_;  // to catch templates that contain themselves
};

}  // namespace sk
