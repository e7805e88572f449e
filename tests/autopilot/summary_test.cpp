// The summary says what the disk did not take, by name; what each shop served where it is not
// what was asked; and whose figures it gives.
#include "app/autopilot/summary.h"

#include <gtest/gtest.h>

#include "common/case_names.h"

namespace sk::autopilot {
namespace {

// Checks the wording of the text that game_summary builds from a run record, a money audit, a
// stuck report, a few status strings and the names of what was not saved. Two table-driven suites
// vary the unsaved names and the served customers, and leave the audit and the stuck report at
// their defaults. The last test keeps one played shop's figures fixed and flips only where they
// came from. The expected lines are spelt out in full, so a change of wording in the summary has
// to be made here as well.
struct FilesCase {
  const char* name;
  Unsaved unsaved;
  const char* line;
};

class SummaryFiles : public ::testing::TestWithParam<FilesCase> {};

TEST_P(SummaryFiles, SaysWhatWasNotSaved) {
  const FilesCase& c = GetParam();
  const RunRecord record;
  const MoneyAudit audit;
  const std::optional<Stuck> stuck;
  const std::string text = game_summary({record, audit, stuck, "ok", "ok", "", c.unsaved});
  // The added newline makes the end of the line part of the match. Without it "saves: ok" would
  // also be found in front of ", 1 snapshot not saved".
  EXPECT_NE(text.find(std::string(c.line) + "\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Summary, SummaryFiles,
    ::testing::Values(FilesCase{"AllSaved", {}, "store: ok; saves: ok"},
                      FilesCase{"OneValue",
                                {{"levelno"}, {}},
                                "store: ok, 1 value not saved: levelno; saves: ok"},
                      FilesCase{"ValuesAndSnapshots",
                                {{"Totalcash", "levelno"}, {"Shop.snapshot.json"}},
                                "store: ok, 2 values not saved: Totalcash, levelno; "
                                "saves: ok, 1 snapshot not saved: Shop.snapshot.json"}),
    test::CaseName{});

struct CustomersCase {
  const char* name;
  int asked;
  int grocery;  // served; -1 for a shop not played
  int electronics;
  const char* line;
};

class SummaryCustomers : public ::testing::TestWithParam<CustomersCase> {};

TEST_P(SummaryCustomers, SaysWhatEachShopServedWhereItIsNotWhatWasAsked) {
  const CustomersCase& c = GetParam();
  RunRecord record;
  record.seed = 3;
  record.customers_per_mode = c.asked;
  for (const auto& [mode, served] :
       {std::pair{Mode::grocery, c.grocery}, std::pair{Mode::electronics, c.electronics}}) {
    // A shop given as -1 is marked as not played, yet its served count is still set to -1. The
    // summary has to go by the played flag: in OneShopAsAsked the -1 differs from the 10 asked,
    // and the plain heading is still expected.
    record.of(mode).played = served >= 0;
    record.of(mode).served = served;
  }
  const MoneyAudit audit;
  const std::optional<Stuck> stuck;
  const Unsaved unsaved;
  const std::string text = game_summary({record, audit, stuck, "ok", "ok", "", unsaved});
  // Compares the whole first line, so extra words after the expected ones fail too.
  EXPECT_EQ(text.substr(0, text.find('\n')), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Summary, SummaryCustomers,
    ::testing::Values(
        CustomersCase{"AsAsked", 10, 10, 10,
                      "Storekeeper autopilot, seed 3, 10 customers per mode"},
        CustomersCase{"OneShopAsAsked", 10, -1, 10,
                      "Storekeeper autopilot, seed 3, 10 customers per mode"},
        CustomersCase{"TheGuidesServedMore", 1, 6, 7,
                      "Storekeeper autopilot, seed 3, customers served: grocery 6, electronics 7 "
                      "(1 asked per mode)"},
        CustomersCase{"StoppedInTheFirstShop", 100, 20, -1,
                      "Storekeeper autopilot, seed 3, customers served: grocery 20 (100 asked per "
                      "mode)"},
        CustomersCase{
            "NoShopPlayed", 5, -1, -1,
            "Storekeeper autopilot, seed 3, no shop played (5 customers asked per mode)"}),
    test::CaseName{});

TEST(SummaryStanding, SaysWhenTheFiguresAreTheGamesForAStoreThatCannotBeRead) {
  RunRecord record;
  ModeRecord& grocery = record.of(Mode::grocery);
  grocery.played = true;
  grocery.cash = 9.0;
  grocery.level = 1;
  grocery.level_tenths = 3;
  // 75 seconds must show as 00:01:15.
  grocery.shop_seconds = 75.0;
  const MoneyAudit audit;
  const std::optional<Stuck> stuck;
  const Unsaved unsaved;
  for (const bool from_store : {true, false}) {
    // grocery refers into record, so this changes what the next game_summary call reads while the
    // other figures stay the same.
    grocery.from_store = from_store;
    const std::string text = game_summary({record, audit, stuck, "ok", "ok", "", unsaved});
    EXPECT_NE(text.find(from_store ? "  cash 9.00, level 1 (3/10), game time in the shop 00:01:15\n"
                                   : "  cash 9.00, level 1 (3/10) as the game held them (the store "
                                     "cannot be read), game time in the shop 00:01:15\n"),
              std::string::npos)
        << text;
  }
}

}  // namespace
}  // namespace sk::autopilot
