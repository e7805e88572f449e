/*
 * Runs a customer's checkout: scanned items add to the bill, the last one prompts payment, a cash
 * or card panel opens, and a completed payment credits the wallet, resets the till and sends the
 * customer on. Scans enter through scan or scan_for_cashier and meet in bill_item; payments end in
 * complete_cash_payment or complete_card_payment, which share show_earned and send_customer_on.
 * Sums are kept as floats, but compared as rounded amounts and shown in whole cents. The cash
 * panel must open after the last scan, since it fixes the change due from the bill at that moment.
 */
#include "checkout/cash_counter.h"

#include <algorithm>

#include "checkout/counter_customer.h"
#include "checkout/counter_item.h"
#include "checkout/till_texts.h"
#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/money.h"
#include "core/price_record.h"
#include "core/shop_signals.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "core/wallet.h"
#include "platform/actors/outline.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {
constexpr float kWrongChangeSeconds = 2.0f;
constexpr float kEarnedSeconds = 1.5f;
constexpr float kEarnedRise = 0.1f;  // world units the "+4.62" rises while it shows

// A label the scene does not have is skipped, and the amounts are kept all the same.
void set_label(const Ref<WorldLabel>& label, std::string text) {
  if (WorldLabel* l = label.get()) l->text = std::move(text);
}
}  // namespace

template <Mode M>
void CashCounterT<M>::awake() {
  // The card terminal reaches the counter, and so the bill, through this reference.
  instance = Ref<CashCounterT>(this);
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
  // Problems are only logged and the counter runs on, so tray_spot_for and lay_on_tray check their
  // fields again when they use them.
  const std::string& name = game_object().name();
  if (item_spots.size() < kItemSpots)
    Log::error(fmt::format("{} on '{}': item_spots needs {} spots, has {}", kTypeName, name,
                           kItemSpots, item_spots.size()));
  if (tray_spots.size() < kTraySpots)
    Log::error(fmt::format("{} on '{}': tray_spots needs {} tray spots, has {}", kTypeName, name,
                           kTraySpots, tray_spots.size()));
  if (!target) Log::error(fmt::format("{} on '{}': target is not set", kTypeName, name));
  if (!money_spawn_point)
    Log::error(fmt::format("{} on '{}': money_spawn_point is not set", kTypeName, name));
}

template <Mode M>
CounterCustomer* CashCounterT<M>::customer() const {
  // With nobody at the counter the result is null, which each caller here tests before use.
  const GameObject* body = current_customer.get();
  return body != nullptr ? counter_customer_on(*body) : nullptr;
}

template <Mode M>
void CashCounterT<M>::interact() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  if (!manager->is_looking_at_shelf()) return;
  // While the guide runs, the counter can be taken only at the guide's own step for it, not ahead
  // of time.
  if (manager->guide_running() && !manager->guide.is_at(GuideStep::take_counter)) return;
  manager->take_counter();
  if (Outline* outline = game_object().template get_component<Outline>())
    outline->set_width(Outline::kNoOutline);
  SoundBoard::play(&SoundBoard::picked_sound);
}

template <Mode M>
void CashCounterT<M>::scan(CounterItemT<M>& item) {
  // Once the guide is over, the at_counter key decides who scans: at 1 the player's taps are
  // billed here, at any other value the items are left to scan_for_cashier.
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  const bool guide = store.get_int(k.guide_over) != 1;
  // After the guide, items are scanned only from the counter station.
  if (!guide && store.get_int(k.at_counter) != 1) return;
  bill_item(item, guide);
}

template <Mode M>
void CashCounterT<M>::scan_for_cashier(CounterItemT<M>& item) {
  const Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  // The reverse of the test in scan: nothing is billed for the cashier during the guide or while
  // the player is at the counter, so the two do not work the till together.
  if (store.get_int(k.guide_over) != 1 || store.get_int(k.at_counter) == 1) return;
  bill_item(item, /*guide=*/false);
}

