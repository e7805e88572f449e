#pragma once
// The hub of a gameplay scene: money, energy, level bar, the guide, the shared interaction
// state the carrying and touch components fill in and the shelf registry. The price panel,
// the box lids, the scene exits and the player rig are components of their own beside it.
#include <functional>
#include <string>
#include <vector>

#include "core/guide.h"
#include "core/mode.h"
#include "core/stored_keys.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/ui/image.h"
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

  // Heads-up display.
  Ref<Text> cash_text;
  Ref<Text> energy_text;
  Ref<Text> level_text;
  Ref<Image> level_bar;
  ObjectRef checkout_message;
  ObjectRef bonus_given;
  ObjectRef rating_panel;  // may be absent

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

  /// Who answers a tap on the counter: the player rig, above, sets it while enabled.
  std::function<void()> counter_station;

  /// Adds a completed payment's bill to the cash and moves the level bar one tenth.
  void add_payment(float bill);
  /// End of the guide: saving on, all shelves usable, the shop open.
  void end_guide();
  /// The counter asks for the counter station; the player rig takes the player there.
  void take_counter();

  /// True while the mode's guide runs.
  bool guide_running() const;
  const StoredKeys& keys() const { return keys_for(M); }

  /// A gameplay component on the manager's own object (the price panel, the box lids, the
  /// scene exits, the player rig); null when the scene has none.
  template <class C>
  static C* beside() {
    GameplayManager* m = instance.get();
    return m != nullptr ? m->game_object().template get_component<C>() : nullptr;
  }

  void awake() override;
  void on_enable() override;
  void visit(FieldVisitor& v) override;

 private:
  void advance_level_progress();
  void offer_rating();
  void tag_all_shelves();
  void show_cash(float cash);
};
extern template class GameplayManager<Mode::grocery>;
extern template class GameplayManager<Mode::electronics>;

}  // namespace sk
