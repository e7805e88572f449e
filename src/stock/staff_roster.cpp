/*
 * Keeps the shop's hired staff as flags in the store and pays them when a day ends. No copy is
 * held in memory: each question reads the flag, and each change passes through set_hired, which
 * writes it and redraws the page. The page's buttons pass a role number, while wages are driven by
 * the day-end signal, connected only while the component is enabled. Hiring takes no cash; it only
 * tests that one day's wage is there.
 */
#include "stock/staff_roster.h"

#include <optional>
#include "core/highlight.h"
#include "core/shop_signals.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "core/wallet.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {

// A role other than cashier falls to the restocker here, as in role_name and wage_of, so a further
// role needs a branch in all three.
const std::string& hired_key(Mode mode, StaffRole role) {
  const StoredKeys& k = keys_for(mode);
  return role == StaffRole::cashier ? k.cashier_hired : k.restocker_hired;
}

/// A role's number from a button's argument; nothing for a number no role has.
std::optional<StaffRole> role_from(int number) {
  // With two roles, 0 and 1 pass and 2 is refused; the sign is tested before the cast, which would
  // make a negative number huge.
  if (number < 0 || static_cast<std::size_t>(number) >= kStaffRoles.size()) return std::nullopt;
  return kStaffRoles[static_cast<std::size_t>(number)];
}

std::string capitalised(const char* name) {
  std::string words = name;
  // Works only for a lower-case ASCII first letter: 'c' is 99, and 99 minus 97 plus 65 gives 67,
  // which is 'C'.
  if (!words.empty()) words[0] = static_cast<char>(words[0] - 'a' + 'A');
  return words;
}

}  // namespace

bool is_hired(const Store& store, Mode mode, StaffRole role) {
  return store.get_int(hired_key(mode, role)) == 1;
}

const char* role_name(StaffRole role) {
  return role == StaffRole::cashier ? "cashier" : "restocker";
}

template <Mode M>
void StaffRosterT<M>::on_enable() {
  instance = Ref<StaffRosterT>(this);
  day_end_ = shop_signals<M>(world()).day_ended.connect(*this, [this](int day) { pay_wages(day); });
  refresh();
}

template <Mode M>
void StaffRosterT<M>::on_disable() {
  day_end_.disconnect();
  // Cleared only if it still points here, so disabling an old roster does not drop one enabled
  // after it.
  if (instance.get() == this) instance = Ref<StaffRosterT>();
}

template <Mode M>
Cents StaffRosterT<M>::wage_of(StaffRole role) const {
  return cents_of(role == StaffRole::cashier ? cashier_wage : restocker_wage);
}

template <Mode M>
bool StaffRosterT<M>::hiring_open() const {
  const Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  // The hiring level itself is enough: with hiring_level 3, level 3 passes, but not while the
  // guide runs.
  return store.get_int(k.guide_over) == 1 && store.get_int(k.level) >= hiring_level;
}

template <Mode M>
void StaffRosterT<M>::open_page() {
  show(store_panel, false);
  show(staff_panel, true);
  // The level may have risen since the last redraw, which otherwise happens only on enabling and
  // on a change of staff.
  refresh();
  SoundBoard::play(&SoundBoard::key_sound);
}

template <Mode M>
void StaffRosterT<M>::close_page() {
  show(staff_panel, false);
  show(store_panel, true);
  SoundBoard::play(&SoundBoard::key_sound);
}

template <Mode M>
void StaffRosterT<M>::hire(int number) {
  const std::optional<StaffRole> role = role_from(number);
  if (!role) {
    Log::error(fmt::format("{}: no job numbered {} to hire for", kTypeName, number));
    return;
  }
  const std::string job = role_name(*role);
  // The first refusal that applies picks the message, so a shop below the level hears of the level
  // even when it also lacks cash. Success returns early; the refusals fall through to the error
  // sound.
  if (!hiring_open()) {
    say(fmt::format("Staff can be hired from level {}", hiring_level));
  } else if (is_hired(world().store(), M, *role)) {
    say(fmt::format("The {} is already hired", job));
  } else if (!Wallet(world(), M).can_pay(wage_of(*role))) {
    say(fmt::format("Not enough cash for a {}'s day: {}", job, format_dollars(wage_of(*role))));
  } else {
    set_hired(*role, true);
    say(fmt::format("{} hired: {} a day, paid at each day's end", capitalised(job.c_str()),
                    format_dollars(wage_of(*role))));
    SoundBoard::play(&SoundBoard::collect_sound);
    return;
  }
  SoundBoard::play(&SoundBoard::error_sound);
}

