#include "checkout/cash_counter.h"

#include <algorithm>

#include "checkout/counter_customer.h"
#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/price_record.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner.h"
#include "interaction/item_motion_counter_item.h"
#include "platform/actors/outline.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"

namespace sk {
namespace {
// The guide's counter step: tapping the counter takes the station only then.
constexpr int kGuideStepTakeCounter = 4;
constexpr int kObjectiveTakePayment = 7;

void set_active(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->set_active(active);
}

void set_label(const Ref<WorldLabel>& label, std::string text) {
  if (WorldLabel* l = label.get()) l->text = std::move(text);
}
}  // namespace

template <Mode M>
void CashCounterT<M>::awake() {
  Inst = Ref<CashCounterT>(this);
  // A customer's items and the last ones still on their way to the bag, without growing
  // the list mid-scan.
  items_in_flight_.reserve(2 * kItemSpots);
}

template <Mode M>
void CashCounterT<M>::start() {
  check_scene_data();
}

template <Mode M>
void CashCounterT<M>::check_scene_data() const {
  const std::string& name = game_object().name();
  if (product_Positions.size() < kItemSpots)
    Log::error(fmt::format("{} on '{}': product_Positions needs {} spots, has {}", kTypeName, name,
                           kItemSpots, product_Positions.size()));
  if (Positions_p.size() < kTraySpots)
    Log::error(fmt::format("{} on '{}': Positions_p needs {} tray spots, has {}", kTypeName, name,
                           kTraySpots, Positions_p.size()));
  if (!moveobj) Log::error(fmt::format("{} on '{}': moveobj is not set", kTypeName, name));
  if (!Inst_pos) Log::error(fmt::format("{} on '{}': Inst_pos is not set", kTypeName, name));
}

template <Mode M>
CounterCustomer* CashCounterT<M>::customer() const {
  const GameObject* body = currentcustomer.get();
  return body != nullptr ? counter_customer_on(*body) : nullptr;
}

template <Mode M>
void CashCounterT<M>::IntractWith_() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  if (!manager->Watchobjects) return;
  if (manager->guide_running() && manager->guiditeration != kGuideStepTakeCounter) return;
  manager->CheckInCounter();
  if (Outline* outline = game_object().template get_component<Outline>())
    outline->set_width(Outline::kNoOutline);
  AudioManager::play(&AudioManager::picked_);
}

template <Mode M>
void CashCounterT<M>::scan(CounterItemT<M>& item) {
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  const bool guide = store.get_int(k.guideplayer) != 1;
  // After the guide, items are scanned only from the counter station.
  if (!guide && store.get_int(k.checkInCounter) != 1) return;

  // The item keeps its tag on its way to the bag: a second tap must not bill it twice.
  std::erase_if(items_in_flight_, [](const ObjectRef& scanned) { return !scanned; });
  const ObjectRef tapped = item.object();
  if (std::find(items_in_flight_.begin(), items_in_flight_.end(), tapped) != items_in_flight_.end())
    return;

  const PriceRecordT<M>* record = price_record<M>(item.itemprices);
  if (record == nullptr) {
    Log::error(fmt::format("{} on '{}': itemprices holds no {} record", CounterItemT<M>::kTypeName,
                           item.game_object().name(), PriceRecordT<M>::kTypeName));
    return;
  }
  items_in_flight_.push_back(tapped);
  totalbill_ += record->SetOwn_Price;
  set_label(TotalCash_txt, format_price_label(totalbill_));
  checked_picked();
  item.movement(true, moveobj);
  AudioManager::play(&AudioManager::picked_);
  // The guide counts the items sold while it runs.
  if (guide)
    if (auto* manager = GameplayManager<M>::instance.get()) manager->totalProducts_buy += 1;
}

template <Mode M>
void CashCounterT<M>::checked_picked() {
  placeproducts_billcounter += 1;
  CounterCustomer* paying = customer();
  if (paying == nullptr || placeproducts_billcounter != paying->items_to_pay_for()) return;
  paying->play_state(CounterCustomer::kGivenCashState);
  paying->OnBuyway();
  Log::info("Current customer");
  if (auto* manager = GameplayManager<M>::instance.get())
    manager->UpdateObjective(kObjectiveTakePayment);
}

template <Mode M>
float CashCounterT<M>::offer_ceiling() const {
  if constexpr (M == Mode::electronics) return totalbill_ + kElectronicsOfferMargin;
  // A bill above the usual ceiling is still paid in full.
  return std::max(kGroceryOfferCeiling, totalbill_);
}

