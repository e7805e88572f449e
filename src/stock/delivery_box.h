#pragma once
// A carryable box holding a stack of items of one product at fixed slots.
#include <string>
#include <string_view>
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// A delivery box. Its contents (`product_name`, `top_item_index` and, for electronics, `is_open`)
/// come from its template or from the save-game snapshot; 0.07 s after the scene starts for
/// it, the box makes its items at its slots. Shelves take items from the top and put them back
/// on top.
///
/// Invariant once filled: `items` holds `top_item_index + 1` items, item k at slot k.
template <Mode M>
class DeliveryBoxT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryDeliveryBox" : "ElectronicsDeliveryBox";
  /// Lid animation states of the electronics box.
  static constexpr const char* kOpenState = "box OpenAnim";
  static constexpr const char* kCloseState = "box OpenAnim close";
  /// Delay between the scene start and the box filling itself.
  static constexpr float kFillDelay = 0.07f;

  std::vector<Prefab> item_templates;  // item template per product index
  std::vector<ObjectRef> item_slots;   // slot k holds item k
  std::string product_name;            // the box's product
  int top_item_index = -1;             // index of the top item; -1 when empty
  std::vector<Prefab> price_records;   // price record assets; not used by the game
  std::string box_key;                 // a key read at fill time; its value is not used
  bool is_open = false;                // electronics: the lid is open

  // State, rebuilt at every fill.
  std::vector<ObjectRef> item_template;  // one entry per slot
  std::vector<ObjectRef> items;          // the items, bottom to top

  /// Adds one to the top index. Nothing in the game calls it.
  void remove_top_item();
  /// The delayed fill: allocates the slots, shows an open lid, makes the items.
  void wait();
  /// Makes one item of the box's product at each slot from 0 to `top_item_index`.
  void fill();

  /// Electronics: opens the lid, as the lid button does for the box in hand.
  void open_lid();
  /// Plays a state of the lid animation on the box's animator, when it has one, and remembers
  /// it as the state last played.
  void play_animation(std::string_view state);
  const std::string& animation_state() const { return animation_state_; }

  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  std::string animation_state_;
};
extern template class DeliveryBoxT<Mode::grocery>;
extern template class DeliveryBoxT<Mode::electronics>;

}  // namespace sk
