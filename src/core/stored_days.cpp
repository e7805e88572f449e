/*
 * Reads and writes a mode's ended days and its running day as text in the store, setting
 * unreadable text aside before going on with empty figures.
 */
#include "core/stored_days.h"

#include <fmt/format.h>

#include "core/stored_keys.h"
#include "platform/services/log.h"
#include "platform/store/store.h"

namespace sk {
namespace {
// What could not be read is kept beside its key, so nothing the player had is lost.
void keep_aside(Store& store, const std::string& key) {
  Log::error(fmt::format("the stored '{}' cannot be read; kept as '{}.damaged'", key, key));
  store.set_string(key + ".damaged", store.get_string(key));
}
}  // namespace

std::vector<DayFigures> stored_accounts(Store& store, Mode mode) {
  const std::string& key = keys_for(mode).accounts;
  if (!store.has_key(key)) return {};
  auto days = parse_accounts(store.get_string(key));
  if (days) return std::move(*days);
  keep_aside(store, key);
  // Must follow `keep_aside`, which copies the text that this overwrites.
  store_accounts(store, mode, {});
  return {};
}

void store_accounts(Store& store, Mode mode, const std::vector<DayFigures>& days) {
  store.set_string(keys_for(mode).accounts, accounts_text(days));
}

DayFigures stored_today(Store& store, Mode mode) {
  const StoredKeys& k = keys_for(mode);
  DayFigures fresh;
  // A stored day number of 0 or less counts as day 1.
  fresh.day = std::max(1, store.get_int(k.day_number, 1));
  if (!store.has_key(k.day_so_far)) return fresh;
  auto today = parse_day(store.get_string(k.day_so_far));
  // Figures count only for the stored day number: with day 5 stored, figures of day 4 are passed
  // over and a fresh day 5 is returned.
  if (today && today->day == fresh.day) return *today;
  if (!today) keep_aside(store, k.day_so_far);
  return fresh;
}

void store_today(Store& store, Mode mode, const DayFigures& today) {
  const StoredKeys& k = keys_for(mode);
  // Both keys are written together, since `stored_today` accepts the figures only when their days
  // agree.
  store.set_int(k.day_number, today.day);
  store.set_string(k.day_so_far, day_text(today));
}

}  // namespace sk