template <Mode M>
void CashCounterT<M>::cashpay() {
  set_active(CashPaymentPanel, true);
  set_active(CashPaymentPaneltxt, true);
  if (CounterCustomer* paying = customer()) paying->play_state(CounterCustomer::kWaitState);
  const float offered = world().random().range(totalbill_, offer_ceiling());
  set_label(Receivepayment_txt, format_price_label(offered));
  // From the unrounded offer, so the texts need not differ by exactly the bill shown.
  change = offered - totalbill_;
  set_label(Changecash_txt, format_change(change));
  d1 = rounded_amount(change, kChangeDecimals);
}

template <Mode M>
void CashCounterT<M>::carpay() {
  set_active(CardPaymentPanel, true);
  set_active(CardPaymentPaneltxt, true);
  if (CounterCustomer* paying = customer()) paying->play_state(CounterCustomer::kWaitState);
}

template <Mode M>
void CashCounterT<M>::notes(float notevalues) {
  givencash += notevalues;
  show_given_change();
}

template <Mode M>
void CashCounterT<M>::coins(float coinsvaluess) {
  givencash += coinsvaluess;
  show_given_change();
}

template <Mode M>
void CashCounterT<M>::show_given_change() {
  d2 = rounded_amount(givencash, kChangeDecimals);
  if (WorldLabel* label = Givencash_txt.get()) {
    label->text = format_change(givencash);
    label->color = money_equal(d2, d1, kChangeDecimals) ? kMatchColour : kMismatchColour;
  }
}

template <Mode M>
void CashCounterT<M>::addcash_table(int cash) {
  lay_on_tray(cashobj, cash, "cashobj", /*note=*/true);
}

template <Mode M>
void CashCounterT<M>::addcoin_table(int coin) {
  lay_on_tray(Coinsobj, coin, "Coinsobj", /*note=*/false);
}

template <Mode M>
void CashCounterT<M>::lay_on_tray(const std::vector<Prefab>& money, int index, const char* field,
                                  bool note) {
  if (index < 0 || static_cast<std::size_t>(index) >= money.size() ||
      !money[static_cast<std::size_t>(index)]) {
    Log::error(fmt::format("{} on '{}': no template {} in {}", kTypeName, game_object().name(),
                           index, field));
    return;
  }
  const GameObject* spawn = Inst_pos.get();
  if (spawn == nullptr) {
    Log::error(fmt::format("{} on '{}': Inst_pos is not set", kTypeName, game_object().name()));
    return;
  }
  cashgiven.push_back(world().instantiate(money[static_cast<std::size_t>(index)], spawn->position(),
                                          spawn->rotation()));
  // Each new note or coin takes the other spot of its pair; the copy reads it from now on.
  if (note) {
    cashnumber = cashnumber == kFirstNoteSpot ? kFirstNoteSpot + 1 : kFirstNoteSpot;
    AudioManager::play(&AudioManager::Cashgiven);
  } else {
    coinnumber = coinnumber == kFirstCoinSpot ? kFirstCoinSpot + 1 : kFirstCoinSpot;
    AudioManager::play(&AudioManager::CoinsGiven);
  }
}

template <Mode M>
GameObject* CashCounterT<M>::tray_spot_for(bool note) const {
  const int spot = note ? cashnumber : coinnumber;
  if (spot < 0 || static_cast<std::size_t>(spot) >= Positions_p.size()) return nullptr;
  return Positions_p[static_cast<std::size_t>(spot)].get();
}

template <Mode M>
void CashCounterT<M>::clear_tray() {
  for (const ObjectRef& money : cashgiven)
    if (money) world().destroy(money);
  cashgiven.clear();
}

template <Mode M>
void CashCounterT<M>::okcheck() {
  if (money_equal(d2, d1, kChangeDecimals)) paymentsuccess();
}

template <Mode M>
void CashCounterT<M>::Reset() {
  givencash = 0.0f;
  d2 = 0.0;
  if (WorldLabel* label = Givencash_txt.get()) {
    label->text = format_change(0.0f);
    label->color = kMismatchColour;
  }
  clear_tray();
  AudioManager::play(&AudioManager::Clear_);
}

