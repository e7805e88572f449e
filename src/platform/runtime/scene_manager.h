#pragma once
// Scenes by name from content files, loaded one at a time in replace mode.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/scene_file.h"

namespace sk {

/// A loaded scene as game code sees it.
struct SceneInfo {
  SceneId id = 0;
  std::string name;
  explicit operator bool() const { return id != 0; }
};

/// Progress of an asynchronous load; `is_done` once the new scene runs.
struct AsyncLoad {
  bool is_done = false;
  float progress = 0.0f;
  bool failed = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  /// Where scene and template files are found.
  void set_content_root(std::filesystem::path root);
  SceneLoader& loader() { return *loader_; }

  /// Loads `name` at once, replacing every loaded scene (kept objects stay). On failure the
  /// current scenes stay, the message says why, and it is the world's content fault.
  Result<SceneInfo> load(std::string_view name);
  /// Loads `name` in replace mode over the next frames; poll `is_done`.
  std::shared_ptr<const AsyncLoad> load_async(std::string_view name);
  /// Called by the world at the end of each frame.
  void complete_pending_load();

  /// Loaded scenes in load order; `scene_at(0)` is the first of the set.
  const std::vector<SceneInfo>& loaded() const { return loaded_; }
  SceneInfo scene_at(std::size_t index) const;
  SceneInfo active() const;

 private:
  World& world_;
  std::unique_ptr<SceneLoader> loader_;
  std::vector<SceneInfo> loaded_;
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncLoad> progress;
    std::uint64_t requested_frame = 0;
  };
  std::vector<Pending> pending_;
};

}  // namespace sk
