/*
 * Runs the shop's day: a clock that advances while the shop is open, a closing time in which the
 * remaining customers leave, then a report that stays up until the next day starts. `update()`
 * drives these states from `open_seconds_` and `report_waiting_`, both mirrored in the store so a
 * day resumes where it stood. Meanwhile the wallet, payment and scan listeners add to `today_`,
 * and `keep_today()` writes it out after each change. Nothing is counted while the guide runs.
 * `end_day()` moves the finished figures to the stored accounts and begins a fresh entry.
 */
#include "customers/shop_day.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "checkout/cash_counter.h"
#include "core/day_report.h"
#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/shop_signals.h"
#include "core/stored_days.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner.h"
#include "platform/runtime/ui/text.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/open_sign.h"

namespace sk {
namespace {

// Does nothing when the object is gone or carries no `Text`, so scene texts may be left unset.
void set_text(const ObjectRef& object, const std::string& words) {
  if (GameObject* o = object.get())
    if (Text* text = o->get_component<Text>()) text->text = words;
}

template <Mode M>
OpenSignT<M>* open_sign(const ObjectRef& sign) {
  GameObject* o = sign.get();
  return o != nullptr ? o->get_component<OpenSignT<M>>() : nullptr;
}
}  // namespace

template <Mode M>
void ShopDayT<M>::awake() {
  instance = Ref<ShopDayT>(this);
}

template <Mode M>
void ShopDayT<M>::start() {
  // Written as a negated comparison so that a value that is not a number is replaced too.
  if (!(day_seconds > 0.0f)) {
    Log::error(fmt::format("{} on '{}': day_seconds must be more than 0, not {}; a day lasts {}",
                           kTypeName, game_object().name(), day_seconds, kDefaultDaySeconds));
    day_seconds = kDefaultDaySeconds;
  }
  // Room for the texts kept and shown while the shop runs, so a frame makes none.
  today_text_.reserve(kTextRoom);
  clock_words_.reserve(kTextRoom);
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  today_ = stored_today(store, M);
  open_seconds_ = std::max(0.0f, store.get_float(k.day_seconds));
  report_waiting_ = store.get_int(k.day_report_waiting) == 1;
  show(report_panel, false);
  // The report was still up when the shop was last left, so the newest account is shown again.
  // With no account to show, the day counts as running.
  if (report_waiting_) {
    const std::vector<DayFigures> days = stored_accounts(store, M);
    if (!days.empty())
      show_report(days.back());
    else
      report_waiting_ = false;
  }
  ShopSignals<M>& signals = shop_signals<M>(world());
  customer_paid_ = signals.customer_paid.connect(*this, [this](ObjectRef) { hear_paid(); });
  item_scanned_ = signals.item_scanned.connect(*this, [this](int product) { hear_scan(product); });
  // Kept at once, so the store holds the day's entry before the first booking rewrites it.
  if (counting()) keep_today();
  show_clock();
}

template <Mode M>
void ShopDayT<M>::on_enable() {
  // The balance is read before connecting, so the first booking heard has a correct "before"
  // value.
  energy_seen_ = Wallet(world(), M).energy();
  const Ref<ShopDayT> self(this);
  wallet_ = Wallet::listeners(world()).connect([self](const WalletChange& change) {
    if (ShopDayT* day = self.get()) day->hear_booking(change);
  });
}

// This listener is connected by hand, unlike the shop signals tied to the component in `start()`,
// so it has to be disconnected here.
template <Mode M>
void ShopDayT<M>::on_disable() {
  Wallet::listeners(world()).disconnect(wallet_);
  wallet_ = 0;
}

template <Mode M>
bool ShopDayT<M>::counting() const {
  const auto* manager = GameplayManager<M>::instance.get();
  return manager != nullptr && !manager->guide_running();
}

template <Mode M>
bool ShopDayT<M>::closing() const {
  // False as soon as the report waits, which keeps `end_day()` from running again for the same
  // day.
  return counting() && !report_waiting_ && open_seconds_ >= day_seconds;
}

template <Mode M>
void ShopDayT<M>::hear_booking(const WalletChange& change) {
  if (change.mode != M) return;
  // Updated before the `counting()` test: bookings made during the guide are not counted, but the
  // first counted one must still start from the current balance.
  const float before = std::exchange(energy_seen_, change.energy);
  if (!counting()) return;
  count_booking(today_, change, before);
  keep_today();
}

template <Mode M>
void ShopDayT<M>::hear_paid() {
  if (!counting()) return;
  today_.customers += 1;
  // A customer who reached the till at 100 s and pays at 112.5 s waited 12.5 s. With no arrival
  // noted the payment still counts, and the reset keeps one arrival from serving two payments.
  if (at_till_since_)
    today_.longest_wait = std::max(today_.longest_wait, world().time() - *at_till_since_);
  at_till_since_.reset();
  keep_today();
}

template <Mode M>
void ShopDayT<M>::hear_scan(int product) {
  if (!counting() || product < 0 || product >= static_cast<int>(today_.items_sold.size())) return;
  today_.items_sold[static_cast<std::size_t>(product)] += 1;
  keep_today();
}

template <Mode M>
void ShopDayT<M>::keep_today() {
  store_today(world().store(), M, today_, today_text_);
}

template <Mode M>
void ShopDayT<M>::update() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || manager->guide_running()) return;

  // The wait at the till runs from the customer's arrival there to the payment.
  if (const CashCounterT<M>* counter = CashCounterT<M>::instance.get();
      counter != nullptr && !(counter->current_customer == at_till_)) {
    // When the till empties, `at_till_since_` is kept on purpose for a payment heard after the
    // counter let its customer go; `hear_paid()` clears it.
    at_till_ = counter->current_customer;
    if (at_till_) at_till_since_ = world().time();
  }

  // The player opened the sign while the report was up: the next day has started.
  if (report_waiting_ && manager->shop_open()) {
    report_waiting_ = false;
    world().store().set_int(keys_for(M).day_report_waiting, 0);
    show(report_panel, false);
  }
  if (!report_waiting_ && manager->shop_open() && open_seconds_ < day_seconds) {
    // The clock is stored only on entering a new stretch of `kClockStoredEvery` seconds, or at the
    // day's end, not every frame. If a stretch were 5 s, going from 9.9 to 10.1 would change 1 to
    // 2 and store.
    const int stretch_before = static_cast<int>(open_seconds_ / kClockStoredEvery);
    open_seconds_ = std::min(day_seconds, open_seconds_ + world().delta_time());
    if (static_cast<int>(open_seconds_ / kClockStoredEvery) != stretch_before ||
        open_seconds_ >= day_seconds)
      world().store().set_float(keys_for(M).day_seconds, open_seconds_);
  }
  if (closing()) {
    CustomerSpawnerT<M>* spawner = CustomerSpawnerT<M>::instance.get();
    const bool empty = spawner == nullptr || spawner->customers_present() == 0;
    // The shop must stay empty without a break for `kEmptySeconds`; one customer present sets the
    // count back to zero. A missing spawner counts as empty.
    empty_seconds_ = empty ? empty_seconds_ + world().delta_time() : 0.0f;
    if (empty_seconds_ >= kEmptySeconds) end_day();
  }
  show_clock();
}

