#include "stock/shelf_manager.h"

#include <algorithm>
#include <cassert>

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/price_record.h"
#include "customers/customer_spawner.h"
#include "interaction/item_motion_glide.h"
#include "interaction/item_motion_mover.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/delivery_box.h"
#include "stock/order_store.h"

namespace sk {
namespace {
/// A box takes an item back only while it holds at most this top index (12 items at most).
constexpr int kBoxTopIndexLimit = 11;

template <Mode M>
bool guide_over(World& world) {
  return world.store().get_int(keys_for(M).guideplayer) == 1;
}

template <Mode M>
bool box_open(const DeliveryBoxT<M>& box) {
  if constexpr (M == Mode::electronics) return box.boxopen;
  return true;
}

/// The store's shelf item template of product `index`, or null (logged) when there is none.
template <Mode M>
const Prefab* shelf_item_template(int index) {
  const OrderStoreT<M>* store = OrderStoreT<M>::Instance.get();
  if (store == nullptr) {
    Log::error(fmt::format("no {} in the scene: shelves cannot restore their items",
                           OrderStoreT<M>::kTypeName));
    return nullptr;
  }
  const auto& templates = store->products_sell_prefebs;
  if (index < 0 || static_cast<std::size_t>(index) >= templates.size() ||
      !templates[static_cast<std::size_t>(index)]) {
    Log::error(fmt::format("{}: no products_sell_prefebs[{}]", OrderStoreT<M>::kTypeName, index));
    return nullptr;
  }
  return &templates[static_cast<std::size_t>(index)];
}

template <Mode M>
DeliveryBoxT<M>* carried_box(const GameplayManager<M>& manager) {
  GameObject* carried = manager.CurrenPickBox.get();
  return carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
}
}  // namespace

template <Mode M>
int ShelfManagerT<M>::capacity() const {
  return std::min(totalsave_cap, static_cast<int>(Vege_Positions.size()));
}

template <Mode M>
void ShelfManagerT<M>::awake() {
  const std::string& shelf = game_object().name();
  if (PlayerPref_Name.empty() || Product_Name.empty())
    Log::error(
        fmt::format("shelf '{}': PlayerPref_Name and Product_Name must name its keys; "
                    "nothing of it is stored",
                    shelf));
  if (static_cast<int>(Vege_Positions.size()) < totalsave_cap)
    Log::error(fmt::format("shelf '{}': {} slots for a capacity of {}; it holds {}", shelf,
                           Vege_Positions.size(), totalsave_cap, capacity()));
}

template <Mode M>
void ShelfManagerT<M>::start() {
  if (guide_over<M>(world())) {
    Store& store = world().store();
    const std::string& shelf = game_object().name();
    const int stored = PlayerPref_Name.empty() ? 0 : store.get_int(PlayerPref_Name);
    saveobjects = std::clamp(stored, 0, std::max(capacity(), 0));
    if (saveobjects != stored)
      Log::warning(fmt::format("shelf '{}': stored count {} in '{}' is out of range; using {}",
                               shelf, stored, PlayerPref_Name, saveobjects));
    if (saveobjects <= 0) {
      write_product("");
    } else {
      Shelfitem_name = store.get_string(Product_Name);
      updateprice();
    }
    const int product = product_index(M, store.get_string(Product_Name));
    if (product >= 0) {
      if (const Prefab* item = shelf_item_template<M>(product)) {
        auto* manager = GameplayManager<M>::instance.get();
        for (int k = 0; k < saveobjects; ++k) {
          const GameObject* slot = Vege_Positions[static_cast<std::size_t>(k)].get();
          if (slot == nullptr) break;
          ObjectRef copy = world().instantiate(*item, slot->position(), slot->rotation());
          copy->set_parent(object());
          copy->set_local_scale(slot->local_scale());
          Storeitem_shelf.push_back(copy);
          if (manager != nullptr) ++manager->totalstore_products;
        }
      }
    }
    // The count follows the items really on the shelf, so taking one never reaches past them.
    const auto restored = static_cast<int>(Storeitem_shelf.size());
    if (restored != saveobjects) {
      Log::warning(fmt::format("shelf '{}': {} stored items of '{}' could not be restored", shelf,
                               saveobjects - restored, store.get_string(Product_Name)));
      saveobjects = restored;
    }
  }
  checkstatics();
}

template <Mode M>
void ShelfManagerT<M>::PlaceFruit() {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || !manager->pickupbox) return;
  DeliveryBoxT<M>* box = carried_box(*manager);
  if (box == nullptr) return;
  vegs_current = Ref<DeliveryBoxT<M>>(box);
  const bool guide_is_over = guide_over<M>(world());

