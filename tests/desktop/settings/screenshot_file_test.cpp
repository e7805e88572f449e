// The player's screenshots: a new file for each, never over another and never through a link.
#include "app/desktop/screenshot_file.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "common/set_environment.h"
#include "common/temp_dir.h"

namespace sk::desktop {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing picture fails the comparison
// instead of throwing.
std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A fixed time, so the expected names can be written out. std::tm counts years from 1900 and
// months from 0, so these fields mean 2027-01-04 08:05:09.
std::tm a_moment() {
  std::tm when{};
  when.tm_year = 2027 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 4;
  when.tm_hour = 8;
  when.tm_min = 5;
  when.tm_sec = 9;
  return when;
}

TEST(ScreenshotFile, EachPictureOfTheSameSecondGetsANewName) {
  test::TempDir dir;
  // Not created here: the first save has to make the folder itself.
  const fs::path folder = dir / "screenshots";
  std::vector<fs::path> saved;
  for (const char* picture : {"first", "second", "third"}) {
    auto file = save_new_screenshot(folder, a_moment(), picture);
    ASSERT_TRUE(file.ok()) << file.error();
    saved.push_back(file.value());
  }
  EXPECT_EQ(saved[0], folder / "storekeeper-2027-01-04_08-05-09.png");
  EXPECT_EQ(saved[1], folder / "storekeeper-2027-01-04_08-05-09-2.png");
  EXPECT_EQ(saved[2], folder / "storekeeper-2027-01-04_08-05-09-3.png");
  // Read back only after all three saves, so a later picture written over the first would show
  // here.
  EXPECT_EQ(read_all(saved[0]), "first");
  EXPECT_EQ(read_all(saved[2]), "third");
}

TEST(ScreenshotFile, ALinkInTheNamesPlaceIsPassedByNotFollowed) {
  test::TempDir dir;
  std::ofstream(dir / "victim.txt") << "not the game's";
  fs::create_directories(dir / "screenshots");
  // The link takes the first name this moment would give, so the save must move on to number 2 and
  // leave the link's target as it was.
  fs::create_symlink(dir / "victim.txt", dir / "screenshots" / screenshot_name(a_moment(), 1));
  auto file = save_new_screenshot(dir / "screenshots", a_moment(), "picture");
  ASSERT_TRUE(file.ok()) << file.error();
  EXPECT_EQ(file.value().filename(), screenshot_name(a_moment(), 2));
  EXPECT_EQ(read_all(dir / "victim.txt"), "not the game's");
}

TEST(ScreenshotFile, AFolderThatCannotBeMadeIsSaid) {
  test::TempDir dir;
  // A plain file stands where a parent folder is needed, so no folder can be made beneath it.
  std::ofstream(dir / "a file") << "x";
  auto file = save_new_screenshot(dir / "a file" / "screenshots", a_moment(), "picture");
  ASSERT_FALSE(file.ok());
  EXPECT_NE(file.error().find("cannot make the folder"), std::string::npos) << file.error();
}

TEST(ScreenshotFile, TheFolderIsTheDataFoldersAndIsShownFromHome) {
  const test::SetEnvironment home("HOME", "/home/player");
  {
    const test::SetEnvironment data("XDG_DATA_HOME", "/srv/mine");
    EXPECT_EQ(screenshot_folder(), fs::path("/srv/mine/storekeeper/screenshots"));
  }
  const test::SetEnvironment data("XDG_DATA_HOME", "");
  EXPECT_EQ(screenshot_folder(), fs::path("/home/player/.local/share/storekeeper/screenshots"));
  EXPECT_EQ(shown_path("/home/player/.local/share/storekeeper/screenshots/a.png"),
            "~/.local/share/storekeeper/screenshots/a.png");
  // This path begins with the same characters as the home folder but lies in another one, so only
  // whole folder names may match before "~" is put in.
  EXPECT_EQ(shown_path("/home/playerone/a.png"), "/home/playerone/a.png");
}

}  // namespace
}  // namespace sk::desktop