template <Mode M>
void CashCounterT<M>::bill_item(CounterItemT<M>& item, bool guide) {
  // The item keeps its tag on its way to the bag: a second tap must not bill it twice.
  std::erase_if(items_in_flight_, [](const ObjectRef& scanned) { return !scanned; });
  const ObjectRef tapped = item.object();
  if (std::find(items_in_flight_.begin(), items_in_flight_.end(), tapped) != items_in_flight_.end())
    return;

  // The record is looked up before anything changes, so an item without one leaves the bill and
  // the count alone and can be tapped again.
  const PriceRecordT<M>* record = price_record<M>(item.price_records);
  if (record == nullptr) {
    Log::error(fmt::format("{} on '{}': price_records holds no {} record",
                           CounterItemT<M>::kTypeName, item.game_object().name(),
                           PriceRecordT<M>::kTypeName));
    return;
  }
  items_in_flight_.push_back(tapped);
  bill += record->selling_price;
  show_bill();
  // Counting comes after the bill is raised, because the last item prompts payment and the bill
  // must hold it by then.
  scan_item_under_tap();
  item.glide_to(true, target);
  SoundBoard::play(&SoundBoard::picked_sound);
  // A record that belongs to no product gives a negative number: no signal is raised, but the item
  // is still billed. Product 0 is a valid one.
  if (const int product = product_of_price_asset(M, item.price_records); product >= 0)
    shop_signals<M>(world()).item_scanned.raise(product);
  // The guide counts the items sold while it runs.
  if (guide)
    if (auto* manager = GameplayManager<M>::instance.get()) manager->count_item_bought();
}

template <Mode M>
void CashCounterT<M>::scan_item_under_tap() {
  items_scanned += 1;
  CounterCustomer* paying = customer();
  // Equality makes the prompt come once. With three items to pay for, the third scan sets it off,
  // the second does not, and a fourth would not repeat it.
  if (paying == nullptr || items_scanned != paying->items_to_pay_for()) return;
  paying->play_state(CounterCustomer::kGivenCashState);
  paying->show_payment_prop();
  Log::info("Current customer");
  if (auto* manager = GameplayManager<M>::instance.get())
    manager->guide.show_objective(Objective::take_payment);
}

template <Mode M>
float CashCounterT<M>::offer_ceiling() const {
  // Electronics leaves the same margin above any bill. Grocery has a fixed ceiling until the bill
  // passes it, and from then on the bill is its own ceiling.
  if constexpr (M == Mode::electronics) return bill + kElectronicsOfferMargin;
  // A bill above the usual ceiling is still paid in full.
  return std::max(kGroceryOfferCeiling, bill);
}

template <Mode M>
Cents CashCounterT<M>::offer_ceiling_cents() const {
  // Both parts are turned into cents before they are added, so the ceiling lies a fixed number of
  // cents above the bill as shown; rounding the float sum could land a cent away.
  if constexpr (M == Mode::electronics) return cents_of(bill) + cents_of(kElectronicsOfferMargin);
  return std::max(cents_of(kGroceryOfferCeiling), cents_of(bill));
}

template <Mode M>
void CashCounterT<M>::show_bill() {
  // Between customers there is no bill to show, and no label floats over the shop.
  set_label(bill_label,
            bill == 0.0f ? std::string() : captioned_amount(kBillCaption, cents_of(bill)));
}

template <Mode M>
void CashCounterT<M>::show_cash_panel() {
  show(cash_panel, true);
  show(cash_panel_text, true);
  if (CounterCustomer* paying = customer()) paying->play_state(CounterCustomer::kWaitState);
  // The customer hands over whole cents, and the change is worked from the figures shown, so
  // the bill and the change add up to the cash paid as the player reads them.
  const Cents billed = cents_of(bill);
  // The draw is a float between the bill and the ceiling; cash_offered makes whole cents of it,
  // given the bill and the ceiling in cents.
  const Cents offered =
      cash_offered(world().random().range(bill, offer_ceiling()), billed, offer_ceiling_cents());
  set_label(cash_offered_label, captioned_amount(kPaidCaption, offered));
  // For a bill of 4.62 and 10.00 offered, 1000 - 462 leaves 538 cents, so 5.38 is due.
  // confirm_change compares with this value; `change` is a float copy of it.
  change_due_rounded = dollars_of(offered - billed);
  change = static_cast<float>(change_due_rounded);
  set_label(change_due_label, captioned_amount(kChangeCaption, offered - billed));
  // The colour of the given change depends on the change due, so it is redrawn once that is set.
  show_given_change();
}

