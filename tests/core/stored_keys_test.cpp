#include "core/stored_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace sk {
namespace {

TEST(StoredKeys, ElectronicsKeysAreTheGroceryKeysWithElecExceptTheSharedRating) {
  const StoredKeys& g = keys_for(Mode::grocery);
  const StoredKeys& e = keys_for(Mode::electronics);
  const std::pair<const std::string&, const std::string&> pairs[] = {
      {g.guideplayer, e.guideplayer},  {g.Totalcash, e.Totalcash},
      {g.TotalEnergy, e.TotalEnergy},  {g.progrescash, e.progrescash},
      {g.levelno, e.levelno},          {g.checkInCounter, e.checkInCounter},
      {g.shopopen, e.shopopen},        {g.StartScene, e.StartScene},
      {g.timeconsume, e.timeconsume},  {g.deliveryboxes, e.deliveryboxes},
      {g.deliverytime, e.deliverytime}};
  std::set<std::string> all;
  for (const auto& [grocery, electronics] : pairs) {
    EXPECT_EQ(electronics, grocery + "Elec");
    all.insert(grocery);
    all.insert(electronics);
  }
  EXPECT_EQ(all.size(), 22u) << "every key of a mode is its own";
  EXPECT_EQ(g.guideplayer, "guideplayer");
  EXPECT_EQ(g.checkInCounter, "checkInCounter");
  EXPECT_EQ(g.RateUs, "RateUs");
  EXPECT_EQ(e.RateUs, "RateUs");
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
  EXPECT_EQ(mode_from_currentmode(7), Mode::grocery);
}

}  // namespace
}  // namespace sk
