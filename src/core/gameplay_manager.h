#pragma once
// The hub of a gameplay scene: the guide, the shared interaction state the carrying and touch
// components change through its operations, and the shelf registry. The HUD, the price panel,
// the box lids, the scene exits and the player rig are components of their own beside it.
#include <functional>
#include <string>
#include <vector>

#include "core/guide.h"
#include "core/mode.h"
#include "core/stored_keys.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class GameplayManager : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryGameplayManager" : "ElectronicsGameplayManager";
  static constexpr Mode kMode = M;
  /// The manager of the running gameplay scene.
  static inline Ref<GameplayManager> instance;

  // The checkout's line on the heads-up display; the cash, energy and level are the HUD
  // component's (core/hud.h), the objective line the guide's.
  ObjectRef checkout_message;

  // Action buttons, shown and hidden by carrying, the counter station and the spawner.
  ObjectRef pick_up_button;
  ObjectRef throw_button;
  ObjectRef place_button;
  ObjectRef put_back_button;
  ObjectRef leave_counter_button;

  std::vector<ObjectRef> shelves;  // the shelves, at least four, in shelf order

  // Save-game objects, off while the guide runs.
  ObjectRef save_manager_object;
  ObjectRef saveable_object;

  // Guide: its step, pointers and objective line; its display's root and the starter box.
  Guide guide;
  ObjectRef guide_root;
  Prefab starter_box;  // the starter box of either mode

  std::vector<Prefab> price_records;  // the products' price record assets, by product index

  /// Who answers a tap on the counter: the player rig, above, sets it while enabled.
  std::function<void()> counter_station;

  /// End of the guide: saving on, all shelves usable, the shop open.
  void end_guide();
  /// The counter asks for the counter station; the player rig takes the player there.
  void take_counter();

  /// True while the mode's guide runs.
  bool guide_running() const;
  const StoredKeys& keys() const { return keys_for(M); }

  /// A gameplay component on the manager's own object (the HUD, the price panel, the box
  /// lids, the scene exits, the player rig); null when the scene has none.
  template <class C>
  static C* beside() {
    GameplayManager* m = instance.get();
    return m != nullptr ? m->game_object().template get_component<C>() : nullptr;
  }

  void awake() override;
  void on_enable() override;
  void visit(FieldVisitor& v) override;

 private:
  void tag_all_shelves();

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
  /// The objective line of a running shop: serving while the shelves hold something, else
  /// ordering.
  void show_running_shop_objective();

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

/// The gameplay component `C` on `manager`'s own object (the HUD, the price panel, the box
/// lids, the scene exits, the player rig); the scene must have one.
template <class C, Mode M>
C& component_beside(GameplayManager<M>& manager) {
  return *manager.game_object().template get_component<C>();
}

}  // namespace sk
