/*
 * Decides which names a save may use and builds the names of damaged copies. Both work from one
 * mark, so a name damaged_key makes with a non-negative n is refused by snapshot_key.
 */
#include "platform/savegame/snapshot_key.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace sk {
namespace {

constexpr std::string_view kDamagedMark = ".damaged-";

// Looks at the last mark only and wants nothing but digits after it: "shop.damaged-2" is a copy,
// "shop.damaged-" and "shop.damaged-2b" are not.
bool is_damaged_copy(std::string_view name) {
  const std::size_t mark = name.rfind(kDamagedMark);
  if (mark == std::string_view::npos) return false;
  const std::string_view number = name.substr(mark + kDamagedMark.size());
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

}  // namespace

Result<std::string> snapshot_key(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return Error{fmt::format("snapshot name '{}' is not a plain name", name)};
  if (is_damaged_copy(name))
    return Error{fmt::format("snapshot name '{}' is the name of a damaged copy kept aside", name)};
  return std::string(name);
}

std::string damaged_key(std::string_view key, int n) {
  return fmt::format("{}{}{}", key, kDamagedMark, n);
}

}  // namespace sk
