#pragma once
// Everything a front end needs to run the game: the world with the game's components, the
// store in the player's data folder, and the content files.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/mode.h"
#include "platform/runtime/world.h"
#include "platform/store/store.h"

namespace sk {

struct SessionOptions {
  std::optional<std::string> data_dir;     // --data-dir; else the environment, else XDG
  std::optional<std::string> content_dir;  // else STOREKEEPER_CONTENT_DIR, else the build's own
  std::uint64_t seed = 1;
};

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();

  World& world() { return *world_; }
  Store& store() { return *store_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }

  /// Opens the gameplay scene of `mode`. False (with the reason logged) when it cannot load or
  /// a content file it needs cannot be read (the world's `content_fault`).
  bool open_gameplay(Mode mode);

 private:
  std::filesystem::path data_dir_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<World> world_;
};

/// The content folder: the option, else STOREKEEPER_CONTENT_DIR, else the source tree's.
std::filesystem::path resolve_content_dir(const std::optional<std::string>& option);

}  // namespace sk
