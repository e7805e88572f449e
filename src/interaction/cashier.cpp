#include "interaction/cashier.h"

#include "checkout/card_terminal.h"
#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "checkout/payment_prop.h"
#include "core/stored_keys.h"
#include "interaction/interaction_tags.h"
#include "interaction/staff_walk.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/staff_roster.h"

namespace sk {
namespace {
bool shown(const ObjectRef& object) {
  const GameObject* o = object.get();
  return o != nullptr && o->active_in_hierarchy();
}

/// An item of the customer at the till that no scan has taken yet.
template <Mode M>
CounterItemT<M>* item_to_scan(const World& world) {
  for (const ObjectRef& found : world.find_all_with_tag(tags::kCounterItem)) {
    GameObject* o = found.get();
    if (o == nullptr || !o->active_in_hierarchy()) continue;
    auto* item = o->get_component<CounterItemT<M>>();
    if (item != nullptr && !item->destination) return item;
  }
  return nullptr;
}

template <Mode M>
PaymentPropT<M>* payment_held_out(const World& world) {
  for (const ObjectRef& found : world.find_all_with_tag(tags::kPaymentProp)) {
    GameObject* o = found.get();
    if (o == nullptr || !o->active_in_hierarchy()) continue;
    if (auto* prop = o->get_component<PaymentPropT<M>>()) return prop;
  }
  return nullptr;
}

/// Presses the button named `name` under `panel`, as a finger on it would; false when there is
/// none or it takes no press.
bool press(const GameObject& panel, const std::string& name) {
  for (const ObjectRef& child : panel.children()) {
    GameObject* c = child.get();
    if (c == nullptr) continue;
    if (c->name() == name)
      if (Button* button = c->get_component<Button>()) return button->click();
    if (press(*c, name)) return true;
  }
  return false;
}

/// The names of every button under `panel`.
void button_names(const GameObject& panel, std::vector<std::string>& names) {
  for (const ObjectRef& child : panel.children()) {
    const GameObject* c = child.get();
    if (c == nullptr) continue;
    if (c->get_component<Button>() != nullptr) names.push_back(c->name());
    button_names(*c, names);
  }
}

}  // namespace

template <Mode M>
void CashierT<M>::start() {
  // The shop's snapshot puts a cashier's body back where it stood; one hired with no body
  // saved comes back to its post.
  const ObjectRef saved = world().find_with_tag(kBodyTag);
  const bool hired = is_hired(world().store(), M, StaffRole::cashier);
  if (saved && !hired) world().destroy(saved);
  if (!hired) return;
  staff_body = saved;
  if (!staff_body) {
    const GameObject* at = post.get();
    if (at == nullptr || !body) return;
    staff_body = world().instantiate(body, at->position(), at->rotation());
    staff_body->set_active(true);
  }
  // Somewhere on the floor, or at its post already: it walks to the post and serves.
  going_ = Going::to_post;
}

template <Mode M>
TillView CashierT<M>::look_at_till() const {
  const Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  TillView till;
  till.guide_over = store.get_int(k.guide_over) == 1;
  till.player_at_till = store.get_int(k.at_counter) == 1;
  if (const CashCounterT<M>* counter = CashCounterT<M>::instance.get()) {
    till.cash_panel_open = shown(counter->cash_panel);
    till.card_panel_open = shown(counter->card_panel);
  }
  till.payment_held_out = payment_held_out<M>(world()) != nullptr;
  till.item_to_scan = item_to_scan<M>(world()) != nullptr;
  return till;
}

template <Mode M>
void CashierT<M>::update() {
  const bool hired = is_hired(world().store(), M, StaffRole::cashier);
  if (hired && !staff_body) {
    const GameObject* door = entrance.get();
    if (door == nullptr || !body) return;
    staff_body = world().instantiate(body, door->position(), door->rotation());
    staff_body->set_active(true);
    going_ = Going::to_post;
  } else if (!hired && staff_body && going_ != Going::out) {
    going_ = Going::out;
  }
  if (going_ != Going::nowhere) {
    walk(world().delta_time());
    return;
  }
  if (!hired || world().time() < next_act_at_) return;
  CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  if (counter == nullptr) return;
  const TillMove move = next_till_move(look_at_till());
  if (move == TillMove::wait) return;
  act(*counter, move);
  next_act_at_ = world().time() + act_seconds;
}

template <Mode M>
void CashierT<M>::walk(float dt) {
  GameObject* walker = staff_body.get();
  const GameObject* to = (going_ == Going::out ? entrance : post).get();
  if (walker == nullptr || to == nullptr) {
    going_ = Going::nowhere;
    return;
  }
  if (!walk_towards(*walker, to->position(), 0.0f, to->rotation(), walk_speed, dt)) return;
  if (going_ == Going::out) {
    world().destroy(staff_body);
    staff_body = ObjectRef();
  }
  going_ = Going::nowhere;
}

template <Mode M>
void CashierT<M>::act(CashCounterT<M>& counter, TillMove move) {
  switch (move) {
    case TillMove::scan_item:
      scan_next_item(counter);
      return;
    case TillMove::take_payment:
      // The panel it opens is the player's screen too: the cashier works it at once, so it
      // never stands over the player's view or takes the player's taps.
      take_payment();
      if (shown(counter.cash_panel))
        give_change(counter);
      else if (shown(counter.card_panel))
        type_bill(counter);
      return;
    case TillMove::give_change:
      give_change(counter);
      return;
    case TillMove::type_bill:
      type_bill(counter);
      return;
    case TillMove::wait:
      return;
  }
}

template <Mode M>
void CashierT<M>::scan_next_item(CashCounterT<M>& counter) {
  if (CounterItemT<M>* item = item_to_scan<M>(world())) counter.scan_for_cashier(*item);
}

template <Mode M>
void CashierT<M>::take_payment() {
  if (PaymentPropT<M>* prop = payment_held_out<M>(world())) prop->dispatch_tap();
}

template <Mode M>
void CashierT<M>::give_change(CashCounterT<M>& counter) {
  const GameObject* panel = counter.cash_panel.get();
  if (panel == nullptr) return;
  std::vector<std::string> names;
  button_names(*panel, names);
  // The change the panel shows as due, laid out note by note as a finger would, then OK.
  const std::optional<std::vector<std::string>> presses =
      change_presses(cents_of(counter.change_due_rounded), money_buttons(names));
  if (!presses) {
    Log::error(fmt::format("{}: the cash panel's buttons cannot make the change", kTypeName));
    return;
  }
  for (const std::string& name : *presses) press(*panel, name);
  press(*panel, "OK");
}

template <Mode M>
void CashierT<M>::type_bill(CashCounterT<M>& counter) {
  const GameObject* panel = counter.card_panel.get();
  if (panel == nullptr) return;
  press(*panel, "Clear");
  for (const std::string& key : bill_keys(cents_of(counter.bill))) press(*panel, key);
  press(*panel, "OK");
}

template <Mode M>
void CashierT<M>::visit(FieldVisitor& v) {
  v("body", body);
  v("post", post);
  v("entrance", entrance);
  v("walk_speed", walk_speed);
  v("act_seconds", act_seconds);
}

template class CashierT<Mode::grocery>;
template class CashierT<Mode::electronics>;

}  // namespace sk
