#include "stock/order_store.h"

#include <algorithm>

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "monetisation/ads_manager.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"
#include "stock/cart_line.h"
#include "stock/delivery_timer.h"
#include "stock/order_in_transit.h"

namespace sk {
namespace {
constexpr std::size_t kGuidePointerLaptop = 5;
constexpr int kObjectiveAfterPurchase = 0;
constexpr int kObjectiveGuideWait = 9;

void set_active(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->set_active(active);
}
template <class T>
void set_interactable(const Ref<T>& button, bool interactable) {
  if (T* b = button.get()) b->interactable = interactable;
}
}  // namespace

template <Mode M>
void OrderStoreT<M>::awake() {
  Instance = Ref<OrderStoreT>(this);
}

template <Mode M>
void OrderStoreT<M>::start() {
  // During the guide nothing is kept: leaving starts the guide and its order over.
  if (world().store().get_int(keys_for(M).guideplayer) == 1) restore_order_in_transit();
}

template <Mode M>
DeliveryTimerT<M>* OrderStoreT<M>::delivery_timer() const {
  GameObject* holder = NextDelivery_time.get();
  return holder != nullptr ? holder->get_component<DeliveryTimerT<M>>() : nullptr;
}

template <Mode M>
void OrderStoreT<M>::restore_order_in_transit() {
  using Timer = DeliveryTimerT<M>;
  Store& store = world().store();
  Timer* timer = delivery_timer();
  if (timer == nullptr) return;  // no delivery in this scene; the stored order waits
  std::vector<std::string> known;
  for (const auto& line : totalproducts_scripts)
    if (const CartLineT<M>* l = line.get(); l != nullptr && l->ProductPrefeb)
      known.push_back(l->ProductPrefeb.name);
  // No countdown is ever longer than the scene's first one or a full one.
  const float longest = std::max(Timer::kDeliverySeconds, timer->timeRemaining);
  const OrderInTransit order =
      read_order_in_transit(store, M, known, longest, Timer::kDeliverySeconds);

  for (const std::string& name : order.boxes)
    for (const auto& line : totalproducts_scripts)
      if (const CartLineT<M>* l = line.get(); l != nullptr && l->ProductPrefeb.name == name) {
        add_box(l->ProductPrefeb, l->costproduct);
        break;
      }
  if (order.dropped_something) {
    // Keep only what was good, so the next start does not meet the bad values again.
    if (totalPurchased_Produtcs.empty())
      forget_order_in_transit(store, M);
    else
      store_order_in_transit(store, M, totalPurchased_Produtcs, order.seconds_left);
  }
  if (totalPurchased_Produtcs.empty()) return;
  Log::info(fmt::format("{}: {} paid boxes are on their way, {} seconds left", kTypeName,
                        totalPurchased_Produtcs.size(), order.seconds_left));
  timer->timeRemaining = order.seconds_left;
  set_active(NextDelivery_time, true);
}

template <Mode M>
void OrderStoreT<M>::storeopen() {
  set_active(storepanel, true);
  HideErrormsg();
  const bool guide = world().store().get_int(keys_for(M).guideplayer) != 1;
  if (!guide) {
    for (std::size_t i = 0; i < 2 && i < LockButtons_products.size(); ++i)
      set_active(LockButtons_products[i], false);
  } else {
    // The guide's first order: only the cart lines and the buy button answer.
    set_active(totutrail1, true);
    set_interactable(pricebar, false);
    set_interactable(closebutton, false);
    if (auto* manager = GameplayManager<M>::instance.get())
      if (manager->Tutorialobj.size() > kGuidePointerLaptop)
        set_active(manager->Tutorialobj[kGuidePointerLaptop], false);
  }
  AdsManager::HideBannerCenter();
}

template <Mode M>
void OrderStoreT<M>::SelectStore_panels(int panelno) {
  for (const ObjectRef& panel : StorePanels) set_active(panel, false);
  AdsManager::HideBannerCenter();
  if (panelno < 0 || static_cast<std::size_t>(panelno) >= StorePanels.size()) {
    Log::error(fmt::format("{}: no store page {}", kTypeName, panelno));
    return;
  }
  set_active(StorePanels[static_cast<std::size_t>(panelno)], true);
}

template <Mode M>
void OrderStoreT<M>::_OnClose() {
  set_active(StorePanel, false);
  if constexpr (M == Mode::grocery)
    AdsManager::ShowBannerCenter();
  else
    AdsManager::HideBannerCenter();
}

template <Mode M>
void OrderStoreT<M>::_OnStore1Open() {
  set_active(_store1, true);
  AdsManager::HideBannerCenter();
}

template <Mode M>
void OrderStoreT<M>::_OnStore1Close() {
  set_active(_store1, false);
  AdsManager::ShowBannerCenter();
}

template <Mode M>
float OrderStoreT<M>::unpaid_total() const {
  // A purchase empties the lines, so what they still hold is exactly what is owed.
  float owed = 0.0f;
  for (const auto& line : totalproducts_scripts)
    if (const CartLineT<M>* l = line.get())
      owed += static_cast<float>(l->numberofProducts) * l->costproduct;
  return owed;
}

template <Mode M>
void OrderStoreT<M>::BuyProduct() {
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  const float owed = unpaid_total();
  const float cash = store.get_float(k.Totalcash);
  if (owed <= 0.0f || owed > cash) {
    set_active(Errormsg, owed > 0.0f);
    set_active(Errormsg1, owed <= 0.0f);
    AudioManager::play(&AudioManager::errormsg);
    return;
  }
  if (!NextDelivery_time) {
    // Without a timer the boxes would never come: take no money for them.
    Log::error(
        fmt::format("{}: NextDelivery_time is not set; the order is not charged", kTypeName));
    return;
  }
  Log::info("Complete Buy Product");
  HideErrormsg();
  if (store.get_int(k.guideplayer) == 1) {
    // Kept before the cash is taken: a kill in between must not lose paid boxes. A countdown
    // already running goes on, so its time left is the order's.
    const DeliveryTimerT<M>* timer = delivery_timer();
    store_order_in_transit(
        store, M, totalPurchased_Produtcs,
        timer != nullptr ? timer->timeRemaining : DeliveryTimerT<M>::kDeliverySeconds);
  }
  // A countdown already running goes on; the new boxes join its delivery.
  set_active(NextDelivery_time, true);
  set_active(StorePanel, false);
  if constexpr (M == Mode::grocery)
    AdsManager::ShowBannerCenter();
  else
    AdsManager::HideBannerCenter();

  const float left = cash - owed;
  store.set_float(k.Totalcash, left);
  auto* manager = GameplayManager<M>::instance.get();
  if (manager != nullptr)
    if (Text* shown = manager->Totalcash.get()) shown->text = format_cash(left);

  clear_lines();
  if (store.get_int(k.guideplayer) == 1) {
    if (manager != nullptr) manager->UpdateObjective(kObjectiveAfterPurchase);
  } else {
    set_active(totutrail2, false);
    set_active(waitpanel, true);
    if (manager != nullptr) manager->UpdateObjective(kObjectiveGuideWait);
    set_interactable(pricebar, true);
    set_interactable(closebutton, true);
  }
  AudioManager::play(&AudioManager::picked_);
}

template <Mode M>
void OrderStoreT<M>::checkpurchased() {
  // The same sum `BuyProduct` charges: boxes already paid are not owed again.
  if (unpaid_total() > world().store().get_float(keys_for(M).Totalcash)) set_active(Errormsg, true);
}

template <Mode M>
void OrderStoreT<M>::HideErrormsg() {
  set_active(Errormsg, false);
  set_active(Errormsg1, false);
}

template <Mode M>
void OrderStoreT<M>::clear() {
  totalchart_productsprice = 0.0f;
  show_total();
  totalPurchased_Produtcs.clear();
  clear_lines();
  forget_order_in_transit(world().store(), M);
}

template <Mode M>
void OrderStoreT<M>::clear_lines() {
  for (const auto& line : totalproducts_scripts)
    if (CartLineT<M>* l = line.get()) l->clearproduc();
}

template <Mode M>
void OrderStoreT<M>::add_box(const Prefab& box, float cost) {
  totalPurchased_Produtcs.push_back(box);
  totalchart_productsprice += cost;
  show_total();
}

template <Mode M>
void OrderStoreT<M>::remove_box(const Prefab& box, float cost) {
  auto it = std::find_if(totalPurchased_Produtcs.begin(), totalPurchased_Produtcs.end(),
                         [&](const Prefab& p) { return p.root == box.root; });
  if (it != totalPurchased_Produtcs.end()) totalPurchased_Produtcs.erase(it);
  totalchart_productsprice -= cost;
  show_total();
}

template <Mode M>
void OrderStoreT<M>::point_guide_at_buy() {
  set_active(totutrail1, false);
  set_active(totutrail2, true);
}

template <Mode M>
void OrderStoreT<M>::show_total() {
  if (Text* text = totalpurchase_txt.get()) text->text = format_plain(totalchart_productsprice);
}

template <Mode M>
void OrderStoreT<M>::visit(FieldVisitor& v) {
  v("totalpurchase_txt", totalpurchase_txt);
  v("StorePanels", StorePanels);
  v("LockButtons_products", LockButtons_products);
  if constexpr (M == Mode::grocery) v("_store1", _store1);
  v("totalPurchased_Produtcs", totalPurchased_Produtcs);
  v("totalchart_productsprice", totalchart_productsprice);
  v("NextDelivery_time", NextDelivery_time);
  v("StorePanel", StorePanel);
  v("storepanel", storepanel);
  v("InstPos", InstPos);
  v("Errormsg", Errormsg);
  v("Errormsg1", Errormsg1);
  v("products_sell_prefebs", products_sell_prefebs);
  v("totalproducts_scripts", totalproducts_scripts);
  v("totutrail1", totutrail1);
  v("totutrail2", totutrail2);
  v("waitpanel", waitpanel);
  v("pricebar", pricebar);
  v("closebutton", closebutton);
  v.method("storeopen", [this] { storeopen(); });
  v.method_with<int>("SelectStore_panels", [this](int n) { SelectStore_panels(n); });
  v.method("_OnClose", [this] { _OnClose(); });
  v.method("BuyProduct", [this] { BuyProduct(); });
  v.method("checkpurchased", [this] { checkpurchased(); });
  v.method("HideErrormsg", [this] { HideErrormsg(); });
  v.method("clear", [this] { clear(); });
  if constexpr (M == Mode::grocery) {
    v.method("_OnStore1Open", [this] { _OnStore1Open(); });
    v.method("_OnStore1Close", [this] { _OnStore1Close(); });
  }
}

template class OrderStoreT<Mode::grocery>;
template class OrderStoreT<Mode::electronics>;

}  // namespace sk