  if (box->totalvege_left >= 0 && saveobjects < capacity() && box_open(*box)) {
    if (saveobjects == 0) {
      Shelfitem_name = box->vege_nam;
      if (guide_is_over) write_product(Shelfitem_name);
    }
    if (manager->CurrentShelf_Number != shelfno || Shelfitem_name != box->vege_nam) return;

    const auto top = static_cast<std::size_t>(box->totalvege_left);
    GameObject* item = top < box->StoreItems.size() ? box->StoreItems[top].get() : nullptr;
    // A box fills itself just after it appears; until then it has no items to give.
    if (item == nullptr) return;
    item->set_parent(object());
    if (auto* mover = item->get_component<ItemMoverT<M>>())
      mover->movement(true, Vege_Positions[static_cast<std::size_t>(saveobjects)]);
    item->set_layer(kShelfItemLayer);
    Storeitem_shelf.push_back(box->StoreItems[top]);
    box->StoreItems.erase(box->StoreItems.begin() + static_cast<std::ptrdiff_t>(top));

    ++saveobjects;
    if (guide_is_over) write_count();
    --box->totalvege_left;
    // A store emptied by customers starts a new customer call with its next item.
    if constexpr (M == Mode::electronics)
      if (manager->totalstore_products == 0) values = 0;
    ++manager->totalstore_products;
    checkstatics();
    checkcustomeOn();
    return;
  }

  // The box is empty or the shelf full: the guide moves on to getting rid of the box.
  if constexpr (M == Mode::electronics)
    if (!box->boxopen) return;
  if (manager->guiditeration == 1 && !guide_is_over) {
    manager->UpdateObjective(2);
    manager->guiditeration = 2;
  } else {
    manager->UpdateObjective(2);
  }
}

template <Mode M>
void ShelfManagerT<M>::Backtobox() {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || !manager->pickupbox) return;
  DeliveryBoxT<M>* box = carried_box(*manager);
  if (box == nullptr) return;
  vegs_current = Ref<DeliveryBoxT<M>>(box);
  const bool guide_is_over = guide_over<M>(world());

  // An empty box becomes a box of whatever this shelf holds.
  if (box->totalvege_left == -1) box->vege_nam = Shelfitem_name;

  const bool box_has_room = box->totalvege_left <= kBoxTopIndexLimit &&
                            box->totalvege_left + 1 < static_cast<int>(box->positions_box.size());
  if (box_has_room && saveobjects >= 1 && Shelfitem_name == box->vege_nam && box_open(*box)) {
    assert(Storeitem_shelf.size() == static_cast<std::size_t>(saveobjects) &&
           "shelf items and count out of step: take items only from the top");
    --saveobjects;
    if (guide_is_over) write_count();
    ++box->totalvege_left;

    const auto last = static_cast<std::size_t>(saveobjects);
    const ObjectRef item_ref = Storeitem_shelf[last];
    if (GameObject* item = item_ref.get()) {
      item->set_parent(box->object());
      if (auto* mover = item->get_component<ItemMoverT<M>>())
        mover->movementback(true,
                            box->positions_box[static_cast<std::size_t>(box->totalvege_left)]);
      item->set_layer(kBoxItemLayer);
    }
    box->StoreItems.push_back(item_ref);
    Storeitem_shelf.erase(Storeitem_shelf.begin() + static_cast<std::ptrdiff_t>(last));
    --manager->totalstore_products;
    checkstatics();
    box->vege_nam = Shelfitem_name;
    return;
  }

  if (guide_is_over && box_open(*box)) {
    if (saveobjects == 0) write_product("");
    checkcustomeOn();
  }
}

