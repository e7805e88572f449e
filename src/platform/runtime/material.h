#pragma once
// Materials: assets outside every scene that objects are drawn with. Every object that names a
// material shares the one loaded copy, so changing its texture changes all of them at once.
#include <string>

namespace sk {

/// A shared material. Loaded once per name and kept for as long as the world lives, across
/// scene loads; changes are held in memory only.
class Material {
 public:
  Material(std::string name, std::string main_texture)
      : name_(std::move(name)), main_texture_(std::move(main_texture)) {}

  const std::string& name() const { return name_; }
  /// The main texture's asset name.
  const std::string& main_texture() const { return main_texture_; }
  void set_main_texture(std::string texture);
  /// Rises with each change, so drawing code knows when to look again.
  int revision() const { return revision_; }

 private:
  std::string name_;
  std::string main_texture_;
  int revision_ = 0;
};

/// A field naming a shared material. Scene files set it by name; the loader checks that the
/// material exists. Tests false when unset or when the current world has no such material.
struct MaterialRef {
  std::string name;

  Material* get() const;
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const MaterialRef&) const = default;
};

}  // namespace sk