template <Mode M>
void CashCounterT<M>::paymentsuccess() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene to take the payment", kTypeName));
    return;
  }
  clear_tray();
  // The player earns the bill, not the cash handed over.
  manager->updatecash(totalbill_);
  set_active(CashPaymentPanel, false);
  set_active(CashPaymentPaneltxt, false);
  set_active(paymentsuccess_msg, true);
  givencash = 0.0f;
  d2 = 0.0;
  change = 0.0f;
  totalbill_ = 0.0f;
  set_label(Givencash_txt, format_change(givencash));
  set_label(Changecash_txt, format_change(change));
  set_label(TotalCash_txt, format_price_label(totalbill_));
  placeproducts_billcounter = 0;
  send_customer_on();
  AudioManager::play(&AudioManager::PayMentComplete);
  set_active(manager->Checkoutmsg, true);
}

template <Mode M>
void CashCounterT<M>::paymentsuccess_card() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene to take the payment", kTypeName));
    return;
  }
  manager->updatecash(totalbill_);
  set_active(CardPaymentPanel, false);
  set_active(CardPaymentPaneltxt, false);
  set_active(paymentsuccess_msg, true);
  totalbill_ = 0.0f;
  set_label(TotalCash_txt, format_price_label(totalbill_));
  placeproducts_billcounter = 0;
  send_customer_on();
  AudioManager::play(&AudioManager::CarPaymentComplete);
  set_active(manager->Checkoutmsg, true);
}

template <Mode M>
void CashCounterT<M>::send_customer_on() {
  if (CounterCustomer* paid = customer()) {
    paid->resume_route();
    paid->play_state(CounterCustomer::kWalkState);
  }
  auto* spawner = CustomerSpawnerT<M>::Instanced.get();
  if (spawner == nullptr) {
    Log::error(fmt::format("{}: no customer spawner in the scene", kTypeName));
    return;
  }
  drop_paid_customer(spawner->totalcustomers);
  spawner->OnCustomers();
}

template <Mode M>
void CashCounterT<M>::drop_paid_customer(std::vector<ObjectRef>& customers) const {
  // The list holds customer roots; the counter knows the body. Whoever paid leaves the list,
  // not whoever came first.
  for (GameObject* o = currentcustomer.get(); o != nullptr; o = o->parent().get()) {
    auto listed = std::find(customers.begin(), customers.end(), o->ref());
    if (listed != customers.end()) {
      customers.erase(listed);
      return;
    }
  }
}

template <Mode M>
void CashCounterT<M>::visit(FieldVisitor& v) {
  v("CashPaymentPanel", CashPaymentPanel);
  v("CashPaymentPaneltxt", CashPaymentPaneltxt);
  v("CardPaymentPanel", CardPaymentPanel);
  v("CardPaymentPaneltxt", CardPaymentPaneltxt);
  v("paymentsuccess_msg", paymentsuccess_msg);
  v("Receivepayment_txt", Receivepayment_txt);
  v("Changecash_txt", Changecash_txt);
  v("Givencash_txt", Givencash_txt);
  v("TotalCash_txt", TotalCash_txt);
  v("totalbill_", totalbill_);
  v("change", change);
  v("givencash", givencash);
  v("products", products);
  v("product_Positions", product_Positions);
  v("Positions_p", Positions_p);
  v("moveobj", moveobj);
  v("Inst_pos", Inst_pos);
  v("cashobj", cashobj);
  v("Coinsobj", Coinsobj);
  v("cashgiven", cashgiven);
  v("placeproducts_billcounter", placeproducts_billcounter);
  v("currentcustomer", currentcustomer);
  v("randompayment_method", randompayment_method);
  v("cashnumber", cashnumber);
  v("coinnumber", coinnumber);
  v.method("IntractWith_", [this] { IntractWith_(); });
  v.method("checked_picked", [this] { checked_picked(); });
  v.method("cashpay", [this] { cashpay(); });
  v.method("carpay", [this] { carpay(); });
  v.method_with<float>("notes", [this](float value) { notes(value); });
  v.method_with<float>("coins", [this](float value) { coins(value); });
  v.method_with<int>("addcash_table", [this](int index) { addcash_table(index); });
  v.method_with<int>("addcoin_table", [this](int index) { addcoin_table(index); });
  v.method("okcheck", [this] { okcheck(); });
  v.method("Reset", [this] { Reset(); });
  v.method("paymentsuccess", [this] { paymentsuccess(); });
  v.method("paymentsuccess_card", [this] { paymentsuccess_card(); });
}

template class CashCounterT<Mode::grocery>;
template class CashCounterT<Mode::electronics>;

}  // namespace sk
