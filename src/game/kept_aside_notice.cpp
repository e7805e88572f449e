#include "game/kept_aside_notice.h"

#include <string_view>

#include <fmt/format.h>

namespace sk {
namespace {

struct Told {
  std::string_view damaged;      // said when the file was damaged whole
  std::string_view starts_over;  // what that means for the shop
  std::string_view part_of;      // said when only a part of it was lost
};

constexpr Told kStore{"The shop's saved game was damaged", "a new shop was started",
                      "the shop's saved game"};
constexpr Told kSaves{"The saved shelves and boxes were damaged", "they start afresh",
                      "the saved shelves and boxes"};

// A file replaced whole starts over; one kept in use lost only a part.
std::string line_of(const KeptAside& file, const Told& told) {
  if (file.copy.empty()) return {};
  if (file.replaced)
    return fmt::format("{}, so {}. The old file is kept as {}", told.damaged, told.starts_over,
                       file.copy.string());
  return fmt::format(
      "Part of {} could not be read and was left out. The files as they were are kept as {}",
      told.part_of, file.copy.string());
}

}  // namespace

std::string kept_aside_notice(const KeptAside& store, const KeptAside& saves) {
  std::string text = line_of(store, kStore);
  const std::string saves_line = line_of(saves, kSaves);
  if (!text.empty() && !saves_line.empty()) text += '\n';
  return text + saves_line;
}

}  // namespace sk
