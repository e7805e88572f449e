/*
 * Pins down the names under which each shop mode stores its progress, and the fixed tables that
 * describe a mode. The first test walks the grocery and electronics keys side by side and checks
 * the suffix rule and that no two keys collide; the second checks product order, scene names and
 * how the stored menu value becomes a mode. The expected names are spelled out because renaming a
 * key would leave values already stored under the old name unread.
 */
#include "core/stored_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace sk {
namespace {

TEST(StoredKeys, ElectronicsKeysAreTheGroceryKeysWithElecExceptTheSharedRating) {
  const StoredKeys& g = keys_for(Mode::grocery);
  const StoredKeys& e = keys_for(Mode::electronics);
  // The pairs refer to the keys without copying them. A key added to StoredKeys needs a line here
  // and a higher total below; the shared rating stays out, since it breaks the suffix rule.
  const std::pair<const std::string&, const std::string&> pairs[] = {
      {g.guide_over, e.guide_over},
      {g.cash, e.cash},
      {g.energy, e.energy},
      {g.level_progress, e.level_progress},
      {g.level, e.level},
      {g.at_counter, e.at_counter},
      {g.shop_open, e.shop_open},
      {g.intro_seen, e.intro_seen},
      {g.ad_offer_delay, e.ad_offer_delay},
      {g.boxes_on_the_way, e.boxes_on_the_way},
      {g.delivery_seconds_left, e.delivery_seconds_left},
      {g.cashier_hired, e.cashier_hired},
      {g.restocker_hired, e.restocker_hired},
      {g.day_number, e.day_number},
      {g.day_seconds, e.day_seconds},
      {g.day_so_far, e.day_so_far},
      {g.accounts, e.accounts},
      {g.day_report_waiting, e.day_report_waiting}};
  std::set<std::string> all;
  for (const auto& [grocery, electronics] : pairs) {
    EXPECT_EQ(electronics, grocery + "Elec");
    all.insert(grocery);
    all.insert(electronics);
  }
  // 18 pairs give 36 names; two equal names would merge in the set and lower the count.
  EXPECT_EQ(all.size(), 36u) << "every key of a mode is its own";
  EXPECT_EQ(g.guide_over, "guideplayer");
  EXPECT_EQ(g.at_counter, "checkInCounter");
  EXPECT_EQ(g.rated, "RateUs");
  EXPECT_EQ(e.rated, "RateUs");
}

TEST(ModeProfiles, ProductsScenesAndTheMenuValue) {
  EXPECT_EQ(product_index(Mode::grocery, "Pear"), 2);
  EXPECT_EQ(product_index(Mode::electronics, "Iphone"), 1);
  EXPECT_EQ(product_index(Mode::grocery, "apple"), -1) << "names compare case-sensitively";
  EXPECT_EQ(product_index(Mode::grocery, "Mouse"), -1);
  EXPECT_EQ(profile_of(Mode::grocery).gameplay_scene, "GamePlay");
  EXPECT_EQ(profile_of(Mode::electronics).gameplay_scene, "GpHandlerElec");
  EXPECT_EQ(mode_from_currentmode(0), Mode::electronics);
  EXPECT_EQ(mode_from_currentmode(1), Mode::grocery);
  // A value other than 0 and 1 falls to the grocery shop.
  EXPECT_EQ(mode_from_currentmode(7), Mode::grocery);
}

}  // namespace
}  // namespace sk
