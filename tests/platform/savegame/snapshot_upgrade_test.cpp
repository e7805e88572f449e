// A snapshot written under the names of an earlier version is read under the present ones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/savegame/snapshot_format.h"
#include "platform/savegame/snapshot_upgrade.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {
using json = nlohmann::json;

// Field renames are listed under the present type name, so an OldBox component must be matched as
// Box before its fields are looked up: its "nam" becomes "product" through the "Box" entry.
const SnapshotRenames kRenames{
    .types = {{"OldBox", "Box"}},
    .fields = {{"Box", {{"itemsleft", "items_left"}, {"nam", "product"}}},
               {"Body", {{"isKinematic", "is_kinematic"}}}},
};

json snapshot(int version, json components) {
  return {{"format", kSnapshotFormat},
          {"version", version},
          {"objects", json::array({{{"id", "Box#1"}, {"components", std::move(components)}}})}};
}

// The reference points into doc, so doc must outlive it. On a const json, operator[] needs the key
// to be there, as snapshot() ensures.
const json& components_of(const json& doc) {
  return doc["objects"][0]["components"];
}

TEST(SnapshotUpgrade, FormerTypesAndFieldsTakeTheirPresentNames) {
  json doc = snapshot(1, {{{"type", "OldBox"}, {"fields", {{"itemsleft", 3}, {"nam", "Apple"}}}},
                          {{"type", "Body"}, {"fields", {{"isKinematic", true}, {"mass", 2}}}}});
  upgrade_snapshot(doc, kRenames);
  EXPECT_EQ(doc["version"], kSnapshotVersion);
  EXPECT_EQ(components_of(doc)[0],
            (json{{"type", "Box"}, {"fields", {{"items_left", 3}, {"product", "Apple"}}}}));
  // Body keeps its type name but still has a field renamed; mass, which is not listed, stays.
  EXPECT_EQ(components_of(doc)[1],
            (json{{"type", "Body"}, {"fields", {{"is_kinematic", true}, {"mass", 2}}}}));
}

// References sit inside field values, alone or in an array, so the upgrade has to walk the values
// too. One without a "component" key must not gain one.
TEST(SnapshotUpgrade, AReferenceToAComponentNamesItsPresentType) {
  json doc = snapshot(1, {{{"type", "Shelf"},
                           {"fields",
                            {{"box", {{"object", "Box#1"}, {"component", "OldBox"}}},
                             {"boxes", json::array({{{"object", "Box#2"}, {"component", "OldBox"}},
                                                    {{"object", "Box#3"}}})}}}}});
  upgrade_snapshot(doc, kRenames);
  const json& fields = components_of(doc)[0]["fields"];
  EXPECT_EQ(fields["box"]["component"], "Box");
  EXPECT_EQ(fields["boxes"][0]["component"], "Box");
  EXPECT_FALSE(fields["boxes"][1].contains("component"));
}

TEST(SnapshotUpgrade, AFieldUnderBothNamesKeepsThePresentOne) {
  LogCapture log;
  json doc =
      snapshot(1, {{{"type", "OldBox"}, {"fields", {{"nam", "Apple"}, {"product", "Pear"}}}}});
  upgrade_snapshot(doc, kRenames);
  // The whole fields object is compared, so the old "nam" must be gone and Pear must not be
  // replaced by Apple.
  EXPECT_EQ(components_of(doc)[0]["fields"], (json{{"product", "Pear"}}));
  EXPECT_TRUE(log.contains("'product' is read"));
}

// The present version is read as it is, and a later one stays the reader's error.
class SnapshotOfAnotherVersion : public ::testing::TestWithParam<int> {};

// The input uses a type and a field that kRenames would change, so equality shows that the upgrade
// was skipped, version number included.
TEST_P(SnapshotOfAnotherVersion, IsLeftAsItWas) {
  const json written = snapshot(GetParam(), {{{"type", "OldBox"}, {"fields", {{"nam", "Apple"}}}}});
  json doc = written;
  upgrade_snapshot(doc, kRenames);
  EXPECT_EQ(doc, written);
}

INSTANTIATE_TEST_SUITE_P(Versions, SnapshotOfAnotherVersion,
                         ::testing::Values(0, kSnapshotVersion, kSnapshotVersion + 1),
                         [](const ::testing::TestParamInfo<int>& case_info) {
                           // gtest takes only letters, digits and underscores in a case name, so
                           // each version is given a word.
                           if (case_info.param == kSnapshotVersion) return std::string("Present");
                           return case_info.param < kSnapshotVersion ? std::string("Earlier")
                                                                     : std::string("Later");
                         });

}  // namespace
}  // namespace sk::test
