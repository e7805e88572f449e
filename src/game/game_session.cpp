/*
 * Builds a running game from its options and takes it down again in a fixed order. The constructor
 * opens the store, sets up the outside services, then makes the world and hands it the store, the
 * components and the saves. Until close() the unsaved lists are asked of the live store and
 * snapshots; close() keeps its final answer in unsaved_at_close_, and the absence of a world marks
 * the session as closed.
 */
#include "game/game_session.h"

#include "game/former_names.h"
#include "game/game_components.h"
#include "monetisation/ad_screen.h"
#include "monetisation/services_settings.h"
#include "platform/savegame/save_game.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "scenes/main_menu.h"
#include "scenes/scene_names.h"

namespace sk {

GameSession::GameSession(const SessionOptions& options)
    : data_dir_(resolve_data_dir(options.data_dir)) {
  StoreOpening opening = SqliteStore::open(data_dir_ / kStoreFileName);
  store_ = std::move(opening.store);
  store_kept_aside_ = {std::move(opening.damaged_copy),
                       opening.outcome == StoreOpenOutcome::replaced_damaged};
  // An empty option or an empty environment variable counts as not named, so only a non-empty
  // value makes this true.
  const bool data_dir_named = (options.data_dir && !options.data_dir->empty()) ||
                              (std::getenv("STOREKEEPER_DATA_DIR") != nullptr &&
                               *std::getenv("STOREKEEPER_DATA_DIR") != '\0');
  services_ = install_local_services(
      read_services_settings(data_dir_, services_cache_dir(data_dir_named, data_dir_)));
  world_ = std::make_unique<World>();
  world_->set_store(store_.get());
  world_->random().reseed(options.seed);
  register_game_components(world_->registry());
  // The full-screen ad and the banners the local network keeps up, drawn and closed as UI.
  install_ad_screen(*world_, *services_.ad_network);
  // Snapshots of the delivered boxes and customers live beside the store.
  SaveGame::install(*world_, data_dir_ / "saves").set_former_names(version_1_names());
  world_->scenes().set_content_root(resolve_content_dir(options.content_dir));
}

GameSession::~GameSession() {
  close();
}

Unsaved GameSession::unsaved() const {
  if (!world_) return unsaved_at_close_;
  Unsaved now{store_->unsaved_keys(), {}};
  // A world may have no SaveGame; then only the store's keys are reported.
  if (SaveGame* save_game = SaveGame::find(*world_))
    now.snapshots = save_game->snapshots().unsaved();
  return now;
}

Unsaved GameSession::save_waiting() {
  if (!world_) return unsaved_at_close_;
  store_->save_waiting();
  if (SaveGame* save_game = SaveGame::find(*world_)) save_game->snapshots().write_waiting();
  return unsaved();
}

Unsaved GameSession::close() {
  // A second call, such as the destructor's after an explicit close(), returns the first call's
  // result and touches nothing.
  if (!world_) return unsaved_at_close_;
  // SaveGame is found through the world, so the snapshots must be closed while the world still
  // stands.
  if (SaveGame* save_game = SaveGame::find(*world_))
    unsaved_at_close_.snapshots = save_game->snapshots().close();
  // The world's objects may write to the store as they go, so the world goes first.
  world_.reset();
  uninstall_outside_services();
  unsaved_at_close_.values = store_->close();
  return unsaved_at_close_;
}

std::string GameSession::kept_aside_notice() const {
  KeptAside saves_kept_aside;
  if (const SaveGame* saves = world_ ? SaveGame::find(*world_) : nullptr)
    saves_kept_aside = {saves->snapshots().damaged_copy(), saves->snapshots().replaced_damaged()};
  return sk::kept_aside_notice(store_kept_aside_, saves_kept_aside);
}

bool GameSession::open_first_scene() {
  return world_->scenes().load(kSplashScene).ok();
}

bool GameSession::open_gameplay(Mode mode) {
  // The mode is set before the load, so code that reads it while the scene loads finds the new
  // one.
  MainMenuManager::current_mode = currentmode_of(mode);
  return world_->scenes().load(profile_of(mode).gameplay_scene).ok() && !world_->content_fault();
}

}  // namespace sk
