/*
 * Paints a small texture for each texture name asked for and keeps it for the library's lifetime.
 * LookLibrary::get answers from its map; on a miss it reads the look's file, mixes the two colours
 * texel by texel as the pattern says, uploads the result and stores it. A name that cannot be read
 * is painted and stored too. An OpenGL context must be current when get misses and when the
 * library is destroyed.
 */
#include "app/desktop/looks.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "app/desktop/gl.h"
#include "platform/services/json_text.h"
#include "platform/services/log.h"
#include "platform/services/text_file.h"

namespace sk::desktop {
namespace {

constexpr int kSize = 64;

// A repeatable value noise in 0..1, so every run paints the same texture.
float hash(int x, int y) {
  // Unsigned arithmetic wraps, so large products and negative coordinates are well defined. The
  // low 16 bits over 65535 give 0 to 1, both ends included.
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Blends the hashes of the four surrounding cell corners: x = 2.25 takes three quarters of column
// 2 and one quarter of column 3.
float smooth_noise(float x, float y) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  auto at = [](int a, int b) { return hash(a & 15, b & 15); };  // tiles every 16 cells
  const float top = glm::mix(at(ix, iy), at(ix + 1, iy), fx);
  const float bottom = glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), fx);
  return glm::mix(top, bottom, fy);
}

// How much of `color2` shows at texel (x, y), by pattern.
float pattern_mix(const std::string& pattern, int x, int y) {
  const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
  if (pattern == "wood") {
    // Nine full waves run up the texture, and the noise shifts them by up to one and a half; the
    // sine is then brought into 0..1.
    const float grain = std::sin((v * 18.0f + smooth_noise(u * 4.0f, v * 4.0f) * 3.0f) * 3.14159f);
    return 0.5f + 0.5f * grain;
  }
  if (pattern == "marble") {
    const float vein =
        std::abs(std::sin((u * 3.0f + v * 2.0f + smooth_noise(u * 8, v * 8) * 2.5f) * 3.14159f));
    // The power thins the veins: color2 shows in full where the sine crosses zero, but where
    // `vein` is 0.5 its share is down to about 0.016.
    return std::pow(1.0f - vein, 6.0f);
  }
  if (pattern == "metal") return 0.3f * hash(x, y / 8);  // brushed along x
  if (pattern == "tiles") return ((x / 16 + y / 16) % 2 == 0) ? 0.0f : 1.0f;
  if (pattern == "noise") return hash(x, y);
  if (pattern == "stripes") return (y / 8) % 2 == 0 ? 0.0f : 1.0f;
  // A diagonal streak, 0.6 at its middle and gone 11 texels to either side.
  if (pattern == "glass") return std::clamp(1.0f - std::abs(u - v) * 6.0f, 0.0f, 1.0f) * 0.6f;
  if (pattern == "screen")
    return (x < 4 || y < 4 || x >= kSize - 4 || y >= kSize - 4) ? 1.0f : 0.0f;
  return 0.08f * hash(x, y);  // plain: a little grain so flat faces do not look painted on
}

Result<glm::vec3> read_color(const nlohmann::json& j, const char* field, glm::vec3 fallback,
                             const std::filesystem::path& file) {
  const auto it = j.find(field);
  if (it == j.end()) return fallback;
  const auto number = [&](std::size_t i) { return json_float((*it)[i]); };
  // Array and length are tested first, since `number` indexes into the value. The range is left
  // open here; get clamps the mixed colour.
  if (!it->is_array() || it->size() != 3 || !number(0) || !number(1) || !number(2))
    return Error{
        fmt::format("{}: field \"{}\" must be three numbers [r, g, b]", file.string(), field)};
  return glm::vec3(*number(0), *number(1), *number(2));
}

}  // namespace

