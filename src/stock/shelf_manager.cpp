/*
 * Moves items one at a time between delivery boxes and a shelf's slots, and rebuilds the shelf
 * from two stored keys when the scene starts. Both ways of placing end in take_top_item, which
 * updates the box and the shelf together; give_back_to_box does the reverse. Changes then reach
 * the price label and, once the guide is over, the store. Placements also lead to
 * call_customers_when_stocked, which starts or cancels a delayed signal according to the manager's
 * total. The next free slot is item_count, so the item list and the count must change together.
 */
#include "stock/shelf_manager.h"

#include <algorithm>
#include <cassert>

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/price_record.h"
#include "core/shop_signals.h"
#include "item_motion/glide.h"
#include "item_motion/mover.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/delivery_box.h"
#include "stock/order_store.h"

namespace sk {
namespace {
/// A box takes an item back only while it holds at most this top index (12 items at most).
constexpr int kBoxTopIndexLimit = 11;

// Read from the store at each call rather than kept, so a shelf notices the guide's end without a
// restart; only the value 1 counts as over.
template <Mode M>
bool guide_over(World& world) {
  return world.store().get_int(keys_for(M).guide_over) == 1;
}

template <Mode M>
bool box_open(const DeliveryBoxT<M>& box) {
  if constexpr (M == Mode::electronics) return box.is_open;
  return true;
}

/// The store's shelf item template of product `index`, or null (logged) when there is none.
template <Mode M>
const Prefab* shelf_item_template(int index) {
  const OrderStoreT<M>* store = OrderStoreT<M>::instance.get();
  if (store == nullptr) {
    Log::error(fmt::format("no {} in the scene: shelves cannot restore their items",
                           OrderStoreT<M>::kTypeName));
    return nullptr;
  }
  const auto& templates = store->shelf_item_templates;
  // The sign is tested before the cast, because a negative index would turn into a huge
  // std::size_t.
  if (index < 0 || static_cast<std::size_t>(index) >= templates.size() ||
      !templates[static_cast<std::size_t>(index)]) {
    Log::error(fmt::format("{}: no shelf_item_templates[{}]", OrderStoreT<M>::kTypeName, index));
    return nullptr;
  }
  return &templates[static_cast<std::size_t>(index)];
}

template <Mode M>
DeliveryBoxT<M>* carried_box(const GameplayManager<M>& manager) {
  GameObject* carried = manager.carried_box().get();
  return carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
}
}  // namespace

// The smaller of the configured capacity and the slots present: a capacity of 12 with 10 slots
// gives 10. An index from 0 up to just below this value is inside item_spots.
template <Mode M>
int ShelfManagerT<M>::capacity() const {
  return std::min(item_capacity, static_cast<int>(item_spots.size()));
}

template <Mode M>
void ShelfManagerT<M>::awake() {
  const std::string& shelf = game_object().name();
  if (count_key.empty() || product_key.empty())
    Log::error(
        fmt::format("shelf '{}': count_key and product_key must name its keys; "
                    "nothing of it is stored",
                    shelf));
  if (static_cast<int>(item_spots.size()) < item_capacity)
    Log::error(fmt::format("shelf '{}': {} slots for a capacity of {}; it holds {}", shelf,
                           item_spots.size(), item_capacity, capacity()));
}

template <Mode M>
void ShelfManagerT<M>::start() {
  if (guide_over<M>(world())) {
    Store& store = world().store();
    const std::string& shelf = game_object().name();
    const int stored = count_key.empty() ? 0 : store.get_int(count_key);
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow. On a shelf for 12, a stored 15 becomes 12 and a stored -2 becomes 0.
    item_count = std::clamp(stored, 0, std::max(capacity(), 0));
    if (item_count != stored)
      Log::warning(fmt::format("shelf '{}': stored count {} in '{}' is out of range; using {}",
                               shelf, stored, count_key, item_count));
    if (item_count <= 0) {
      write_product("");
    } else {
      product_on_shelf = store.get_string(product_key);
      update_price_label();
    }
    const int product = product_index(M, store.get_string(product_key));
    if (product >= 0) {
      if (const Prefab* item = shelf_item_template<M>(product)) {
        auto* manager = GameplayManager<M>::instance.get();
        for (int k = 0; k < item_count; ++k) {
          const GameObject* slot = item_spots[static_cast<std::size_t>(k)].get();
          // Stopping at the first missing slot, instead of skipping it, keeps item k at slot k.
          if (slot == nullptr) break;
          ObjectRef copy = world().instantiate(*item, slot->position(), slot->rotation());
          copy->set_parent(object());
          copy->set_local_scale(slot->local_scale());
          items_on_shelf.push_back(copy);
          if (manager != nullptr) manager->count_item_placed();
        }
      }
    }
    // The count follows the items really on the shelf, so taking one never reaches past them.
    const auto restored = static_cast<int>(items_on_shelf.size());
    // With 8 stored and slot 5 missing, slots 0 to 4 are filled, so the count drops to 5 and the
    // log reports 3. A missing template restores none.
    if (restored != item_count) {
      Log::warning(fmt::format("shelf '{}': {} stored items of '{}' could not be restored", shelf,
                               item_count - restored, store.get_string(product_key)));
      item_count = restored;
    }
  }
  refresh_label();
}

template <Mode M>
void ShelfManagerT<M>::place_item() {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || !manager->is_carrying_box()) return;
  DeliveryBoxT<M>* box = carried_box(*manager);
  if (box == nullptr) return;
  last_box = Ref<DeliveryBoxT<M>>(box);
  const bool guide_is_over = guide_over<M>(world());