template <Mode M>
void CashCounterT<M>::show_card_panel() {
  // No amounts are worked out for a card: the terminal compares its own entry with the bill.
  show(card_panel, true);
  show(card_panel_text, true);
  if (CounterCustomer* paying = customer()) paying->play_state(CounterCustomer::kWaitState);
}

template <Mode M>
void CashCounterT<M>::add_note(float note_value) {
  // Only the value is counted here. The note itself comes from lay_note, so both must be called
  // for the sum and the tray to agree.
  change_given += note_value;
  show_given_change();
}

template <Mode M>
void CashCounterT<M>::add_coin(float coin_value) {
  change_given += coin_value;
  show_given_change();
}

template <Mode M>
void CashCounterT<M>::show_given_change() {
  // The float sum is kept as it is and a rounded copy compared, so the small errors of adding many
  // coins do not spoil a match.
  change_given_rounded = rounded_amount(change_given, kChangeDecimals);
  if (WorldLabel* label = change_given_label.get()) {
    label->text = captioned_amount(kGivenCaption, cents_of(change_given_rounded));
    // This is the test confirm_change makes, so the label takes the match colour just when the
    // change would be accepted.
    label->color = money_equal(change_given_rounded, change_due_rounded, kChangeDecimals)
                       ? kMatchColour
                       : kMismatchColour;
  }
}

template <Mode M>
void CashCounterT<M>::lay_note(int cash) {
  lay_on_tray(note_templates, cash, "note_templates", /*note=*/true);
}

template <Mode M>
void CashCounterT<M>::lay_coin(int coin) {
  lay_on_tray(coin_templates, coin, "coin_templates", /*note=*/false);
}

template <Mode M>
void CashCounterT<M>::lay_on_tray(const std::vector<Prefab>& money, int index, const char* field,
                                  bool note) {
  // The index must lie in the list and the template must be set. `field` only names the list in
  // the message.
  if (index < 0 || static_cast<std::size_t>(index) >= money.size() ||
      !money[static_cast<std::size_t>(index)]) {
    Log::error(fmt::format("{} on '{}': no template {} in {}", kTypeName, game_object().name(),
                           index, field));
    return;
  }
  const GameObject* spawn = money_spawn_point.get();
  if (spawn == nullptr) {
    Log::error(
        fmt::format("{} on '{}': money_spawn_point is not set", kTypeName, game_object().name()));
    return;
  }
  // The list remembers each copy so that clear_tray can destroy it.
  money_on_tray.push_back(world().instantiate(money[static_cast<std::size_t>(index)],
                                              spawn->position(), spawn->rotation()));
  // Each new note or coin takes the other spot of its pair; the copy reads it from now on.
  if (note) {
    // Any value other than the first spot leads back to the first, so a number from outside the
    // pair corrects itself with the next note.
    next_note_spot = next_note_spot == kFirstNoteSpot ? kFirstNoteSpot + 1 : kFirstNoteSpot;
    SoundBoard::play(&SoundBoard::note_given_sound);
  } else {
    next_coin_spot = next_coin_spot == kFirstCoinSpot ? kFirstCoinSpot + 1 : kFirstCoinSpot;
    SoundBoard::play(&SoundBoard::coin_given_sound);
  }
}

template <Mode M>
GameObject* CashCounterT<M>::tray_spot_for(bool note) const {
  const int spot = note ? next_note_spot : next_coin_spot;
  // The spot numbers are visited fields and may hold anything, so both ends are checked before
  // indexing.
  if (spot < 0 || static_cast<std::size_t>(spot) >= tray_spots.size()) return nullptr;
  return tray_spots[static_cast<std::size_t>(spot)].get();
}

