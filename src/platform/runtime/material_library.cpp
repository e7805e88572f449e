/*
 * Loads materials from JSON files and keeps them by name. `load` asks `find` first, so a name
 * already held is answered without touching the disk. A failed load returns an error and stores
 * nothing, so the next call reads the file again.
 */
#include "platform/runtime/material_library.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/runtime/content_name.h"
#include "platform/services/json_text.h"
#include "platform/services/text_file.h"

namespace sk {

std::filesystem::path MaterialLibrary::path_of(std::string_view name) const {
  return content_root_ / "materials" / (std::string(name) + ".json");
}

Material* MaterialLibrary::find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second.get();
}

Result<MaterialRef> MaterialLibrary::load(std::string_view name) {
  const std::string key(name);
  if (find(name) != nullptr) return MaterialRef{key};
  // Must come before `path_of`, which joins the name into the path unchecked; "../x" is refused
  // here.
  if (!is_plain_content_name(name))
    return Error{fmt::format("material '{}': not a plain file name", key)};
  const auto file = path_of(name);
  const auto text = read_text_file(file);
  if (!text) return Error{fmt::format("material '{}': {}: {}", key, file.string(), text.error())};
  const auto parsed = parse_json_text(text.value());
  if (!parsed) return Error{file.string() + ": " + parsed.error()};
  const nlohmann::json& doc = parsed.value();
  if (!doc.is_object()) return Error{file.string() + ": expected a JSON object at the top"};
  std::string texture;
  // An empty object passes and gives a material with an empty texture name. Any other key is an
  // error, so a misspelt one gets reported.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "main_texture")
      return Error{fmt::format("{}: unknown key '{}'", file.string(), it.key())};
    if (!it.value().is_string())
      return Error{file.string() + ": 'main_texture' expected a texture name (text)"};
    texture = it.value().get<std::string>();
  }
  materials_.emplace(key, std::make_unique<Material>(key, std::move(texture)));
  return MaterialRef{key};
}

}  // namespace sk
