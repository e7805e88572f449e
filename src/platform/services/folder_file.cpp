/*
 * Turns a name into a path below a folder, first by checking its text alone and then by looking on
 * disk for links.
 */
#include "platform/services/folder_file.h"

#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/services/text_excerpt.h"

namespace sk {

Result<std::filesystem::path> file_inside(const std::filesystem::path& folder,
                                          std::string_view name) {
  const std::string quoted = "\"" + text_excerpt(name) + "\"";
  if (name.find('\0') != std::string_view::npos)
    return Error{quoted + " holds a NUL byte, which no file name may"};
  const std::filesystem::path given(name);
  if (given.has_root_path())
    return Error{quoted + " is an absolute path; a name inside the folder is expected"};
  const std::filesystem::path relative = given.lexically_normal();
  if (relative.empty() || relative == "." || !relative.has_filename())
    return Error{quoted + " names no file"};
  // Normal form gathers any surviving ".." at the front, so the first part tells: "a/../../x"
  // becomes "../x" and is refused, while "a/../x" becomes "x" and passes.
  if (*relative.begin() == "..") return Error{quoted + " leads out of the folder"};
  // A link inside the folder may point anywhere: refuse it rather than follow it.
  std::filesystem::path at = folder;
  for (const auto& part : relative) {
    at /= part;
    std::error_code error;
    const auto type = std::filesystem::symlink_status(at, error).type();
    // Nothing can exist below a missing part, so no link can follow; a file not made yet is thus
    // accepted.
    if (type == std::filesystem::file_type::not_found) break;
    if (type == std::filesystem::file_type::symlink)
      return Error{fmt::format("{} goes through the link {}", quoted, at.string())};
  }
  return folder / relative;
}

}  // namespace sk