template <Mode M>
void CashCounterT<M>::clear_tray() {
  // Money that is already gone leaves an empty reference, which is skipped.
  for (const ObjectRef& money : money_on_tray)
    if (money) world().destroy(money);
  money_on_tray.clear();
}

template <Mode M>
void CashCounterT<M>::confirm_change() {
  if (money_equal(change_given_rounded, change_due_rounded, kChangeDecimals)) {
    complete_cash_payment();
    return;
  }
  // Wrong change leaves the tray and the sum alone, so the player can add to them or clear them.
  say_wrong_change();
}

template <Mode M>
void CashCounterT<M>::say_wrong_change() {
  GameObject* line = cash_panel_text.get();
  Text* text = line != nullptr ? line->get_component<Text>() : nullptr;
  if (text == nullptr) return;
  // A second wrong try within the two seconds finds the warning still on the panel. Saving that
  // would lose the real words, and the warning would then be restored for good.
  if (text->text != kWrongChangeWords) panel_words_ = text->text;
  text->text = kWrongChangeWords;
  SoundBoard::play(&SoundBoard::error_sound);
  // The earlier wait is ended, so the warning stays for its full time after the latest try.
  stop_routine("restore_panel_words");
  start_routine(restore_panel_words(), "restore_panel_words");
}

template <Mode M>
Routine CashCounterT<M>::restore_panel_words() {
  co_await wait_seconds(kWrongChangeSeconds);
  // The text is looked up again, as it may have gone during the wait.
  if (GameObject* line = cash_panel_text.get())
    if (Text* text = line->get_component<Text>()) text->text = panel_words_;
}

template <Mode M>
void CashCounterT<M>::clear_change() {
  // Only the given side is reset. The bill, the cash offered and the change due stay, so the same
  // payment goes on.
  change_given = 0.0f;
  change_given_rounded = 0.0;
  if (WorldLabel* label = change_given_label.get()) {
    label->text = captioned_amount(kGivenCaption, 0);
    label->color = kMismatchColour;
  }
  clear_tray();
  SoundBoard::play(&SoundBoard::clear_sound);
}

template <Mode M>
void CashCounterT<M>::complete_cash_payment() {
  auto* manager = GameplayManager<M>::instance.get();
  // Checked before anything is changed, so without a manager the payment stays open with its
  // amounts intact.
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene to take the payment", kTypeName));
    return;
  }
  clear_tray();
  // The player earns the bill, not the cash handed over.
  show_earned(Wallet(world(), M).take_payment(bill));
  show(cash_panel, false);
  show(cash_panel_text, false);
  show(payment_done_message, true);
  change_given = 0.0f;
  change_given_rounded = 0.0;
  change = 0.0f;
  change_due_rounded = 0.0;
  // The bill is zeroed only after the wallet has taken it; show_bill then blanks the label.
  bill = 0.0f;
  // The cash's amounts show only while a cash payment is open: nothing stale stays on screen.
  set_label(change_given_label, "");
  set_label(change_due_label, "");
  set_label(cash_offered_label, "");
  show_bill();
  // The payment prompt waits for an exact count, so scans left over from this customer would make
  // it come too early for the next.
  items_scanned = 0;
  send_customer_on();
  SoundBoard::play(&SoundBoard::cash_payment_sound);
  show(manager->checkout_message, true);
}

template <Mode M>
void CashCounterT<M>::complete_card_payment() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene to take the payment", kTypeName));
    return;
  }
  // A card payment has no tray or change to reset; otherwise the sale closes in the same order as
  // for cash, with the bill credited before it is zeroed.
  show_earned(Wallet(world(), M).take_payment(bill));
  show(card_panel, false);
  show(card_panel_text, false);
  show(payment_done_message, true);
  bill = 0.0f;
  show_bill();
  items_scanned = 0;
  send_customer_on();
  SoundBoard::play(&SoundBoard::card_payment_sound);
  show(manager->checkout_message, true);
}

