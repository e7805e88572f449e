#include "checkout/card_terminal.h"

#include "checkout/card_entry.h"
#include "checkout/cash_counter.h"
#include "core/money.h"
#include "platform/actors/animation.h"
#include "platform/runtime/game_object.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"

namespace sk {

template <Mode M>
void CardTerminalT<M>::on_enable() {
  // Each card payment starts without the hint.
  set_hint(false);
}

template <Mode M>
void CardTerminalT<M>::set_hint(bool on) {
  if (GameObject* button = okBtn.get())
    if (Animation* hint = button->get_component<Animation>()) hint->set_enabled(on);
}

template <Mode M>
void CardTerminalT<M>::show_entry() {
  if (Text* text = displaytext.get()) text->text = currentinput;
}

template <Mode M>
void CardTerminalT<M>::inputnumber(const std::string& number) {
  currentinput += number;
  show_entry();
  AudioManager::play(&AudioManager::CardNumber_Enter);
}

template <Mode M>
void CardTerminalT<M>::clearinput() {
  currentinput.clear();
  show_entry();
  AudioManager::play(&AudioManager::Clear_);
}

template <Mode M>
bool CardTerminalT<M>::read_entry() {
  const CashCounterT<M>* counter = CashCounterT<M>::Inst.get();
  if (counter == nullptr) return false;
  const std::optional<float> typed = parse_card_entry(currentinput);
  if (!typed) return false;
  values = *typed;
  d1 = rounded_amount(counter->totalbill_, kCardDecimals);
  d2 = rounded_amount(values, kCardDecimals);
  return true;
}

template <Mode M>
void CardTerminalT<M>::update() {
  // The hint stays on once shown, even if more is typed; the next opening turns it off.
  if (currentinput.empty() || !read_entry()) return;
  if (money_equal(d2, d1, kCardDecimals)) set_hint(true);
}

template <Mode M>
void CardTerminalT<M>::checkok() {
  CashCounterT<M>* counter = CashCounterT<M>::Inst.get();
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                           CashCounterT<M>::kTypeName));
    return;
  }
  if (currentinput.empty() || !read_entry()) return;
  if (money_equal(d2, d1, kCardDecimals)) {
    counter->paymentsuccess_card();
    currentinput.clear();
    show_entry();
    game_object().set_active(false);
    Log::info("Enter");
    return;
  }
  if (GameObject* notice = notify_.get()) notice->set_active(true);
  currentinput.clear();
  show_entry();
  AudioManager::play(&AudioManager::errormsg);
}

template <Mode M>
void CardTerminalT<M>::visit(FieldVisitor& v) {
  v("displaytext", displaytext);
  v("currentinput", currentinput);
  v("notify_", notify_);
  v("okBtn", okBtn);
  v("values", values);
  v.method_with<std::string>("inputnumber", [this](std::string number) { inputnumber(number); });
  v.method("clearinput", [this] { clearinput(); });
  v.method("checkok", [this] { checkok(); });
}

template class CardTerminalT<Mode::grocery>;
template class CardTerminalT<Mode::electronics>;

}  // namespace sk
