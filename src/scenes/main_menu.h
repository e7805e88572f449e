#pragma once
// The main menu: mode choice, the grocery intro cut-scene on the first grocery entry, the
// exit and settings panels, the web pages and the cash reward for a video.
#include <string>

#include "core/chosen_mode.h"
#include "monetisation/reward_event.h"
#include "platform/runtime/routine.h"
#include "scenes/menu_panels.h"

namespace sk {

class MainMenuManager : public MenuPanels {
 public:
  static constexpr const char* kTypeName = "MainMenuManager";
  static constexpr int kLoadingSeconds = 5;
  /// The native banner goes and the interstitial is tried in the first step after this.
  static constexpr float kInterstitialAfterSeconds = 4.0f;
  static constexpr float kCutsceneSeconds = 30.0f;
  static constexpr float kVideoRewardCash = 5.0f;

  /// The mode last chosen, for the whole process: 0 the electronics shop, any other value the
  /// grocery (its button passes 1). Written only by `select_mode`; kept in core's `ChosenMode`.
  static inline int& current_mode = ChosenMode::number;

  ObjectRef mode_panel;
  /// This menu's one advertising step has been taken.
  bool ads_loaded = false;

  /// The play button: from the main panel to the mode choice.
  void play();
  /// A mode button: 0 the electronics shop (its intro scene until that has been completed),
  /// any other value the grocery.
  void select_mode(int mode_number);
  /// The grocery: straight in once its intro was seen, else the intro cut-scene first.
  void enter_shop();
  /// The game's own store page, the maker's page, the privacy policy (empty by default).
  void rate_game();
  void more_games();
  void privacy_policy();
  /// Asks for a rewarded video that pays `kVideoRewardCash` to the grocery cash.
  void watch_menu_video();
  /// The video reward: takes itself off the reward event and adds the cash. It uses nothing of
  /// the menu, so it may be paid after the menu is gone.
  static void add_reward();
  /// Names `add_reward` on the reward event, the same for every menu.
  static RewardHandlerKey reward_key();

  void visit(FieldVisitor& v) override;

 private:
  /// Cut-scene, then the loading screen to the grocery; "StartScene" is set as the load starts.
  Routine start_cut_scene();
  void load_level(std::string scene);
};

}  // namespace sk