  if (takes_from(*box)) {
    // An empty shelf accepts any product, so the box's name is taken over before the comparison
    // below, which it then passes.
    if (item_count == 0) {
      product_on_shelf = box->product_name;
      if (guide_is_over) write_product(product_on_shelf);
    }
    if (manager->shelf_in_view_number() != shelf_number || product_on_shelf != box->product_name)
      return;
    if (!take_top_item(*manager, *box)) return;
    // The last item out of the box, or the shelf full: the line asks for what comes next, not
    // for what is done.
    if (box->top_item_index < 0 || item_count >= capacity()) move_on_from_filling(*manager, *box);
    return;
  }

  // The box is empty or the shelf full: the guide moves on to getting rid of the box.
  if constexpr (M == Mode::electronics)
    if (!box->is_open) return;
  // The short circuit matters: once the guide is over, advance_from is not called and the
  // objective is shown directly; during the guide it is shown only when advance_from returns
  // false.
  if (guide_is_over || !manager->guide.advance_from(GuideStep::fill_first_shelf))
    manager->guide.show_objective(Objective::throw_empty_box);
}

// Unlike place_item, this needs no carried box and no shelf in view, and it leaves the guide and
// the objectives alone.
template <Mode M>
bool ShelfManagerT<M>::place_item_from(DeliveryBoxT<M>& box) {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || !guide_over<M>(world()) || !takes_from(box)) return false;
  if (item_count == 0) {
    product_on_shelf = box.product_name;
    write_product(product_on_shelf);
  }
  if (product_on_shelf != box.product_name) return false;
  last_box = Ref<DeliveryBoxT<M>>(&box);
  return take_top_item(*manager, box);
}

template <Mode M>
bool ShelfManagerT<M>::takes_from(const DeliveryBoxT<M>& box) const {
  return box.top_item_index >= 0 && item_count < capacity() && box_open(box);
}

