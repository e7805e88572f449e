/*
 * Collects keypad text into an entry, shows it and settles it against the cash counter's bill. The
 * methods that change the entry redraw the display themselves, as update does not. update and
 * confirm_entry both go through read_entry, which fills the two rounded amounts they compare, but
 * only confirm_entry completes the payment.
 */
#include "checkout/card_terminal.h"

#include "checkout/card_entry.h"
#include "checkout/cash_counter.h"
#include "checkout/till_texts.h"
#include "core/money.h"
#include "core/sound_board.h"
#include "platform/actors/animation.h"
#include "platform/runtime/game_object.h"
#include "platform/services/log.h"

namespace sk {

template <Mode M>
void CardTerminalT<M>::on_enable() {
  // Each card payment starts without the hint, the display reading what it is for.
  set_hint(false);
  show_entry();
}

template <Mode M>
void CardTerminalT<M>::set_hint(bool on) {
  if (GameObject* button = ok_button.get())
    if (Animation* hint = button->get_component<Animation>()) hint->set_enabled(on);
}

template <Mode M>
void CardTerminalT<M>::show_entry() {
  if (Text* text = display_text.get()) text->text = card_display(typed_entry);
}

template <Mode M>
void CardTerminalT<M>::type_key(const std::string& number) {
  typed_entry += number;
  show_entry();
  SoundBoard::play(&SoundBoard::key_sound);
}

template <Mode M>
void CardTerminalT<M>::clear_entry() {
  typed_entry.clear();
  show_entry();
  SoundBoard::play(&SoundBoard::clear_sound);
}

template <Mode M>
bool CardTerminalT<M>::read_entry() {
  const CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  // On false the amounts of an earlier reading stay in place, so callers must not compare them.
  if (counter == nullptr) return false;
  const std::optional<float> typed = parse_card_entry(typed_entry);
  if (!typed) return false;
  typed_amount = *typed;
  bill_rounded = rounded_amount(counter->bill, kCardDecimals);
  typed_rounded = rounded_amount(typed_amount, kCardDecimals);
  return true;
}

template <Mode M>
void CardTerminalT<M>::update() {
  // The hint stays on once shown, even if more is typed; the next opening turns it off.
  if (typed_entry.empty() || !read_entry()) return;
  // A bill of 4.62 is matched by "4.62" or "4.620", not by "4.6".
  if (money_equal(typed_rounded, bill_rounded, kCardDecimals)) set_hint(true);
}

template <Mode M>
void CardTerminalT<M>::confirm_entry() {
  CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  // A missing counter is logged here, once a press; read_entry stays silent about it because
  // update calls it while an entry stands.
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                           CashCounterT<M>::kTypeName));
    return;
  }
  if (typed_entry.empty() || !read_entry()) return;
  if (money_equal(typed_rounded, bill_rounded, kCardDecimals)) {
    // This call resets the counter's bill, so the comparison has to come first.
    counter->complete_card_payment();
    typed_entry.clear();
    show_entry();
    game_object().set_active(false);
    Log::info("Enter");
    return;
  }
  // A wrong amount leaves the terminal open and the bill as it was, so the player can type again.
  if (GameObject* notice = notice_panel.get()) notice->set_active(true);
  typed_entry.clear();
  show_entry();
  SoundBoard::play(&SoundBoard::error_sound);
}

template <Mode M>
void CardTerminalT<M>::visit(FieldVisitor& v) {
  v("display_text", display_text);
  v("typed_entry", typed_entry);
  v("notice_panel", notice_panel);
  v("ok_button", ok_button);
  // The rounded amounts are not visited, as read_entry works them out before each comparison.
  v("values", typed_amount);
  v.method_with<std::string>("type_key", [this](std::string number) { type_key(number); });
  v.method("clear_entry", [this] { clear_entry(); });
  v.method("confirm_entry", [this] { confirm_entry(); });
}

// The header declares both as extern, so a further mode needs a line there and here.
template class CardTerminalT<Mode::grocery>;
template class CardTerminalT<Mode::electronics>;

}  // namespace sk
