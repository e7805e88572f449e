#pragma once
// Names that pick a file of the content folder (scenes, templates, materials).
#include <algorithm>
#include <string_view>

namespace sk {

/// Letters, digits, '_', '-' and '.', not starting with '.': such a name can never reach outside
/// its folder, whoever wrote it (a content file or a snapshot).
inline bool is_plain_content_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

}  // namespace sk
