/*
 * Takes a shop's figures from booking to storage and back. count_booking adds wallet changes to a
 * day, total_of sums days, and the text functions write JSON that the parse functions read.
 * to_json and from_json must agree on key names and types, so a new figure belongs in both, and in
 * total_of. Reading is all or nothing: one bad figure rejects its day, and one bad day rejects the
 * accounts.
 */
#include "core/day_figures.h"

#include <nlohmann/json.hpp>

#include "platform/services/json_text.h"

namespace sk {
namespace {
using nlohmann::json;

json to_json(const DayFigures& d) {
  return json{{"day", d.day},
              {"customers", d.customers},
              {"items_sold", d.items_sold},
              {"takings", d.takings},
              {"stock", d.stock},
              {"rewards", d.rewards},
              {"wages", d.wages},
              {"speed_ups", d.speed_ups},
              {"energy_spent", d.energy_spent},
              {"longest_wait", d.longest_wait}};
}

template <class T>
bool read_whole(const json& j, const char* key, T& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  // Read as 64 bits and checked before the cast, so a number too large for T is refused instead of
  // wrapping.
  const auto value = it->template get<std::int64_t>();
  if (value < 0 || value > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(value);
  return true;
}

bool read_seconds(const json& j, const char* key, double& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  // `out` is written before the range check, so its value counts only when the answer is true.
  out = it->get<double>();
  return out >= 0.0 && out < 1e9;
}

std::optional<DayFigures> from_json(const json& j) {
  if (!j.is_object()) return std::nullopt;
  DayFigures d;
  double energy = 0.0;
  const auto items = j.find("items_sold");
  // The exact size is settled first, because the loop below indexes the JSON array by the
  // positions of `items_sold`.
  if (items == j.end() || !items->is_array() || items->size() != d.items_sold.size())
    return std::nullopt;
  for (std::size_t i = 0; i < d.items_sold.size(); ++i) {
    const json& n = (*items)[i];
    if (!n.is_number_integer() || n.get<std::int64_t>() < 0 ||
        n.get<std::int64_t>() > 1'000'000'000)
      return std::nullopt;
    d.items_sold[i] = n.get<int>();
  }
  // The chain stops at the first figure that fails; day 0 passes read_whole but is refused here,
  // as days count from 1.
  const bool whole = read_whole(j, "day", d.day) && d.day >= 1 &&
                     read_whole(j, "customers", d.customers) &&
                     read_whole(j, "takings", d.takings) && read_whole(j, "stock", d.stock) &&
                     read_whole(j, "rewards", d.rewards) && read_whole(j, "wages", d.wages) &&
                     read_whole(j, "speed_ups", d.speed_ups);
  if (!whole || !read_seconds(j, "energy_spent", energy) ||
      !read_seconds(j, "longest_wait", d.longest_wait))
    return std::nullopt;
  d.energy_spent = static_cast<float>(energy);
  return d;
}
}  // namespace

int DayFigures::best_seller() const {
  int best = -1;
  // Only a strictly larger count replaces the best, so {2, 5, 5} gives index 1, and {0, 0, 0}
  // leaves -1.
  for (int i = 0; i < static_cast<int>(items_sold.size()); ++i)
    if (items_sold[static_cast<std::size_t>(i)] > 0 &&
        (best < 0 ||
         items_sold[static_cast<std::size_t>(i)] > items_sold[static_cast<std::size_t>(best)]))
      best = i;
  return best;
}

void count_booking(DayFigures& day, const WalletChange& change, float energy_before) {
  switch (change.entry) {
    case WalletEntry::payment:
      day.takings += change.amount;
      break;
    case WalletEntry::order:
      // Orders are booked as negative amounts: -250 raises `stock` by 250. Wages below work the
      // same way.
      day.stock -= change.amount;
      break;
    case WalletEntry::bonus:
    case WalletEntry::reward:
      day.rewards += change.amount;
      break;
    case WalletEntry::wages:
      day.wages -= change.amount;
      break;
    case WalletEntry::speed_up:
      day.speed_ups += 1;
      // `change.energy` is the energy left after the booking, so 5 before and 3 after count as 2
      // spent.
      day.energy_spent += energy_before - change.energy;
      break;
    case WalletEntry::energy_reward:
      break;
  }
}

DayFigures total_of(const std::vector<DayFigures>& days) {
  DayFigures total;
  total.day = days.empty() ? 1 : days.back().day;
  for (const DayFigures& d : days) {
    total.customers += d.customers;
    for (std::size_t i = 0; i < total.items_sold.size(); ++i)
      total.items_sold[i] += d.items_sold[i];
    total.takings += d.takings;
    total.stock += d.stock;
    total.rewards += d.rewards;
    total.wages += d.wages;
    total.speed_ups += d.speed_ups;
    total.energy_spent += d.energy_spent;
    // The longest wait is a maximum, not a sum: days with 12 and 40 seconds total 40.
    total.longest_wait = std::max(total.longest_wait, d.longest_wait);
  }
  return total;
}

std::string day_text(const DayFigures& day) {
  return to_json(day).dump();
}

std::string accounts_text(const std::vector<DayFigures>& days) {
  json all = json::array();
  for (const DayFigures& d : days) all.push_back(to_json(d));
  return all.dump();
}

std::optional<DayFigures> parse_day(std::string_view text) {
  auto parsed = parse_json_text(text);
  if (!parsed) return std::nullopt;
  return from_json(parsed.value());
}

std::optional<std::vector<DayFigures>> parse_accounts(std::string_view text) {
  auto parsed = parse_json_text(text);
  if (!parsed || !parsed.value().is_array()) return std::nullopt;
  std::vector<DayFigures> days;
  // An empty array gives an empty list, which callers can tell from the nullopt of unreadable
  // text.
  for (const json& j : parsed.value()) {
    auto d = from_json(j);
    if (!d) return std::nullopt;
    days.push_back(*d);
  }
  return days;
}

}  // namespace sk
