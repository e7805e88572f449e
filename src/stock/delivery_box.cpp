/*
 * Fills a delivery box with one product's items after a short delay and plays its lid animation.
 * start schedules wait, which restores an open lid and then calls fill. fill turns the product
 * name into an index into item_templates, makes one copy per slot and at the end sets
 * top_item_index to match what it made. Until then the index tells how many items are wanted, not
 * how many exist.
 */
#include "stock/delivery_box.h"

#include "platform/actors/animator.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

template <Mode M>
void DeliveryBoxT<M>::start() {
  invoke("wait", kFillDelay);
}

template <Mode M>
void DeliveryBoxT<M>::remove_top_item() {
  ++top_item_index;
}

template <Mode M>
void DeliveryBoxT<M>::wait() {
  if (!box_key.empty()) (void)world().store().get_int(box_key);
  item_template.assign(item_slots.size(), ObjectRef{});
  if constexpr (M == Mode::electronics) {
    // A box saved open comes back open.
    if (is_open) play_animation(kOpenState);
  }
  fill();
}

template <Mode M>
void DeliveryBoxT<M>::fill() {
  if (top_item_index < 0) return;
  const std::string& box = game_object().name();
  const int wanted = top_item_index + 1;
  int made = 0;
  const int product = product_index(M, product_name);
  const auto slots = static_cast<int>(item_slots.size());
  // The negative index has to be ruled out first, since the next test casts it to an unsigned
  // size. Both failures make no items, so the top index ends at -1.
  if (product < 0) {
    Log::warning(
        fmt::format("box '{}': product '{}' is not one of this shop's", box, product_name));
  } else if (static_cast<std::size_t>(product) >= item_templates.size() ||
             !item_templates[static_cast<std::size_t>(product)]) {
    Log::error(
        fmt::format("box '{}': no item template for '{}' in item_templates", box, product_name));
  } else {
    if (wanted > slots)
      Log::warning(fmt::format("box '{}': {} items but only {} slots; keeping {}", box, wanted,
                               slots, slots));
    const Prefab& item = item_templates[static_cast<std::size_t>(product)];
    // 12 items wanted with 8 slots makes 8 and leaves the top index at 7.
    for (int k = 0; k < wanted && k < slots; ++k) {
      const GameObject* slot = item_slots[static_cast<std::size_t>(k)].get();
      if (slot == nullptr) {
        Log::error(fmt::format("box '{}': item_slots[{}] is missing", box, k));
        // Stops instead of skipping, so that item k still sits at slot k: with slot 3 missing,
        // slots 0 to 2 are filled and the top index becomes 2.
        break;
      }
      ObjectRef copy = world().instantiate(item, slot->position(), slot->rotation());
      copy->set_parent(object());
      items.push_back(copy);
      ++made;
    }
  }
  // The top index always names the top item that exists, so shelves never reach past it.
  top_item_index = made - 1;
}

template <Mode M>
void DeliveryBoxT<M>::open_lid() {
  play_animation(kOpenState);
  is_open = true;
}

template <Mode M>
void DeliveryBoxT<M>::play_animation(std::string_view state) {
  // Remembered even when the box has no animator to play it.
  animation_state_ = std::string(state);
  if (Animator* animator = game_object().template get_component<Animator>()) animator->play(state);
}

template <Mode M>
void DeliveryBoxT<M>::visit(FieldVisitor& v) {
  v("item_templates", item_templates);
  v("item_slots", item_slots);
  v("product_name", product_name);
  v("top_item_index", top_item_index);
  v("price_records", price_records);
  v("box_key", box_key);
  if constexpr (M == Mode::electronics) v("is_open", is_open);
  v.method("remove_top_item", [this] { remove_top_item(); });
  v.method("wait", [this] { wait(); });
}

template class DeliveryBoxT<Mode::grocery>;
template class DeliveryBoxT<Mode::electronics>;

}  // namespace sk