// Requires takes_from to have passed, since the free slot is not checked again here. Returns
// false, with both item lists unchanged, when the box has no item at its top index.
template <Mode M>
bool ShelfManagerT<M>::take_top_item(GameplayManager<M>& manager, DeliveryBoxT<M>& box) {
  const bool guide_is_over = guide_over<M>(world());
  const auto top = static_cast<std::size_t>(box.top_item_index);
  GameObject* item = top < box.items.size() ? box.items[top].get() : nullptr;
  // A box fills itself just after it appears; until then it has no items to give.
  if (item == nullptr) return false;
  item->set_parent(object());
  // item_count is still the old count here, which is the index of the first free slot: with 3
  // items on the shelf the new one goes to slot 3.
  if (auto* mover = item->get_component<ItemMoverT<M>>())
    mover->glide_to(true, item_spots[static_cast<std::size_t>(item_count)]);
  item->set_layer(kShelfItemLayer);
  items_on_shelf.push_back(box.items[top]);
  box.items.erase(box.items.begin() + static_cast<std::ptrdiff_t>(top));

  ++item_count;
  if (guide_is_over) write_count();
  --box.top_item_index;
  // A store emptied by customers starts a new customer call with its next item.
  if constexpr (M == Mode::electronics)
    if (manager.items_on_shelves() == 0) is_calling_customers = false;
  // The order counts: the zero test above reads the manager's total before this item is reported,
  // and call_customers_when_stocked below reads it after.
  manager.count_item_placed();
  refresh_label();
  call_customers_when_stocked();
  return true;
}

template <Mode M>
void ShelfManagerT<M>::move_on_from_filling(GameplayManager<M>& manager,
                                            const DeliveryBoxT<M>& box) {
  if (!guide_over<M>(world())) {
    // The guide's step shows its own line (the empty box to throw).
    manager.guide.advance_from(GuideStep::fill_first_shelf);
    return;
  }
  // With items left, another shelf takes them.
  if (box.top_item_index < 0) manager.guide.show_objective(Objective::throw_empty_box);
}

// The reverse of take_top_item: the shelf's last item goes to the box's next slot, so items leave
// in the opposite order to their placing.
template <Mode M>
void ShelfManagerT<M>::give_back_to_box() {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || !manager->is_carrying_box()) return;
  DeliveryBoxT<M>* box = carried_box(*manager);
  if (box == nullptr) return;
  last_box = Ref<DeliveryBoxT<M>>(box);
  const bool guide_is_over = guide_over<M>(world());

  // An empty box becomes a box of whatever this shelf holds.
  if (box->top_item_index == -1) box->product_name = product_on_shelf;

  // The second test looks at the slot the item would take: with 12 slots and a top index of 10,
  // slot 11 is free; at 11, slot 12 does not exist and the item stays.
  const bool box_has_room = box->top_item_index <= kBoxTopIndexLimit &&
                            box->top_item_index + 1 < static_cast<int>(box->item_slots.size());
  if (box_has_room && item_count >= 1 && product_on_shelf == box->product_name && box_open(*box)) {
    assert(items_on_shelf.size() == static_cast<std::size_t>(item_count) &&
           "shelf items and count out of step: take items only from the top");
    // Lowering the count first turns it into the index of the last item: 5 items give 4, and
    // items_on_shelf[4] is the one to move.
    --item_count;
    if (guide_is_over) write_count();
    ++box->top_item_index;

    const auto last = static_cast<std::size_t>(item_count);
    const ObjectRef item_ref = items_on_shelf[last];
    if (GameObject* item = item_ref.get()) {
      item->set_parent(box->object());
      if (auto* mover = item->get_component<ItemMoverT<M>>())
        mover->glide_back(true, box->item_slots[static_cast<std::size_t>(box->top_item_index)]);
      item->set_layer(kBoxItemLayer);
    }
    // Done even when the reference no longer leads to an object, so both lists keep in step with
    // their counts.
    box->items.push_back(item_ref);
    items_on_shelf.erase(items_on_shelf.begin() + static_cast<std::ptrdiff_t>(last));
    manager->count_item_taken();
    refresh_label();
    box->product_name = product_on_shelf;
    return;
  }

  if (guide_is_over && box_open(*box)) {
    if (item_count == 0) write_product("");
    call_customers_when_stocked();
  }
}

template <Mode M>
void ShelfManagerT<M>::refresh_label() {
  GameObject* tag = price_label.get();
  if (item_count <= 0) {
    if (tag != nullptr) tag->set_active(false);
    return;
  }
  if (tag != nullptr) tag->set_active(true);
  update_price_label();
}

