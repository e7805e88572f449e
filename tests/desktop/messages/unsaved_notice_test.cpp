// The window's message while the disk refuses what the game saves: it names what waits.
#include "app/desktop/unsaved_notice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/case_names.h"

namespace sk::desktop {
namespace {

using ::testing::HasSubstr;

struct NoticeCase {
  const char* name;
  Unsaved unsaved;
  const char* waiting;  // what the message names
};

// Adds nothing of its own; it gives TEST_P a suite name and the parameter type that GetParam()
// returns.
class UnsavedNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(UnsavedNotice, NamesWhatWaitsAndWhatQuittingLoses) {
  const std::string message = unsaved_message(GetParam().unsaved);
  EXPECT_THAT(message, HasSubstr(GetParam().waiting));
  EXPECT_THAT(message, HasSubstr("quitting now loses them"));
}

// The count decides between singular and plural: one name gives "1 value (Totalcash)", two give "2
// values (Totalcash, levelno)", in the order listed. The text for "Both" stops before the
// snapshot's name, so it checks how the two parts are joined but not that name.
INSTANTIATE_TEST_SUITE_P(
    Window, UnsavedNotice,
    ::testing::Values(NoticeCase{"OneValue", {{"Totalcash"}, {}}, "1 value (Totalcash)"},
                      NoticeCase{"Snapshots",
                                 {{}, {"GamePlay.snapshot.json"}},
                                 "1 shop snapshot (GamePlay.snapshot.json)"},
                      NoticeCase{"Both",
                                 {{"Totalcash", "levelno"}, {"GamePlay.snapshot.json"}},
                                 "2 values (Totalcash, levelno) and 1 shop snapshot"}),
    test::CaseName{});

TEST(UnsavedNoticeWhenAllIsSaved, IsEmpty) {
  EXPECT_EQ(unsaved_message({}), "");
}

}  // namespace
}  // namespace sk::desktop
