#pragma once
// A carryable box holding a stack of items of one product at fixed slots.
#include <string>
#include <string_view>
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// A delivery box. Its contents (`vege_nam`, `totalvege_left` and, for electronics, `boxopen`)
/// come from its template or from the save-game snapshot; 0.07 s after the scene starts for
/// it, the box makes its items at its slots. Shelves take items from the top and put them back
/// on top.
///
/// Invariant once filled: `StoreItems` holds `totalvege_left + 1` items, item k at slot k.
template <Mode M>
class DeliveryBoxT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "VegeBasket_Handler" : "ElectricBox_ProductHandler";
  /// Lid animation states of the electronics box.
  static constexpr const char* kOpenState = "box OpenAnim";
  static constexpr const char* kCloseState = "box OpenAnim close";
  /// Delay between the scene start and the box filling itself.
  static constexpr float kFillDelay = 0.07f;

  std::vector<Prefab> Vege_prefebs;      // item template per product index
  std::vector<ObjectRef> positions_box;  // slot k holds item k
  std::string vege_nam;                  // the box's product
  int totalvege_left = -1;               // index of the top item; -1 when empty
  std::vector<Prefab> itemvalues;        // price record assets; not used by the game
  std::string savestring_name;           // a key read at fill time; its value is not used
  bool boxopen = false;                  // electronics: the lid is open

  // State, rebuilt at every fill.
  std::vector<ObjectRef> Vege_;       // one entry per slot
  std::vector<ObjectRef> StoreItems;  // the items, bottom to top

  /// Adds one to the top index. Nothing in the game calls it.
  void MinusObjects();
  /// The delayed fill: allocates the slots, shows an open lid, makes the items.
  void wait();
  /// Makes one item of the box's product at each slot from 0 to `totalvege_left`.
  void Inti();

  /// Plays a state of the lid animation on the box's animator, when it has one, and remembers
  /// it as the state last played.
  void play_animation(std::string_view state);
  const std::string& animation_state() const { return animation_state_; }

  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  std::string animation_state_;
};

using VegeBasket_Handler = DeliveryBoxT<Mode::grocery>;
using ElectricBox_ProductHandler = DeliveryBoxT<Mode::electronics>;

extern template class DeliveryBoxT<Mode::grocery>;
extern template class DeliveryBoxT<Mode::electronics>;

}  // namespace sk
