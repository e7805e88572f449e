#pragma once
// The hub of a gameplay scene: money, energy, level bar, objective, the shared interaction
// state the carrying and touch components fill in, the shelf registry and the player rig.
#include <string>
#include <vector>

#include "core/guide.h"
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
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryGameplayManager" : "ElectronicsGameplayManager";
  static constexpr Mode kMode = M;
  /// The manager of the running gameplay scene.
  static inline Ref<GameplayManager> instance;

  // Heads-up display.
  Ref<Text> cash_text;
  Ref<Text> energy_text;
  Ref<Text> level_text;
  Ref<Image> level_bar;
  ObjectRef checkout_message;
  ObjectRef bonus_given;
  ObjectRef rating_panel;  // may be absent

  // Action buttons, shown and hidden by carrying, the counter station and the box lids.
  ObjectRef pick_up_button;
  ObjectRef throw_button;
  ObjectRef place_button;
  ObjectRef put_back_button;
  ObjectRef leave_counter_button;
  ObjectRef open_box_button;   // electronics only
  ObjectRef close_box_button;  // electronics only

  // Player rig: the walking player and the counter view.
  ObjectRef walking_player;
  ObjectRef walking_controls;
  ObjectRef counter_player;
  ObjectRef counter_standing_point;
  ObjectRef walking_camera;
  ObjectRef counter_camera;

  // Components of the scene the manager works with.
  Ref<CarryingT<M>> carrying;                  // the player's hands
  Ref<TouchInputT<M>> touch_input;             // casts the player's taps into the shop
  std::vector<Ref<ShelfManagerT<M>>> shelves;  // at least four, in shelf order

  // Save-game objects, off while the guide runs.
  ObjectRef save_manager_object;
  ObjectRef saveable_object;

  // Guide: its step, pointers and objective line; its display's root and the starter box.
  Guide guide;
  ObjectRef guide_root;
  Prefab starter_box;  // the starter box of either mode

  // Price panel, opened from a shelf's price label.
  ObjectRef price_panel;
  std::vector<Prefab> price_records;  // the products' price record assets, by product index
  Ref<Text> cost_text;
  Ref<Text> market_price_text;
  Ref<Text> new_price_text;
  Ref<Text> profit_text;
  Ref<Slider> price_slider;
  Ref<Image> product_icon;
  int price_panel_product = 0;   // product index the panel shows
  float profit_per_item = 0.0f;  // last profit per item shown

  // Loading screen of the scene exits.
  ObjectRef loading_screen;
  Ref<Slider> loading_slider;

  // Shared interaction state, plain fields read and written within the frame loop.
  bool is_carrying_box = false;
  bool is_looking_at_shelf = false;
  bool is_looking_at_bin = false;
  bool shop_open = false;
  ObjectRef carried_box;
  ObjectRef box_under_view;
  ObjectRef shelf_in_view;
  int shelf_in_view_number = 0;
  ObjectRef price_label_tapped;
  int items_on_shelves = 0;
  int items_bought = 0;
  SaveTarget save_target;

  /// Adds a completed payment's bill to the cash and moves the level bar one tenth.
  void add_payment(float bill);
  /// End of the guide: saving on, all shelves usable, the shop open.
  void end_guide();
  /// Puts the player at the checkout counter: the counter view replaces the walking player,
  /// whose taps now go through `counter_camera`. After the guide the leave button shows and
  /// the counter key remembers the station; during it the guide moves to its serving step.
  void take_counter();
  /// Takes the player back to walking the shop floor, taps through `walking_camera` again.
  /// After the guide the counter key forgets the station; during it the customers waiting
  /// are sent off the spawner's list.
  void leave_counter();

  /// A tap on a box: picks up the box under the view ray (`box_under_view`), which need
  /// not be the tapped one. During the guide it always sets the guide to its first step.
  void pick_up_box();
  /// The put-back button: the current shelf gives its last item back to the carried box.
  void give_item_back_to_box();
  /// The place key: the current shelf takes the carried box's top item.
  void place_item_on_shelf();

  /// Fills the price panel from the product of the shelf whose label is `price_label_tapped`;
  /// a shelf that never held a product leaves the panel as it was.
  void show_price_of_tapped_shelf();
  /// Fills the price panel for product `product` and refreshes every shelf label.
  void show_price_of_product(int product);
  /// The player moved the price slider: its value becomes the product's selling price.
  void take_slider_price();

  /// Electronics: shows the lid button that fits the carried box (close if open, else open).
  void offer_lid_button() requires(M == Mode::electronics);
  /// Electronics: opens the carried box; during the guide no close button is offered.
  void open_box() requires(M == Mode::electronics);
  /// Electronics: closes the carried box.
  void close_box() requires(M == Mode::electronics);

  /// Writes the save-game snapshot of the save target scene.
  void save_shop();
  /// The pause button: saves once the guide is over.
  void pause();
  /// The restart button: saves once the guide is over, asks for an interstitial, then reloads
  /// this mode's gameplay scene behind the loading screen.
  void restart();
  /// The home button: the same, back to the main menu.
  void go_home();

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
extern template class GameplayManager<Mode::grocery>;
extern template class GameplayManager<Mode::electronics>;

}  // namespace sk