// The product's index also selects its price record, so both must follow one order. Each early
// return leaves the label's old text standing.
template <Mode M>
void ShelfManagerT<M>::update_price_label() {
  const int product = product_index(M, product_on_shelf);
  if (product < 0) return;
  const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || static_cast<std::size_t>(product) >= manager->price_records.size())
    return;
  const PriceRecordT<M>* record =
      price_record<M>(manager->price_records[static_cast<std::size_t>(product)]);
  WorldLabel* label = price_text.get();
  if (record != nullptr && label != nullptr)
    label->text = format_price_label(record->selling_price);
}

template <Mode M>
void ShelfManagerT<M>::call_customers_when_stocked() {
  if (!guide_over<M>(world())) return;
  const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return;
  if (manager->items_on_shelves() > 0) {
    // The flag stays set after the signal has gone out, so further items neither restart the wait
    // nor start another call; it is cleared when the total is found at zero.
    if (manager->shop_open() && !is_calling_customers) {
      start_routine(customers_called(), "customers_called");
      if constexpr (M == Mode::grocery)
        Log::info("Enter");
      else
        Log::info(fmt::format("values1{}", is_calling_customers ? 1 : 0));
      is_calling_customers = true;
    }
  } else if (manager->items_on_shelves() == 0) {
    // The name must match the one given to start_routine above, or the waiting call would not be
    // found.
    stop_routine("customers_called");
    is_calling_customers = false;
    if constexpr (M == Mode::electronics)
      Log::info(fmt::format("values2{}", is_calling_customers ? 1 : 0));
  }
}

template <Mode M>
Routine ShelfManagerT<M>::customers_called() {
  co_await wait_seconds(kCustomerCallDelay);
  // The spawner checks for itself that there is stock and the shop is open.
  shop_signals<M>(world()).customers_wanted.raise();
}

template <Mode M>
void ShelfManagerT<M>::unlock_after_glide() {
  is_gliding_item_in = false;
}

// While the flag is set, each frame glides the box's top item towards the first free slot. No list
// or count changes here; a placement still has to do that.
template <Mode M>
void ShelfManagerT<M>::update() {
  if (!is_gliding_item_in) return;
  const DeliveryBoxT<M>* box = last_box.get();
  if (box == nullptr || box->top_item_index < 0) return;
  const auto top = static_cast<std::size_t>(box->top_item_index);
  const auto slot = static_cast<std::size_t>(item_count);
  if (top >= box->items.size() || slot >= item_spots.size()) return;
  GameObject* item = box->items[top].get();
  const GameObject* target = item_spots[slot].get();
  if (item != nullptr && target != nullptr) glide_towards(*item, *target, world().delta_time());
}

// Does not ask whether the guide is over; each caller does so first, and the same goes for
// write_product.
template <Mode M>
void ShelfManagerT<M>::write_count() {
  if (!count_key.empty()) world().store().set_int(count_key, item_count);
}

template <Mode M>
void ShelfManagerT<M>::write_product(const std::string& product) {
  if (!product_key.empty()) world().store().set_string(product_key, product);
}

// The quoted names are separate from the C++ members, so renaming a member does not change them.
template <Mode M>
void ShelfManagerT<M>::visit(FieldVisitor& v) {
  v("item_spots", item_spots);
  v("price_label", price_label);
  v("price_text", price_text);
  v("item_capacity", item_capacity);
  v("shelf_number", shelf_number);
  v("count_key", count_key);
  v("product_key", product_key);
  v("is_gliding_item_in", is_gliding_item_in);
  v.method("place_item", [this] { place_item(); });
  v.method("give_back_to_box", [this] { give_back_to_box(); });
  v.method("refresh_label", [this] { refresh_label(); });
  v.method("update_price_label", [this] { update_price_label(); });
  v.method("call_customers_when_stocked", [this] { call_customers_when_stocked(); });
  v.method("unlock_after_glide", [this] { unlock_after_glide(); });
}

// The template bodies are in this .cpp and the header declares these instances extern, so a
// further mode needs a line in both.
template class ShelfManagerT<Mode::grocery>;
template class ShelfManagerT<Mode::electronics>;

}  // namespace sk