template <Mode M>
void ShelfManagerT<M>::checkstatics() {
  GameObject* tag = PriceTag.get();
  if (saveobjects <= 0) {
    if (tag != nullptr) tag->set_active(false);
    return;
  }
  if (tag != nullptr) tag->set_active(true);
  updateprice();
}

template <Mode M>
void ShelfManagerT<M>::updateprice() {
  const int product = product_index(M, Shelfitem_name);
  if (product < 0) return;
  const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || static_cast<std::size_t>(product) >= manager->Itemprice_.size()) return;
  const PriceRecordT<M>* record =
      price_record<M>(manager->Itemprice_[static_cast<std::size_t>(product)]);
  WorldLabel* label = SellPrice_.get();
  if (record != nullptr && label != nullptr) label->text = format_price_label(record->SetOwn_Price);
}

template <Mode M>
void ShelfManagerT<M>::checkcustomeOn() {
  if (!guide_over<M>(world())) return;
  const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return;
  if (manager->totalstore_products > 0) {
    if (manager->Shopopen && values == 0) {
      start_routine(oncustomers(), "oncustomers");
      if constexpr (M == Mode::grocery)
        Log::info("Enter");
      else
        Log::info(fmt::format("values1{}", values));
      values = 1;
    }
  } else if (manager->totalstore_products == 0) {
    stop_routine("oncustomers");
    values = 0;
    if constexpr (M == Mode::electronics) Log::info(fmt::format("values2{}", values));
  }
}

template <Mode M>
Routine ShelfManagerT<M>::oncustomers() {
  co_await wait_seconds(kCustomerCallDelay);
  // The spawner checks for itself that there is stock and the shop is open.
  if (CustomerSpawnerT<M>* spawner = CustomerSpawnerT<M>::Instanced.get()) spawner->OnCustomers();
}

template <Mode M>
void ShelfManagerT<M>::wait_off() {
  ransform = false;
}

template <Mode M>
void ShelfManagerT<M>::update() {
  if (!ransform) return;
  const DeliveryBoxT<M>* box = vegs_current.get();
  if (box == nullptr || box->totalvege_left < 0) return;
  const auto top = static_cast<std::size_t>(box->totalvege_left);
  const auto slot = static_cast<std::size_t>(saveobjects);
  if (top >= box->StoreItems.size() || slot >= Vege_Positions.size()) return;
  GameObject* item = box->StoreItems[top].get();
  const GameObject* target = Vege_Positions[slot].get();
  if (item != nullptr && target != nullptr) glide_towards(*item, *target, world().delta_time());
}

template <Mode M>
void ShelfManagerT<M>::write_count() {
  if (!PlayerPref_Name.empty()) world().store().set_int(PlayerPref_Name, saveobjects);
}

template <Mode M>
void ShelfManagerT<M>::write_product(const std::string& product) {
  if (!Product_Name.empty()) world().store().set_string(Product_Name, product);
}

template <Mode M>
void ShelfManagerT<M>::visit(FieldVisitor& v) {
  v("Vege_Positions", Vege_Positions);
  v("PriceTag", PriceTag);
  v("SellPrice_", SellPrice_);
  v("totalsave_cap", totalsave_cap);
  v("shelfno", shelfno);
  v("PlayerPref_Name", PlayerPref_Name);
  v("Product_Name", Product_Name);
  v("ransform", ransform);
  v.method("PlaceFruit", [this] { PlaceFruit(); });
  v.method("Backtobox", [this] { Backtobox(); });
  v.method("checkstatics", [this] { checkstatics(); });
  v.method("updateprice", [this] { updateprice(); });
  v.method("checkcustomeOn", [this] { checkcustomeOn(); });
  v.method("wait_off", [this] { wait_off(); });
}

template class ShelfManagerT<Mode::grocery>;
template class ShelfManagerT<Mode::electronics>;

}  // namespace sk
