#pragma once
// How a material's texture looks: the texture names that materials give are described by
// files `<content>/textures/<name>.json` ({"color": [r, g, b], "color2": [r, g, b],
// "pattern": "plain" | "wood" | "marble" | "metal" | "glass" | "tiles" | "noise" | "stripes" |
// "screen", "shine": 0..1}), and each is painted in code into a small texture.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/services/result.h"

namespace sk::desktop {

struct LookDef {
  glm::vec3 color{0.7f};
  glm::vec3 color2{0.5f};
  std::string pattern = "plain";
  float shine = 0.1f;
};

/// Reads one look's file; a missing or malformed file is an error naming it and the field.
Result<LookDef> read_look(const std::filesystem::path& file);

/// The painted texture of each look, made on first use while the context is current.
class LookLibrary {
 public:
  struct Look {
    unsigned texture = 0;
    float shine = 0.1f;
    // A plain look's grain is a few percent at most: drawn in its mean colour, it shows the
    // same without a texture read at every pixel.
    bool plain = false;
    glm::vec3 mean_color{0.6f};
  };
  explicit LookLibrary(std::filesystem::path content_root) : root_(std::move(content_root)) {}
  ~LookLibrary();
  LookLibrary(const LookLibrary&) = delete;
  LookLibrary& operator=(const LookLibrary&) = delete;

  /// The look of `texture`; one that cannot be read is logged once and drawn plain grey.
  const Look& get(std::string_view texture);

 private:
  std::filesystem::path root_;
  std::map<std::string, Look, std::less<>> looks_;
};

}  // namespace sk::desktop
