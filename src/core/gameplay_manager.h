#pragma once
// The hub of a gameplay scene: money, energy, level bar, objective, the shared interaction
// state the carrying and touch components fill in, the shelf registry and the player rig.
#include <string>
#include <vector>

#include "core/mode.h"
#include "core/stored_keys.h"
#include "platform/runtime/component.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"
#include "stock/shelf_manager.h"

namespace sk {

template <Mode M>
class CarryingT;
template <Mode M>
class TouchInputT;

/// The scene and save file the save-game package writes for this gameplay scene.
struct SaveTarget {
  SceneInfo scene;
  std::string save_file;
};

template <Mode M>
class GameplayManager : public Component {
 public:
  static constexpr const char* kTypeName = M == Mode::grocery ? "Gameplay_Handler" : "GpManager";
  static constexpr Mode kMode = M;
  /// The manager of the running gameplay scene.
  static inline Ref<GameplayManager> instance;

  // Heads-up display.
  Ref<Text> Totalcash;
  Ref<Text> Energytext;
  Ref<Text> levelno;
  Ref<Image> FillProgress_bar;
  Ref<Text> Objecttxt_;
  ObjectRef Checkoutmsg;
  ObjectRef bouns_given;
  ObjectRef ratePanel;  // may be absent

  // Action buttons, shown and hidden by carrying, the counter station and the box lids.
  ObjectRef PickUpButton;
  ObjectRef thorwbutton;
  ObjectRef placebutton;
  ObjectRef putbackbutton;
  ObjectRef LeaveCounter_button;
  ObjectRef OpenBox_;   // electronics only
  ObjectRef CloseBox_;  // electronics only

  // Player rig: the walking player and the counter view.
  ObjectRef fpsplayer;
  ObjectRef fpsControlls;
  ObjectRef CashCouner_Player;
  ObjectRef fpscashcounter_position;
  ObjectRef MainPlayer_Camera;
  ObjectRef cashcountercamera;

  // Components of the scene the manager works with.
  Ref<CarryingT<M>> pickedscript;                    // the player's hands
  Ref<TouchInputT<M>> input_touch;                   // casts the player's taps into the shop
  std::vector<Ref<ShelfManagerT<M>>> ShelfManagers;  // at least four, in shelf order

  // Save-game objects, off while the guide runs.
  ObjectRef saveSnapshotManager;
  ObjectRef saveSnapshotComponent;

  // Guide.
  std::vector<ObjectRef> Tutorialobj;  // at least six pointers
  std::vector<std::string> objectives;
  ObjectRef mainparent_tutorail;
  Prefab Applebasket;  // the starter box of either mode

  // Price panel, opened from a shelf's price label.
  ObjectRef SetItemPrice_Panel;
  std::vector<Prefab> Itemprice_;  // the products' price record assets, by product index
  Ref<Text> CostValue_txt;
  Ref<Text> MarketPrice_txt;
  Ref<Text> NewPrice_txt;
  Ref<Text> TotalProfit_txt;
  Ref<Slider> NewPrice_Slider;
  Ref<Image> IconItem;
  int itemnos_ = 0;        // product index the panel shows
  float profitcal = 0.0f;  // last profit per item shown

  // Loading screen of the scene exits.
  ObjectRef LoadingScreen;
  Ref<Slider> loadingslider;

  // Shared interaction state, plain fields read and written within the frame loop.
  bool pickupbox = false;
  bool Watchobjects = false;
  bool watchdisbin = false;
  bool Shopopen = false;
  ObjectRef CurrenPickBox;
  ObjectRef currentobject_picked;
  ObjectRef currentshelf;
  int CurrentShelf_Number = 0;
  ObjectRef CurrentPrice_box;
  int totalstore_products = 0;
  int totalProducts_buy = 0;
  int guiditeration = 0;
  SaveTarget save_target;

  /// Adds a completed payment's bill to the cash and moves the level bar one tenth.
  void updatecash(float values);
  /// Shows objective `objectivenumber` of `objectives`.
  void UpdateObjective(int objectivenumber);
  /// End of the guide: saving on, all shelves usable, the shop open.
  void Aftertoturail();
  /// Puts the player at the checkout counter: the counter view replaces the walking player,
  /// whose taps now go through `cashcountercamera`. After the guide the leave button shows and
  /// the counter key remembers the station; during it the guide moves to its serving step.
  void CheckInCounter();
  /// Takes the player back to walking the shop floor, taps through `MainPlayer_Camera` again.
  /// After the guide the counter key forgets the station; during it the customers waiting
  /// are sent off the spawner's list.
  void LeaveCounter();

  /// A tap on a box: picks up the box under the view ray (`currentobject_picked`), which need
  /// not be the tapped one. During the guide it always sets the guide to its first step.
  void pickedddd();
  /// The put-back button: the current shelf gives its last item back to the carried box.
  void pickbasket();
  /// The place key: the current shelf takes the carried box's top item.
  void CurrentShefl_();

  /// Fills the price panel from the product of the shelf whose label is `CurrentPrice_box`;
  /// a shelf that never held a product leaves the panel as it was.
  void SaveShelf_();
  /// Fills the price panel for product `itemno` and refreshes every shelf label.
  void UpdatePricess(int itemno);
  /// The player moved the price slider: its value becomes the product's selling price.
  void UpdatePrice_Slider();

  /// Electronics: shows the lid button that fits the carried box (close if open, else open).
  void PickUpBox_check() requires(M == Mode::electronics);
  /// Electronics: opens the carried box; during the guide no close button is offered.
  void OPenBox() requires(M == Mode::electronics);
  /// Electronics: closes the carried box.
  void CloseBox() requires(M == Mode::electronics);

  /// Writes the save-game snapshot of the save target scene.
  void autosave();
  /// The pause button: saves once the guide is over.
  void pausegame();
  /// The restart button: saves once the guide is over, asks for an interstitial, then reloads
  /// this mode's gameplay scene behind the loading screen.
  void Restart_();
  /// The home button: the same, back to the main menu.
  void Home_();

  /// True while the mode's guide runs.
  bool guide_running() const;
  const StoredKeys& keys() const { return keys_for(M); }

  void awake() override;
  void on_enable() override;
  void start() override;
  /// The carrying checks: the throw button's visibility and the place key.
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void show_throw_button();
  void switch_ray_camera(const ObjectRef& camera);
  void advance_level_progress();
  void offer_rating();
  void tag_all_shelves();
  void show_cash(float cash);
  void take_save_target();
  void refresh_shelf_labels();
  void leave_scene(std::string scene);

  // The panel's own refill of the slider is not a move of the player's.
  bool filling_price_panel_ = false;
};

using Gameplay_Handler = GameplayManager<Mode::grocery>;
using GpManager = GameplayManager<Mode::electronics>;

extern template class GameplayManager<Mode::grocery>;
extern template class GameplayManager<Mode::electronics>;

}  // namespace sk
