// A chart that cannot be written is a warning at the end of the summary, never the end of the
// run: the summary comes out whole first, and the run ends with the warning's exit code.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/temp_dir.h"
#include "runner.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;

struct UnwritableChart {
  const char* name;
  // Makes `data` a folder the chart cannot be written in; true to play as an ordinary user
  // (for whom permissions hold).
  bool (*spoil)(const std::filesystem::path& data);
  const char* refused;  // the file the folder refused: the chart is written beside, then renamed
  const char* reason;
};

class ChartCannotBeWritten : public ::testing::TestWithParam<UnwritableChart> {};

TEST_P(ChartCannotBeWritten, TheSummaryComesWholeAndTheChartIsAWarning) {
  const UnwritableChart& c = GetParam();
  TempDir data;
  const bool as_ordinary_user = c.spoil(data.path());
  const RunnerResult run =
      run_runner({"--mode", "grocery", "--customers", "2", "--quiet", "--data-dir",
                  data.path().string(), "--content-dir", SK_CONTENT_DIR},
                 as_ordinary_user ? &data.path() : nullptr);
  chmod(data.path().c_str(), 0755);
  EXPECT_EQ(run.exit_code, 3) << run.out << run.err;
  EXPECT_THAT(run.out, HasSubstr("served 6 customers"));
  EXPECT_THAT(run.out, HasSubstr("money audit: "));
  const std::string chart = (data / c.refused).string();
  EXPECT_THAT(run.out, HasSubstr("chart: none (cannot write the chart: " + chart +
                                 " cannot be written: " + c.reason + ")"));
  EXPECT_LT(run.out.find("game time: "), run.out.find("chart: ")) << "the summary came first";
  EXPECT_THAT(run.out, HasSubstr("speed: ")) << "the run went on to its end";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ChartCannotBeWritten,
    ::testing::Values(UnwritableChart{"a read-only data folder",
                                      [](const std::filesystem::path& data) {
                                        chmod(data.c_str(), 0555);
                                        return true;
                                      },
                                      "autopilot-chart.png.writing", "Permission denied"},
                      UnwritableChart{"a folder where the chart would go",
                                      [](const std::filesystem::path& data) {
                                        std::filesystem::create_directory(data /
                                                                          "autopilot-chart.png");
                                        return false;
                                      },
                                      "autopilot-chart.png", "Is a directory"}),
    CaseName{});

}  // namespace
}  // namespace sk::test
