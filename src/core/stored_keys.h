#pragma once
// Every key of fixed name the game keeps in the store, per mode.
#include <string>
#include <string_view>

#include "core/mode.h"

namespace sk {

/// The keys of one mode: the grocery names, with "Elec" appended in the electronics mode.
/// "RateUs" is the one key both modes share.
struct StoredKeys {
  std::string guide_over;        // int, 1 once the mode's guide is over
  std::string cash;              // float, dollars: whole cents, written only by the wallet
  std::string energy;            // float, 3 on the first run
  std::string level_progress;    // float, 0.0 to 1.0 in tenths
  std::string level;             // int, 1 on the first run and when unreadable
  std::string at_counter;        // int, 1 while stationed at the counter
  std::string shop_open;         // text "true" / "false"
  std::string intro_seen;        // int, 1 once the mode's intro was seen
  std::string ad_offer_delay;    // float, seconds until the timed ad offer
  std::string rated;             // text "No" / "Yes", shared by both modes
  std::string boxes_on_the_way;  // text, the boxes of a paid order on its way, by template name
  std::string delivery_seconds_left;  // float, seconds left until that order arrives
  std::string cashier_hired;          // int, 1 while a cashier is hired
  std::string restocker_hired;        // int, 1 while a restocker is hired
  std::string day_number;             // int, the shop's day after the guide; 1 when absent
  std::string day_seconds;            // float, seconds the sign was open on that day
  std::string day_so_far;             // text, that day's figures as they stand (JSON)
  std::string accounts;               // text, the days ended, oldest first (JSON array)
  std::string day_report_waiting;     // int, 1 while the report of the day ended is shown
};

/// The keys of `mode`, built once.
const StoredKeys& keys_for(Mode mode);
/// float: the selling price the player set for `product` of `mode` ("sellingpriceApple",
/// "sellingpriceMouseElec"); absent until the player moves that product's price slider.
std::string selling_price_key(Mode mode, std::string_view product);

/// Read defaults that differ from the store's 0 / 0.0 / empty text.
inline constexpr float kTimeconsumeDefault = 80.0f;
inline constexpr float kTimeconsumeElecAltDefault = 60.0f;
inline constexpr const char* kRateUsDefault = "No";
/// First-run values.
inline constexpr float kFirstRunEnergy = 3.0f;
inline constexpr int kFirstRunLevel = 1;

}  // namespace sk