template <Mode M>
void ShopDayT<M>::end_day() {
  // The sign is turned before `report_waiting_` is set, because `update()` takes an open shop with
  // a waiting report as the start of the next day.
  if (auto* manager = GameplayManager<M>::instance.get();
      manager != nullptr && manager->shop_open()) {
    if (OpenSignT<M>* s = open_sign<M>(sign))
      s->turn(false);
    else
      Log::error(fmt::format("{}: no {} on its sign", kTypeName, OpenSignT<M>::kTypeName));
  }
  const int ended = today_.day;
  // The wages are booked while the end is told; the ledger hears them before it closes.
  shop_signals<M>(world()).day_ended.raise(ended);
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  std::vector<DayFigures> days = stored_accounts(store, M);
  days.push_back(today_);
  store_accounts(store, M, days);
  Log::info(fmt::format("day {} ended: profit {}", ended, signed_dollars(today_.profit())));
  // Must come before `today_` is replaced, since the report is built from it.
  show_report(today_);
  today_ = DayFigures{};
  today_.day = ended + 1;
  open_seconds_ = 0.0f;
  empty_seconds_ = 0.0f;
  report_waiting_ = true;
  // Written here directly, as `update()` stores the clock only while it advances.
  store.set_float(k.day_seconds, 0.0f);
  store.set_int(k.day_report_waiting, 1);
  keep_today();
}

template <Mode M>
void ShopDayT<M>::show_report(const DayFigures& ended) {
  // The `sk::` is needed: inside the class, `report_lines` names the member list of text objects.
  const std::vector<std::string> lines = sk::report_lines(M, ended);
  // Stops at the shorter of the two lists; surplus text objects keep their old words.
  for (std::size_t i = 0; i < report_lines.size() && i < lines.size(); ++i)
    set_text(report_lines[i], lines[i]);
  set_text(next_day_text, next_day_words(ended));
  show(report_panel, true);
}

template <Mode M>
void ShopDayT<M>::start_next_day() {
  if (!report_waiting_) return;
  // Cleared before the sign is turned, so `update()` does not handle the same start a second time.
  report_waiting_ = false;
  world().store().set_int(keys_for(M).day_report_waiting, 0);
  show(report_panel, false);
  if (OpenSignT<M>* s = open_sign<M>(sign)) s->turn(true);
}

template <Mode M>
void ShopDayT<M>::show_clock() {
  // Redrawn only when what it shows changes: whole seconds, or a state of the day.
  int shown = -1;
  // -1 stands for not counting, -2 for a waiting report, -3 for closing time; other values are the
  // seconds left, rounded up. With a 300 s day and 174.5 s gone, 125.5 becomes 126 and reads "2:06
  // left".
  if (counting())
    shown = report_waiting_ ? -2
            : closing()     ? -3
                            : static_cast<int>(std::ceil(day_seconds - open_seconds_));
  if (shown == clock_shown_) return;
  clock_shown_ = shown;
  clock_words_.clear();
  auto words = std::back_inserter(clock_words_);
  // The day number already moved on in `end_day()`, hence the minus one. For -1 no branch applies
  // and the clock is blanked.
  if (shown == -2)
    fmt::format_to(words, "Day {} ended", today_.day - 1);
  else if (shown == -3)
    fmt::format_to(words, "Day {}: closing time", today_.day);
  else if (shown >= 0)
    fmt::format_to(words, "Day {}: {}:{:02} left", today_.day, shown / 60, shown % 60);
  set_text(clock_text, clock_words_);
}

template <Mode M>
void ShopDayT<M>::visit(FieldVisitor& v) {
  v("day_seconds", day_seconds);
  v("sign", sign);
  v("clock_text", clock_text);
  v("report_panel", report_panel);
  v("report_lines", report_lines);
  v("next_day_text", next_day_text);
  v.method("start_next_day", [this] { start_next_day(); });
}

template class ShopDayT<Mode::grocery>;
template class ShopDayT<Mode::electronics>;

}  // namespace sk
