#pragma once
// Everything a front end needs to run the game: the world with the game's components, the
// store in the player's data folder, the content files, and the local outside services set up
// from "services.json" in the data folder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mode.h"
#include "game/content_dir.h"
#include "game/kept_aside_notice.h"
#include "monetisation/local_services.h"
#include "platform/runtime/world.h"
#include "platform/store/sqlite_store.h"

namespace sk {

struct SessionOptions {
  std::optional<std::string> data_dir;     // --data-dir; else the environment, else XDG
  std::optional<std::string> content_dir;  // else STOREKEEPER_CONTENT_DIR, else beside the program
  std::uint64_t seed = 1;
};

/// What the disk has not taken: the store's keys whose latest values wait in memory, and the
/// snapshots' names.
struct Unsaved {
  std::vector<std::string> values;
  std::vector<std::string> snapshots;
  bool empty() const { return values.empty() && snapshots.empty(); }
};

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();

  World& world() { return *world_; }
  Store& store() { return *store_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  /// The local ad network; its ads are on the screen as the ad screen's UI (ad_screen.h).
  LocalAdNetwork& ads() { return *services_.ad_network; }
  LocalPushMessaging& push() { return *services_.push_messaging; }
  /// For the player: the shop's saved files found damaged and set aside so far (the store at
  /// start, the saves when first read), with where they are kept; empty when none were.
  std::string kept_aside_notice() const;

  /// What waits to be saved just now.
  Unsaved unsaved() const;
  /// Tries now to save what waits (the disk may have room again though nothing was written
  /// since); what still waits.
  Unsaved save_waiting();
  /// Ends the game: the world goes, then the files, each trying once more what waited. Returns
  /// what still could not be saved (logged). The destructor closes too; only `data_dir` and
  /// `unsaved` may be used afterwards.
  Unsaved close();

  /// Opens the app's first scene, the splash, which starts the outside services and goes on to
  /// the main menu. False (with the reason logged) when it cannot load.
  bool open_first_scene();
  /// Opens the gameplay scene of `mode`, as the menu's mode choice does. False (with the reason
  /// logged) when it cannot load or a content file it needs cannot be read (`content_fault`).
  bool open_gameplay(Mode mode);

 private:
  std::filesystem::path data_dir_;
  KeptAside store_kept_aside_;
  LocalServices services_;
  std::unique_ptr<SqliteStore> store_;
  Unsaved unsaved_at_close_;
  std::unique_ptr<World> world_;
};

}  // namespace sk
