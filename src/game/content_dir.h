#pragma once
// Where the game's shipped content (scenes, templates, models, input) is read from.
#include <filesystem>
#include <optional>
#include <string>

namespace sk {

/// The content folder to play from and what chose it.
struct ContentPlace {
  enum class ChosenBy { option, environment, program };
  std::filesystem::path folder;  // empty when the program's own place cannot be told
  ChosenBy chosen_by = ChosenBy::program;
};

/// The option when given, else $STOREKEEPER_CONTENT_DIR when set, else the content installed
/// beside the running program, <bindir>/../share/storekeeper/content (a build tree has one
/// too). Whether the folder is there is the caller's to check.
ContentPlace content_place(const std::optional<std::string>& option);

/// The folder of content_place().
std::filesystem::path resolve_content_dir(const std::optional<std::string>& option);

}  // namespace sk
