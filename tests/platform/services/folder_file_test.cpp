// A setting that names a file names one inside its folder, or is refused with the reason.
#include "platform/services/folder_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/temp_dir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// One given name with its outcome. The text in refused is used only when inside is empty, and is
// then searched for within the error, so a fragment is enough.
struct Name {
  std::string given;
  std::string inside;  // the file it names, relative to the folder; empty when refused
  std::string refused;
};

TEST(FileInside, ANameStaysInsideItsFolderAndGoesThroughNoLink) {
  test::TempDir dir;
  const fs::path folder = dir / "data";
  fs::create_directories(folder / "cache");
  fs::create_directory(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", folder / "linked");
  // x.json is not made in elsewhere, so this link dangles; it is refused all the same.
  fs::create_symlink(dir / "elsewhere" / "x.json", folder / "x.json");
  // In "a/../../x" the first .. cancels a and the second leaves the folder, while
  // "cache/../y.json" comes back to y.json inside it. The last name gives its length, 15, so that
  // the NUL and the part after it reach the check.
  const Name cases[] = {
      {"cache/x.json", "cache/x.json", ""},
      {"remote_config.cache.json", "remote_config.cache.json", ""},
      {"new folder/x.json", "new folder/x.json", ""},
      {"cache/../y.json", "y.json", ""},
      {"../../x.json", "", "\"../../x.json\" leads out of the folder"},
      {"a/../../x", "", "\"a/../../x\" leads out of the folder"},
      {"/abs/x.json", "", "\"/abs/x.json\" is an absolute path"},
      {"linked/x.json", "",
       "\"linked/x.json\" goes through the link " + (folder / "linked").string()},
      {"x.json", "", "goes through the link"},
      {"", "", "names no file"},
      {".", "", "names no file"},
      {"cache/", "", "names no file"},
      {std::string("x.json\0/../../y", 15), "", "holds a NUL byte"},
  };
  for (const Name& c : cases) {
    SCOPED_TRACE(c.given);
    const Result<fs::path> file = file_inside(folder, c.given);
    if (c.inside.empty()) {
      ASSERT_FALSE(file);
      EXPECT_NE(file.error().find(c.refused), std::string::npos) << file.error();
    } else {
      ASSERT_TRUE(file) << file.error();
      EXPECT_EQ(file.value(), folder / c.inside);
    }
  }
}

}  // namespace
}  // namespace sk
