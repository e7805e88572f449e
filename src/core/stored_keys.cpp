/*
 * Builds the store keys of each mode by joining fixed stems with the suffix from the mode's
 * profile. The fixed names come as a table built once per mode, while a selling price key is
 * joined on each call because it also depends on the product.
 */
#include "core/stored_keys.h"

namespace sk {
namespace {
StoredKeys make_keys(Mode mode) {
  const std::string s{profile_of(mode).key_suffix};
  // Saved values are found by this exact text, so changing a stem leaves existing saves unread.
  return StoredKeys{
      .guide_over = "guideplayer" + s,
      .cash = "Totalcash" + s,
      .energy = "TotalEnergy" + s,
      .level_progress = "progrescash" + s,
      .level = "levelno" + s,
      .at_counter = "checkInCounter" + s,
      .shop_open = "shopopen" + s,
      .intro_seen = "StartScene" + s,
      .ad_offer_delay = "timeconsume" + s,
      .rated = "RateUs",
      .boxes_on_the_way = "deliveryboxes" + s,
      .delivery_seconds_left = "deliverytime" + s,
      .cashier_hired = "staffcashier" + s,
      .restocker_hired = "staffrestocker" + s,
      .day_number = "dayno" + s,
      .day_seconds = "dayseconds" + s,
      .day_so_far = "daytoday" + s,
      .accounts = "dayaccounts" + s,
      .day_report_waiting = "dayreport" + s,
  };
}
}  // namespace

std::string selling_price_key(Mode mode, std::string_view product) {
  return "sellingprice" + std::string(product) + std::string(profile_of(mode).key_suffix);
}

const StoredKeys& keys_for(Mode mode) {
  // Both tables are built on the first call and live until exit, so returned references stay
  // valid.
  static const StoredKeys grocery = make_keys(Mode::grocery);
  static const StoredKeys electronics = make_keys(Mode::electronics);
  return mode == Mode::electronics ? electronics : grocery;
}

}  // namespace sk
