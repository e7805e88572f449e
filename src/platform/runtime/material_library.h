#pragma once
// The materials of the content folder, each loaded once and shared by name.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/material.h"
#include "platform/services/result.h"

namespace sk {

/// Material files are `<content>/materials/<name>.json`: {"main_texture": "<texture name>"}.
class MaterialLibrary {
 public:
  explicit MaterialLibrary(std::filesystem::path content_root)
      : content_root_(std::move(content_root)) {}

  /// The material of that name, read from its file the first time. A missing or malformed
  /// file, or a name that is not a plain file name, is an error that says which and why.
  Result<MaterialRef> load(std::string_view name);
  /// The loaded material of that name, or null.
  Material* find(std::string_view name) const;

  std::filesystem::path path_of(std::string_view name) const;

 private:
  std::filesystem::path content_root_;
  std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
};

}  // namespace sk
