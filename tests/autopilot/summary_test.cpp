// The summary's line on the files says what the disk did not take, by name.
#include "app/autopilot/summary.h"

#include <gtest/gtest.h>

#include "common/case_names.h"

namespace sk::autopilot {
namespace {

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

}  // namespace
}  // namespace sk::autopilot
