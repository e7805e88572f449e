#pragma once
// Helpers shared by the input tests: the shipped asset files and a recorder of action phases.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/temp_dir.h"
#include "platform/input/input_action.h"

namespace sk::test {

/// The game's content folder, found from this file since tests run from the build tree.
inline std::filesystem::path content_dir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
         "content";
}

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::string player_input_text(int mode) {
  return read_text(content_dir() / fmt::format("input/PlayerInput{}.inputactions", mode));
}

/// A file of `text` named `name` in a folder of its own, removed with it.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& text) : path_(dir_ / name) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  TempDir dir_;
  std::filesystem::path path_;
};

/// Appends "<action> <phase>" for every phase an action raises.
class PhaseRecorder {
 public:
  void watch(InputAction& action) {
    action.started().add([this](const auto& c) { add(c, "started"); });
    action.performed().add([this](const auto& c) { add(c, "performed"); });
    action.canceled().add([this](const auto& c) { add(c, "canceled"); });
  }

  /// The phases seen since the last call, emptied.
  std::vector<std::string> take() { return std::exchange(events_, {}); }

 private:
  void add(const InputAction::CallbackContext& context, const char* phase) {
    events_.push_back(fmt::format("{} {}", context.action().name(), phase));
  }
  std::vector<std::string> events_;
};

}  // namespace sk::test