template <Mode M>
void StaffRosterT<M>::let_go(int number) {
  const std::optional<StaffRole> role = role_from(number);
  // An unknown number or a member who is not hired is passed over in silence, so a repeated press
  // does nothing.
  if (!role || !is_hired(world().store(), M, *role)) return;
  set_hired(*role, false);
  say(fmt::format("The {} has gone", role_name(*role)));
  SoundBoard::play(&SoundBoard::key_sound);
}

// Each role is tried on its own against the cash left by the one before. With 40 dollars the
// cashier's 30 is paid and the restocker's 25 is not; with 28 the cashier leaves and the restocker
// is still paid.
template <Mode M>
void StaffRosterT<M>::pay_wages(int day) {
  for (StaffRole role : kStaffRoles) {
    if (!is_hired(world().store(), M, role)) continue;
    if (Wallet(world(), M).pay_wages(wage_of(role))) {
      Log::info(fmt::format("day {}: the {} was paid {}", day, role_name(role),
                            format_dollars(wage_of(role))));
      continue;
    }
    // Nobody works unpaid: the member leaves rather than the cash going below nothing.
    set_hired(role, false);
    const std::string words = fmt::format("The {} left: the cash could not pay {} for day {}",
                                          role_name(role), format_dollars(wage_of(role)), day);
    Log::warning(words);
    say(words);
  }
}

template <Mode M>
void StaffRosterT<M>::set_hired(StaffRole role, bool hired) {
  world().store().set_int(hired_key(M, role), hired ? 1 : 0);
  refresh();
}

template <Mode M>
void StaffRosterT<M>::refresh() {
  const bool open = hiring_open();
  if (Text* lock = lock_line.get())
    lock->text =
        open ? std::string() : fmt::format("Staff can be hired from level {}", hiring_level);
  const Store& store = world().store();
  struct Line {
    StaffRole role;
    const Ref<Text>& text;
    const ObjectRef& hire_button;
    const ObjectRef& let_go_button;
    const char* does;
  };
  const Line lines[] = {
      {StaffRole::cashier, cashier_line, hire_cashier, let_go_cashier, "serves the till"},
      {StaffRole::restocker, restocker_line, hire_restocker, let_go_restocker,
       "fills the shelves from the boxes"},
  };
  for (const Line& line : lines) {
    const bool hired = is_hired(store, M, line.role);
    if (Text* text = line.text.get())
      text->text = fmt::format("{}: {}. {} a day{}", capitalised(role_name(line.role)), line.does,
                               format_dollars(wage_of(line.role)), hired ? ". Hired" : "");
    // A hired member can be let go even while hiring is closed, and at most one of the two buttons
    // shows.
    show(line.hire_button, open && !hired);
    show(line.let_go_button, hired);
  }
}

template <Mode M>
void StaffRosterT<M>::say(std::string words) {
  if (Text* notice = notice_line.get()) notice->text = std::move(words);
}

template <Mode M>
void StaffRosterT<M>::visit(FieldVisitor& v) {
  v("hiring_level", hiring_level);
  v("cashier_wage", cashier_wage);
  v("restocker_wage", restocker_wage);
  v("store_panel", store_panel);
  v("staff_panel", staff_panel);
  v("cashier_line", cashier_line);
  v("restocker_line", restocker_line);
  v("lock_line", lock_line);
  v("notice_line", notice_line);
  v("hire_cashier", hire_cashier);
  v("let_go_cashier", let_go_cashier);
  v("hire_restocker", hire_restocker);
  v("let_go_restocker", let_go_restocker);
  v.method("open_page", [this] { open_page(); });
  v.method("close_page", [this] { close_page(); });
  v.method_with<int>("hire", [this](int role) { hire(role); });
  v.method_with<int>("let_go", [this](int role) { let_go(role); });
}

// The header declares both instances extern, so they have to be made here, where the bodies are.
template class StaffRosterT<Mode::grocery>;
template class StaffRosterT<Mode::electronics>;

}  // namespace sk
