/*
 * Tests what happens when a saved snapshot is damaged, as a whole or in single entries. Each test
 * writes a snapshot into the save folder, by hand or by editing a real save, then opens the scene
 * and looks at the objects and the log. A snapshot that cannot be read at all leaves the scene as
 * its file describes it; one with a bad entry loses that entry only. In both cases the original
 * text is kept under a numbered name. The order matters: the snapshot must be in place before
 * open(), because the restore happens in the scene's first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/case_names.h"
#include "platform/services/log.h"
#include "shop_fixture.h"

namespace sk::test {
namespace {
using json = nlohmann::json;

// The name a damaged snapshot is kept under, counted from 1: aside("a", 2) gives "a.damaged-2".
std::string aside(const std::string& name, int n) {
  return name + ".damaged-" + std::to_string(n);
}

struct DamagedCase {
  const char* name;
  // A view with a length, not a bare pointer, so that the zero_filled case keeps its four zero
  // bytes instead of ending at the first.
  std::string_view text;
  const char* message;
};

// GoogleTest finds this through the argument's namespace and prints the name alone; otherwise a
// failure could print the text, which for deep_nesting is over 40,000 characters.
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedSnapshots : public Shop, public ::testing::WithParamInterface<DamagedCase> {};

const char* deeply_nested_snapshot() {
  // Static, because the case keeps only a view of it. The text before the brackets has 60
  // characters and opens one level, so 63 brackets reach level 64 and the 64th, at column 124, is
  // the first too deep.
  static const std::string text =
      R"({"format": "storekeeper-snapshot", "version": 1, "objects": )" + std::string(20000, '[') +
      std::string(20000, ']') + "}";
  return text.c_str();
}

TEST_P(DamagedSnapshots, AreKeptAsideAndTheSceneOpensWithoutThem) {
  const DamagedCase& c = GetParam();
  write_snapshot(snapshot_name(), std::string(c.text));
  // Set up before open(), since the messages are written while the scene's first frame plays.
  LogCapture log;
  open();
  EXPECT_TRUE(crates().empty());
  EXPECT_FLOAT_EQ(find("Counter").get_component<Till>()->cash, 10.0f) << "the scene file's";
  EXPECT_TRUE(log.contains(snapshot_origin() + ": " + c.message))
      << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains("kept aside as '" + aside(snapshot_name(), 1) + "'"));
  // The damaged text is moved away, not copied: its old name is free again, and the save() below
  // can use it.
  EXPECT_FALSE(read_snapshot(snapshot_name()));
  EXPECT_EQ(read_snapshot(aside(snapshot_name(), 1)), c.text) << "byte for byte";
  auto saved = save();
  EXPECT_TRUE(saved) << "saving goes on as before";
}

// The columns follow from the texts: the not_json case has 47 characters and fails one past them,
// at 48, while for 1e999 the column is that of its last digit, 66. Version 3 is refused, but
// version 1 is still read, as the long chain of copies at the end of the tests relies on.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSnapshots,
    ::testing::Values(
        DamagedCase{"not_json", R"({"format": "storekeeper-snapshot", "objects": [)",
                    "not valid JSON: line 1, column 48: syntax error"},
        DamagedCase{"empty", "", "not valid JSON: line 1, column 1"},
        DamagedCase{"zero_filled", std::string_view("\0\0\0\0", 4),
                    "not valid JSON: line 1, column 1: a NUL byte"},
        DamagedCase{"number_beyond_a_double",
                    R"({"format": "storekeeper-snapshot", "version": 1, "objects": [1e999]})",
                    "not valid JSON: line 1, column 66: number overflow parsing '1e999'"},
        DamagedCase{"deep_nesting", deeply_nested_snapshot(),
                    "not valid JSON: line 1, column 124: nested deeper than 64 levels"},
        DamagedCase{"not_an_object", "[1, 2]", "expected a JSON object at the top"},
        DamagedCase{"not_a_snapshot", R"({"format": "other", "version": 1, "objects": []})",
                    "not a snapshot"},
        DamagedCase{"newer_version",
                    R"({"format": "storekeeper-snapshot", "version": 3, "objects": []})",
                    "version 3 is not the version 2 this game reads"},
        DamagedCase{"version_as_text",
                    R"({"format": "storekeeper-snapshot", "version": "1", "objects": []})",
                    "expected a whole-number 'version'"},
        DamagedCase{"objects_not_a_list",
                    R"({"format": "storekeeper-snapshot", "version": 1, "objects": {}})",
                    "expected an 'objects' array"}),
    CaseName{});

// The number 1 is taken, so the new damaged text must get 2. Reusing 1 would destroy the only copy
// of the earlier one.
TEST_F(Shop, ASecondDamagedSnapshotDoesNotReplaceTheFirst) {
  write_snapshot(aside(snapshot_name(), 1), "the earlier one");
  write_snapshot(snapshot_name(), "{");
  open();
  EXPECT_EQ(read_snapshot(aside(snapshot_name(), 1)), "the earlier one");
  EXPECT_EQ(read_snapshot(aside(snapshot_name(), 2)), "{");
}

/// Which saved entry a case spoils, and so what must be missing afterwards.
enum class Spoiled { pear, counter, extra };

struct BadEntry {
  const char* name;
  Spoiled spoiled;
  std::function<void(json& entry)> spoil;  // for `extra`, fills the added entry
  const char* message;
};

// Prints the name only, as the function inside a case has no readable form.
void PrintTo(const BadEntry& c, std::ostream* os) {
  *os << c.name;
}

class BadEntries : public Shop, public ::testing::WithParamInterface<BadEntry> {
 protected:
  /// A good snapshot of two crates and a busy till, with one entry spoilt as the case says.
  void write_spoilt_snapshot() {
    open();
    deliver({1, 0, 0}, "Apple", 2);
    deliver({2, 0, 0}, "Pear", 3);
    find("Counter").get_component<Till>()->cash = 20.0f;
    find("Counter").get_component<Till>()->served = 5;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(save());
    // With no snapshot to read, the empty text makes parse() throw, so the test fails here and not
    // later with a confusing result.
    json doc = json::parse(read_snapshot(snapshot_name()).value_or(""));
    json& objects = doc["objects"];
    const BadEntry& c = GetParam();
    for (json& entry : objects) {
      // The test for "prefab" has to come first. On a json that is not const, operator[] adds a
      // missing key, so looking up "product" in the counter's entry would write a null field into
      // its Till and spoil an entry meant to stay good.
      const bool pear =
          entry.contains("prefab") && entry["components"][0]["fields"]["product"] == "Pear";
      if ((c.spoiled == Spoiled::pear && pear) ||
          (c.spoiled == Spoiled::counter && entry["id"] == "counter"))
        c.spoil(entry);
    }
    // Added after the loop, because growing the array inside it would invalidate the loop's
    // iterators.
    if (c.spoiled == Spoiled::extra) {
      objects.push_back(json::object());
      c.spoil(objects.back());
    }
    write_snapshot(snapshot_name(), doc.dump());
    // Ends with a fresh world and no open scene, so that the test can start its log capture before
    // the restore.
    new_run();
  }

  std::vector<std::string> products() {
    std::vector<std::string> found;
    for (GameObject* c : crates()) found.push_back(c->get_component<Crate>()->product);
    // Sorted so that the comparison does not depend on the order in which the crates were
    // restored.
    std::sort(found.begin(), found.end());
    return found;
  }

  void expect_the_good_entries_restored() {
    const BadEntry& c = GetParam();
    const std::vector<std::string> expected = c.spoiled == Spoiled::pear
                                                  ? std::vector<std::string>{"Apple"}
                                                  : std::vector<std::string>{"Apple", "Pear"};
    EXPECT_EQ(products(), expected);
    const Till& till = *find("Counter").get_component<Till>();
    // A spoilt entry changes nothing, not even its good fields.
    EXPECT_FLOAT_EQ(till.cash, c.spoiled == Spoiled::counter ? 10.0f : 20.0f);
    // The saved entry holds 5 and the scene file 1. In number_beyond_a_float only cash is spoilt,
    // yet served must stay at 1 as well.
    EXPECT_EQ(till.served, c.spoiled == Spoiled::counter ? 1 : 5);
  }
};

TEST_P(BadEntries, AreReportedAndLeftOutAlone) {
  write_spoilt_snapshot();
  // Read before open(), which puts a snapshot without the bad entry under this name.
  const std::optional<std::string> spoilt = read_snapshot(snapshot_name());
  ASSERT_TRUE(spoilt);
  {
    LogCapture log;
    open();
    EXPECT_TRUE(log.contains(GetParam().message)) << GetParam().message;
    EXPECT_TRUE(log.contains("snapshot " + snapshot_origin() + ": "));
    // Exactly one, so that a bad entry cannot take good ones with it.
    EXPECT_EQ(log.count("the entry is left out"), 1);
    expect_the_good_entries_restored();
  }
  EXPECT_EQ(read_snapshot(aside(snapshot_name(), 1)), spoilt) << "the whole snapshot is kept aside";

  // The snapshot left behind holds the good entries only.
  new_run();
  LogCapture next;
  open();
  // The test does not call save() after spoiling the snapshot, so the good one read here was left
  // by the run before. Without that, the same entry would be reported again at every start.
  EXPECT_FALSE(next.contains("left out"));
  expect_the_good_entries_restored();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadEntries,
    ::testing::Values(
        BadEntry{"unknown_template", Spoiled::extra,
                 [](json& e) {
                   // A braced list of pairs that each begin with a text becomes a JSON object,
                   // here one with two keys.
                   e = {{"id", "Ghost#1"}, {"prefab", "Ghost"}};
                 },
                 "object 'Ghost#1', field 'prefab': template 'Ghost'"},
        BadEntry{"template_outside_the_folder", Spoiled::extra,
                 [](json& e) {
                   e = {{"id", "Ghost#1"}, {"prefab", "../scenes/Shop"}};
                 },
                 "field 'prefab': template '../scenes/Shop': not a plain file name"},
        BadEntry{"number_beyond_a_float", Spoiled::counter,
                 [](json& e) { e["components"][0]["fields"]["cash"] = 1e300; },
                 "object 'counter', component 'Till', field 'cash': expected a number"},
        BadEntry{"no_id", Spoiled::extra,
                 [](json& e) {
                   e = {{"prefab", "Crate"}};
                 },
                 "field 'id': expected a non-empty text"},
        BadEntry{"not_in_the_scene", Spoiled::extra,
                 [](json& e) {
                   // Without "prefab" an entry describes an object the scene file already has, so
                   // an unknown id cannot be met by making a copy.
                   e = {{"id", "gone"}};
                 },
                 "object 'gone', field 'id': no object of the scene has this id"},
        BadEntry{"not_a_description", Spoiled::extra, [](json& e) { e = 7; },
                 "expected an object description"},
        BadEntry{"unknown_component", Spoiled::pear,
                 [](json& e) {
                   // The crate's own component stays good, yet the whole entry is dropped for the
                   // extra one.
                   e["components"].push_back({{"type", "Nope"}});
                 },
                 "component 'Nope': the object has no such component"},
        BadEntry{"unknown_field", Spoiled::pear,
                 [](json& e) { e["components"][0]["fields"]["nope"] = 1; },
                 "component 'Crate', field 'nope': unknown field"},
        BadEntry{"wrong_kind", Spoiled::pear,
                 [](json& e) { e["components"][0]["fields"]["left"] = "many"; },
                 "component 'Crate', field 'left': expected a whole number"},
        BadEntry{"too_big", Spoiled::pear,
                 [](json& e) { e["components"][0]["fields"]["left"] = 1e12; },
                 "field 'left': expected a whole number"},
        BadEntry{"bad_placement", Spoiled::pear,
                 [](json& e) {
                   // JSON has no way to write NaN as a number, so the bad element is a text
                   // between two good numbers.
                   e["position"] = {0, "nan", 0};
                 },
                 "field 'position': expected an array of 3 finite numbers"},
        BadEntry{"no_rotation", Spoiled::pear,
                 [](json& e) {
                   // Four finite numbers, but of length zero, which cannot be scaled to a unit
                   // quaternion.
                   e["rotation"] = {0, 0, 0, 0};
                 },
                 "field 'rotation': expected a rotation"},
        BadEntry{"wrong_element", Spoiled::counter,
                 [](json& e) {
                   // The null is accepted as an empty reference, so the message must name element
                   // 1 and not 0.
                   e["components"][0]["fields"]["queue"] = {nullptr, "x"};
                 },
                 "object 'counter', component 'Till', field 'queue[1]': expected {\"object\": id}"},
        BadEntry{"a_component_of_another_kind", Spoiled::counter,
                 [](json& e) {
                   // Object and component both exist; only the type is wrong, since the queue
                   // holds references to Crate.
                   e["components"][0]["fields"]["queue"] = {
                       {{"object", "counter"}, {"component", "Till"}}};
                 },
                 "field 'queue[0]': 'Till' is not a 'Crate'"}),
    CaseName{});

TEST_F(Shop, AReferenceToALeftOutEntryKeepsTheFieldsSceneValue) {
  open();
  GameObject& pear = deliver({2, 0, 0}, "Pear", 3);
  find("Counter").get_component<Till>()->last_crate = pear.ref();
  find("Counter").get_component<Till>()->cash = 20.0f;
  ASSERT_TRUE(save());
  json doc = json::parse(read_snapshot(snapshot_name()).value_or(""));
  // Only one crate was delivered, so this spoils just that entry and leaves the till's reference
  // to it pointing at nothing.
  for (json& entry : doc["objects"])
    if (entry.contains("prefab")) entry["components"][0]["fields"]["left"] = "many";
  write_snapshot(snapshot_name(), doc.dump());

  new_run();
  LogCapture log;
  open();
  EXPECT_TRUE(crates().empty());
  const Till& till = *find("Counter").get_component<Till>();
  EXPECT_FALSE(till.last_crate);
  // Unlike a spoilt field, a reference with no target costs only itself: last_crate stays empty as
  // in the scene, while cash is restored.
  EXPECT_FLOAT_EQ(till.cash, 20.0f) << "the rest of the entry is restored";
  EXPECT_TRUE(log.contains("field 'last_crate': refers to 'Crate#1', which is not in the scene"));
}

// A chain of copies each inside the one before, far deeper than any shop: each stays at the
// top of the scene beyond the depth the game keeps, instead of exhausting the stack.
TEST_F(Shop, ACopyChainDeeperThanAnyShopIsCutWhereItGetsTooDeep) {
  constexpr int kChain = 20000;
  json doc = {{"format", "storekeeper-snapshot"}, {"version", 1}, {"objects", json::array()}};
  for (int i = 0; i < kChain; ++i) {
    json entry = {{"id", fmt::format("Crate#{}", i)}, {"prefab", "Crate"}};
    // Each copy names the one before it, so a parent is always listed ahead of its child.
    if (i > 0) entry["parent"] = fmt::format("Crate#{}", i - 1);
    doc["objects"].push_back(std::move(entry));
  }
  write_snapshot(snapshot_name(), doc.dump());
  LogCapture log;
  open();
  // Every 65th copy starts a chain of its own: 64 copies above one another under it.
  EXPECT_EQ(crates().size(), static_cast<std::size_t>((kChain + 64) / 65));
  EXPECT_TRUE(
      log.contains("object 'Crate#65', field 'parent': 'Crate#64' is 64 levels deep "
                   "already; the object stays where it is in the tree"));
  // Checks that the limit is not one step early: Crate#63 must still accept Crate#64 as its child.
  EXPECT_FALSE(log.contains("'Crate#63' is 64 levels deep"));
}

}  // namespace
}  // namespace sk::test
