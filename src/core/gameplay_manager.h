#pragma once
// The hub of a gameplay scene: the objective, the shared interaction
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
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryGameplayManager" : "ElectronicsGameplayManager";
  static constexpr Mode kMode = M;
  /// The manager of the running gameplay scene.
  static inline Ref<GameplayManager> instance;

  // Heads-up display lines of the guide and the checkout; the cash, energy and level are the
  // HUD component's (core/hud.h).
  Ref<Text> objective_text;
  ObjectRef checkout_message;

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

  // Guide.
  std::vector<ObjectRef> guide_objects;  // at least six pointers
  std::vector<std::string> objectives;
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

  int guide_step = 0;
  SaveTarget save_target;

  /// Shows objective `objectivenumber` of `objectives`.
  void show_objective(int objectivenumber);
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
  void tag_all_shelves();
  void take_save_target();
  void refresh_shelf_labels();
  void leave_scene(std::string scene);

  // The panel's own refill of the slider is not a move of the player's.
  bool filling_price_panel_ = false;

  // ---- Shared interaction state ------------------------------------------------------------
  // What the player holds and looks at, the stock on the shelves, the items bought and the
  // sign: read by all, changed only through the operations below, within the frame loop.
 public:
  bool is_carrying_box() const { return is_carrying_box_; }
  /// The box last held (kept after it is thrown).
  ObjectRef carried_box() const { return carried_box_; }
  /// The box last under the view ray while the hands were empty.
  ObjectRef box_under_view() const { return box_under_view_; }
  /// The shelf last selected while carrying, and its number.
  ObjectRef shelf_in_view() const { return shelf_in_view_; }
  int shelf_in_view_number() const { return shelf_in_view_number_; }
  /// The view rests on something a tap can use: a box, the sign, a price label, the counter,
  /// the laptop, or a shelf while carrying.
  bool is_looking_at_shelf() const { return is_looking_at_shelf_; }
  bool is_looking_at_bin() const { return is_looking_at_bin_; }
  /// The price label last looked at.
  ObjectRef price_label_tapped() const { return price_label_tapped_; }
  int items_on_shelves() const { return items_on_shelves_; }
  /// Items scanned at the counter.
  int items_bought() const { return items_bought_; }
  bool shop_open() const { return shop_open_; }

  /// The player's hands took `box`.
  void hold_box(ObjectRef box);
  /// The hands are empty again (the box was thrown).
  void drop_box();
  /// The view came to rest on something a tap can use (see `is_looking_at_shelf`).
  void look_at_usable();
  /// ... that is `box`, with the hands empty.
  void look_at_box(ObjectRef box);
  /// ... that is the price label `label`.
  void look_at_price_label(ObjectRef label);
  /// ... that is shelf `shelf`, number `number`, while carrying.
  void look_at_shelf(ObjectRef shelf, int number);
  /// The view left what a tap could use.
  void look_away();
  /// The view came to rest on the waste bin while carrying, or left it.
  void look_at_bin();
  void look_away_from_bin();
  /// A shelf took an item, or gave one back or to a customer.
  void count_item_placed();
  void count_item_taken();
  /// The counter scanned an item.
  void count_item_bought();
  /// The sign shows the shop open or closed.
  void set_shop_open(bool open);

 private:
  bool is_carrying_box_ = false;
  bool is_looking_at_shelf_ = false;
  bool is_looking_at_bin_ = false;
  bool shop_open_ = false;
  ObjectRef carried_box_;
  ObjectRef box_under_view_;
  ObjectRef shelf_in_view_;
  int shelf_in_view_number_ = 0;
  ObjectRef price_label_tapped_;
  int items_on_shelves_ = 0;
  int items_bought_ = 0;
};
extern template class GameplayManager<Mode::grocery>;
extern template class GameplayManager<Mode::electronics>;

}  // namespace sk
