#pragma once
// The main menu: mode choice, the grocery intro cut-scene on the first grocery entry, the
// exit and settings panels, the web pages and the cash reward for a video.
#include <string>

#include "monetisation/reward_event.h"
#include "platform/runtime/routine.h"
#include "scenes/menu_panels.h"

namespace sk {

class MainMenu_Manager : public MenuPanels {
 public:
  static constexpr const char* kTypeName = "MainMenu_Manager";
  static constexpr int kLoadingSeconds = 5;
  /// The native banner goes and the interstitial is tried in the first step after this.
  static constexpr float kInterstitialAfterSeconds = 4.0f;
  static constexpr float kCutsceneSeconds = 30.0f;
  static constexpr float kVideoRewardCash = 5.0f;

  /// The mode last chosen, for the whole process: 0 the electronics shop, any other value the
  /// grocery (its button passes 1). Written only by `Selectmode`.
  static inline int currentmode = 0;

  ObjectRef ModeSelection_Panel;
  /// This menu's one advertising step has been taken.
  bool isAdsLoad = false;

  /// The play button: from the main panel to the mode choice.
  void PLayGame();
  /// A mode button: 0 the electronics shop (its intro scene until that has been completed),
  /// any other value the grocery.
  void Selectmode(int modeno);
  /// The grocery: straight in once its intro was seen, else the intro cut-scene first.
  void EnterSuperMarket();
  /// The game's own store page, the maker's page, the privacy policy (empty by default).
  void RateUs();
  void MoreGames();
  void PrivcyPolicy();
  /// Asks for a rewarded video that pays `kVideoRewardCash` to the grocery cash.
  void OnWatcheVideo();
  /// The video reward: takes itself off the reward event and adds the cash. It uses nothing of
  /// the menu, so it may be paid after the menu is gone.
  static void addReward();
  /// Names `addReward` on the reward event, the same for every menu.
  static RewardHandlerKey reward_key();

  void visit(FieldVisitor& v) override;

 private:
  /// Cut-scene, then the loading screen to the grocery; "StartScene" is set as the load starts.
  Routine startcutscene();
  void load_level(std::string scene);
};

}  // namespace sk
