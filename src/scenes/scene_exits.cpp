/*
 * Saves one mode's shop and leaves its gameplay scene. `start` or the first later save fills the
 * save target, and `save_shop` writes it. Restart and home share `leave_scene`, which saves, asks
 * for the ad and then starts loading. The guide's state is read from the store on each call, so
 * saving begins as soon as the guide ends, without a reload.
 */
#include "scenes/scene_exits.h"

#include "core/stored_keys.h"
#include "monetisation/ad_manager.h"
#include "platform/runtime/save_file.h"
#include "platform/runtime/world.h"
#include "platform/savegame/save_game_manager.h"
#include "platform/services/log.h"
#include "scenes/loading_screen.h"

namespace sk {

template <Mode M>
bool SceneExitsT<M>::guide_running() const {
  // Any stored value other than 1 counts as a running guide.
  return world().store().get_int(keys_for(M).guide_over) != 1;
}

template <Mode M>
void SceneExitsT<M>::awake() {
  AdManager::show_centre_banner();
  AdManager::hide_smart_banner();
}

template <Mode M>
void SceneExitsT<M>::start() {
  if (!guide_running()) take_save_target();
}

template <Mode M>
void SceneExitsT<M>::take_save_target() {
  save_target.scene = world().scenes().scene_at(0);
  // The file name is derived from the scene, so the two are set together.
  save_target.save_file = save_file_name_for(save_target.scene);
}

template <Mode M>
void SceneExitsT<M>::save_shop() {
  // The guide's end switches saving on; the gameplay scene is still the first one loaded.
  if (!save_target.scene && !guide_running()) take_save_target();
  GameObject* holder = save_manager.get();
  SaveGameManager* saver = holder != nullptr ? holder->get_component<SaveGameManager>() : nullptr;
  // A direct call while the guide runs, with no target taken yet, ends here: it logs and writes
  // nothing.
  if (saver == nullptr || !save_target.scene) {
    Log::error(fmt::format("{}: no save-game manager or save target; nothing saved", kTypeName));
    return;
  }
  // A failed save is only logged, so `leave_scene` still goes on to the next scene.
  if (auto saved = saver->save(save_target.scene, save_target.save_file); !saved)
    Log::error(fmt::format("{}: the shop was not saved: {}", kTypeName, saved.error()));
}

template <Mode M>
void SceneExitsT<M>::pause() {
  if (!guide_running()) save_shop();
}

template <Mode M>
void SceneExitsT<M>::restart() {
  leave_scene(std::string(profile_of(M).gameplay_scene));
}

template <Mode M>
void SceneExitsT<M>::go_home() {
  leave_scene(std::string(profile_of(M).return_scene));
}

template <Mode M>
void SceneExitsT<M>::leave_scene(std::string scene) {
  // The snapshot is written before the interstitial can cover the shop.
  if (!guide_running()) save_shop();
  AdManager::show_interstitial();
  start_loading_screen(*this, std::move(scene),
                       default_loading_screen(loading_screen, loading_slider));
}

template <Mode M>
void SceneExitsT<M>::visit(FieldVisitor& v) {
  v("save_manager", save_manager);
  v("loading_screen", loading_screen);
  v("loading_slider", loading_slider);
  v.method("save_shop", [this] { save_shop(); });
  v.method("pause", [this] { pause(); });
  v.method("restart", [this] { restart(); });
  v.method("go_home", [this] { go_home(); });
}

// The header declares both instantiations `extern`, so they have to be defined here, where the
// member bodies are visible.
template class SceneExitsT<Mode::grocery>;
template class SceneExitsT<Mode::electronics>;

}  // namespace sk
