#include "platform/runtime/material_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sk {
namespace {
/// Names come from content files: letters, digits, '_', '-' and '.' only, so a name can never
/// reach outside the materials folder.
bool plain_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}
}  // namespace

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
  if (!plain_name(name)) return Error{fmt::format("material '{}': not a plain file name", key)};
  const auto file = path_of(name);
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{fmt::format("material '{}': {} cannot be read", key, file.string())};
  std::ostringstream text;
  text << in.rdbuf();
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) return Error{file.string() + ": not valid JSON"};
  if (!doc.is_object()) return Error{file.string() + ": expected a JSON object at the top"};
  std::string texture;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "mainTexture")
      return Error{fmt::format("{}: unknown key '{}'", file.string(), it.key())};
    if (!it.value().is_string())
      return Error{file.string() + ": 'mainTexture' expected a texture name (text)"};
    texture = it.value().get<std::string>();
  }
  materials_.emplace(key, std::make_unique<Material>(key, std::move(texture)));
  return MaterialRef{key};
}

}  // namespace sk
