/*
 * Keeps the cash, energy and level displays of one mode in step with the wallet and the store.
 * Enabling shows the stored totals and then connects a listener; a wallet change of the same mode
 * refreshes the totals, flashes a non-zero amount and, for a payment, advances the level bar.
 * Level and progress are kept in the store and read from it at each payment. Disabling ends the
 * connection.
 */
#include "core/hud.h"

#include <cmath>

#include <fmt/format.h>

#include "core/highlight.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {
constexpr float kProgressStep = 0.1f;
constexpr int kStepsPerLevel = 10;
constexpr int kBonusStepDuringGuide = 3;
constexpr float kCashChangeSeconds = 2.0f;

}  // namespace

template <Mode M>
void HudT<M>::on_enable() {
  const Wallet wallet(world(), M);
  // Goes straight to `show`, past the listener, so this payment entry flashes no amount and moves
  // no level bar.
  show({M, WalletEntry::payment, 0, wallet.cash(), wallet.energy()});
  show_level(world().store().get_float(keys_for(M).level_progress));
  // The listener holds a handle instead of `this`, so a call after the component has gone finds
  // null and returns.
  const Ref<HudT> self(this);
  connection_ = Wallet::listeners(world()).connect([self](const WalletChange& change) {
    HudT* hud = self.get();
    if (hud == nullptr || change.mode != M) return;
    hud->show(change);
    if (change.amount != 0) hud->show_cash_change(change.amount);
    if (change.entry == WalletEntry::payment) hud->advance_level_progress();
  });
}

template <Mode M>
void HudT<M>::on_disable() {
  Wallet::listeners(world()).disconnect(connection_);
  connection_ = 0;
}

template <Mode M>
void HudT<M>::show(const WalletChange& change) {
  if (Text* text = cash_text.get()) text->text = format_cents(change.cash);
  if (Text* text = energy_text.get()) text->text = format_plain(change.energy);
}

template <Mode M>
void HudT<M>::show_cash_change(Cents amount) {
  Text* text = cash_change_text.get();
  if (text == nullptr) return;
  // `format_cents` writes its own minus, so it gets the magnitude: -2200 gives "-" and "22.00".
  text->text = (amount > 0 ? "+" : "-") + format_cents(amount > 0 ? amount : -amount);
  text->game_object().set_active(true);
  // A change that comes while one shows takes its place and its time.
  stop_routine("hide_cash_change");
  start_routine(hide_cash_change_later(), "hide_cash_change");
}

template <Mode M>
Routine HudT<M>::hide_cash_change_later() {
  co_await wait_seconds(kCashChangeSeconds);
  // Looked up after the wait, as the label may have gone in those seconds.
  if (Text* text = cash_change_text.get()) text->game_object().set_active(false);
}

template <Mode M>
void HudT<M>::show_level(float progress) {
  if (Image* bar = level_bar.get()) bar->set_fill_amount(progress);
  if (Text* level = level_text.get())
    level->text = fmt::format("{}", world().store().get_int(keys_for(M).level, kFirstRunLevel));
}

template <Mode M>
void HudT<M>::advance_level_progress() {
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  float progress = store.get_float(k.level_progress) + kProgressStep;
  store.set_float(k.level_progress, progress);
  show_level(progress);
  Log::info(fmt::format("{}", progress));

  // Counted in whole tenths so float steps never miss the full bar.
  const int steps = static_cast<int>(std::lround(progress * kStepsPerLevel));
  // From a stored 0.9 the sum is about 1.0, so steps is 10: the level rises by one and the bar
  // restarts at 0.
  if (steps >= kStepsPerLevel) {
    store.set_int(k.level, store.get_int(k.level, kFirstRunLevel) + 1);
    progress = 0.0f;
    store.set_float(k.level_progress, progress);
    show_level(progress);
  }
  // Counted again after the reset, so a full bar gives 0 here, not 10.
  const int now = static_cast<int>(std::lround(progress * kStepsPerLevel));
  const bool guide_running = store.get_int(k.guide_over) != 1;
  // The `sk::` is needed because the member `show` hides the free function.
  if (guide_running && now == kBonusStepDuringGuide) sk::show(bonus_given, true);
  if (now == 4 || now == 9) offer_rating();
}

template <Mode M>
void HudT<M>::offer_rating() {
  Store& store = world().store();
  // No pop-up while the guide is showing a newcomer the shop.
  if (store.get_int(keys_for(M).guide_over) != 1) return;
  if (store.get_string(keys_for(M).rated, kRateUsDefault) != "No") return;
  sk::show(rating_panel, true);
}

template <Mode M>
void HudT<M>::visit(FieldVisitor& v) {
  v("cash_text", cash_text);
  v("cash_change_text", cash_change_text);
  v("energy_text", energy_text);
  v("level_text", level_text);
  v("level_bar", level_bar);
  v("bonus_given", bonus_given);
  v("rating_panel", rating_panel);
}

template class HudT<Mode::grocery>;
template class HudT<Mode::electronics>;

}  // namespace sk