template <Mode M>
void CashCounterT<M>::show_earned(Cents earned) {
  WorldLabel* label = earned_label.get();
  if (label == nullptr) return;
  // The resting place is taken once, at the first sale. Read again during a rise, it would creep
  // upwards with each quick payment.
  if (!earned_from_) earned_from_ = label->game_object().local_position();
  label->text = earned_text(earned);
  // Two rises at once would fight over the label's place and colour.
  stop_routine("rise_earned");
  start_routine(rise_earned(), "rise_earned");
}

template <Mode M>
Routine CashCounterT<M>::rise_earned() {
  // The amount rises from the till and fades, then is gone.
  const double from = world().time();
  for (double shown = 0.0; shown < kEarnedSeconds; shown = world().time() - from) {
    // Fetched anew after each frame's wait, since the label may have gone in between.
    WorldLabel* label = earned_label.get();
    if (label == nullptr) co_return;
    // Halfway, at 0.75 seconds, t is 0.5: the label is 0.05 units up and its alpha is 0.75, so it
    // fades slowly at first and faster towards the end.
    const float t = static_cast<float>(shown) / kEarnedSeconds;
    label->game_object().set_local_position(*earned_from_ + glm::vec3(0.0f, kEarnedRise * t, 0.0f));
    label->color.a = 1.0f - t * t;
    co_await next_frame();
  }
  if (WorldLabel* label = earned_label.get()) {
    // The alpha stays low here; the next rise begins at t = 0, which sets it back to 1.
    label->text.clear();
    label->game_object().set_local_position(*earned_from_);
  }
}

template <Mode M>
void CashCounterT<M>::send_customer_on() {
  // The customer is set walking before the signal is raised, and without a customer the signal is
  // raised all the same.
  if (CounterCustomer* paid = customer()) {
    paid->resume_route();
    paid->play_state(CounterCustomer::kWalkState);
  }
  if (shop_signals<M>(world()).customer_paid.raise(current_customer) == 0)
    Log::error(fmt::format("{}: no customer spawner in the scene", kTypeName));
}

template <Mode M>
void CashCounterT<M>::visit(FieldVisitor& v) {
  v("cash_panel", cash_panel);
  v("cash_panel_text", cash_panel_text);
  v("card_panel", card_panel);
  v("card_panel_text", card_panel_text);
  v("payment_done_message", payment_done_message);
  v("cash_offered_label", cash_offered_label);
  v("change_due_label", change_due_label);
  v("change_given_label", change_given_label);
  v("bill_label", bill_label);
  v("earned_label", earned_label);
  v("bill", bill);
  v("change", change);
  v("change_given", change_given);
  v("products", products);
  v("item_spots", item_spots);
  v("tray_spots", tray_spots);
  v("target", target);
  v("money_spawn_point", money_spawn_point);
  v("note_templates", note_templates);
  v("coin_templates", coin_templates);
  v("money_on_tray", money_on_tray);
  v("items_scanned", items_scanned);
  v("current_customer", current_customer);
  v("payment_method", payment_method);
  v("next_note_spot", next_note_spot);
  v("next_coin_spot", next_coin_spot);
  v.method("interact", [this] { interact(); });
  v.method("scan_item_under_tap", [this] { scan_item_under_tap(); });
  v.method("show_cash_panel", [this] { show_cash_panel(); });
  v.method("show_card_panel", [this] { show_card_panel(); });
  // add_note takes a value and lay_note a place in note_templates: 5 is five dollars to the first
  // and the sixth template to the second. Coins work the same way.
  v.method_with<float>("add_note", [this](float value) { add_note(value); });
  v.method_with<float>("add_coin", [this](float value) { add_coin(value); });
  v.method_with<int>("lay_note", [this](int index) { lay_note(index); });
  v.method_with<int>("lay_coin", [this](int index) { lay_coin(index); });
  v.method("confirm_change", [this] { confirm_change(); });
  v.method("clear_change", [this] { clear_change(); });
  v.method("complete_cash_payment", [this] { complete_cash_payment(); });
  v.method("complete_card_payment", [this] { complete_card_payment(); });
}

// The members are defined in this file, so a further mode needs its own line here.
template class CashCounterT<Mode::grocery>;
template class CashCounterT<Mode::electronics>;

}  // namespace sk