Result<LookDef> read_look(const std::filesystem::path& file) {
  const Result<std::string> text = read_text_file(file);
  if (!text) return Error{fmt::format("{}: {}", file.string(), text.error())};
  const Result<nlohmann::json> parsed = parse_json_text(text.value());
  if (!parsed) return Error{fmt::format("{}: {}", file.string(), parsed.error())};
  const nlohmann::json& j = parsed.value();
  if (!j.is_object()) return Error{fmt::format("{}: is not a JSON object", file.string())};
  LookDef look;
  auto color = read_color(j, "color", look.color, file);
  if (!color) return Error{color.error()};
  look.color = color.value();
  // Defaults to 70% of the colour just read, so "color" has to come first: [1, 0.5, 0] gives [0.7,
  // 0.35, 0].
  auto color2 = read_color(j, "color2", look.color * 0.7f, file);
  if (!color2) return Error{color2.error()};
  look.color2 = color2.value();
  if (const auto it = j.find("pattern"); it != j.end()) {
    static const std::array<const char*, 9> known = {"plain", "wood",  "marble",  "metal", "glass",
                                                     "tiles", "noise", "stripes", "screen"};
    // The type is checked before get, which throws on a value that is not a string.
    if (!it->is_string() ||
        std::find(known.begin(), known.end(), it->get<std::string>()) == known.end())
      return Error{
          fmt::format("{}: field \"pattern\" must be one of plain, wood, marble, metal, "
                      "glass, tiles, noise, stripes, screen",
                      file.string())};
    look.pattern = it->get<std::string>();
  }
  if (const auto it = j.find("shine"); it != j.end()) {
    const std::optional<float> shine = json_float(*it);
    if (!shine || *shine < 0.0f || *shine > 1.0f)
      return Error{fmt::format("{}: field \"shine\" must be a number from 0 to 1", file.string())};
    look.shine = *shine;
  }
  return look;
}

LookLibrary::~LookLibrary() {
  for (auto& [name, look] : looks_) glDeleteTextures(1, &look.texture);
}

const LookLibrary::Look& LookLibrary::get(std::string_view texture) {
  if (auto it = looks_.find(texture); it != looks_.end()) return it->second;
  LookDef def;
  def.color = glm::vec3(0.6f);
  // A name that is empty or holds a separator or a dot is not looked up on disk; it is painted
  // grey without a warning.
  const bool plain_name =
      !texture.empty() && texture.find_first_of("/\\.") == std::string_view::npos;
  if (plain_name) {
    auto read = read_look(root_ / "textures" / (std::string(texture) + ".json"));
    if (read)
      def = read.value();
    else
      Log::warning(fmt::format("texture '{}' drawn plain grey: {}", texture, read.error()));
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Clamped because the file's colours may lie outside 0..1, and converting an out-of-range
      // float to a byte is undefined.
      const glm::vec3 c =
          glm::clamp(glm::mix(def.color, def.color2, pattern_mix(def.pattern, x, y)),
                     glm::vec3(0.0f), glm::vec3(1.0f));
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = static_cast<std::uint8_t>(c.r * 255.0f);
      p[1] = static_cast<std::uint8_t>(c.g * 255.0f);
      p[2] = static_cast<std::uint8_t>(c.b * 255.0f);
      p[3] = 255;
    }
  Look look;
  look.shine = def.shine;
  look.plain = def.pattern == "plain";
  glm::vec3 sum(0.0f);
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    sum += glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]);
  // The sum is of bytes, at most 255 * 4096 = 1044480 per channel, which a float holds exactly;
  // the division returns it to 0..1.
  look.mean_color = sum / (255.0f * static_cast<float>(kSize * kSize));
  glGenTextures(1, &look.texture);
  glBindTexture(GL_TEXTURE_2D, look.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  // The minifying filter below reads mipmaps, and the texture would be incomplete without them.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Stored under its name even after a failed read, so the warning comes once. References given
  // out stay valid, as a map does not move its entries.
  return looks_.emplace(std::string(texture), look).first->second;
}

}  // namespace sk::desktop
