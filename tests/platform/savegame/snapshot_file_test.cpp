/*
 * Checks how saves reach the disk and what a later run makes of the leftovers. A save writes a
 * temp file and renames it over the snapshot, so a crash or a failed write leaves the earlier
 * snapshot whole. The fixture tests drive open, deliver and save, with files or folders planted in
 * the way. The path tests hold a snapshot's name to a single file inside the save folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/savegame/snapshot_file.h"
#include "platform/services/log.h"
#include "shop_fixture.h"

namespace sk::test {
namespace {

// Binary mode keeps line endings as written, so two reads can be compared byte for byte.
std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool any_damaged_copy(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

TEST_F(Shop, ALeftoverTempFileFromACrashIsIgnored) {
  open();
  deliver({1, 0, 0}, "Apple", 2);
  ASSERT_TRUE(save());
  // A crash in the middle of the next save left half a file behind.
  std::ofstream(snapshot_temp_path(snapshot_file()), std::ios::binary) << R"({"format": "stor)";

  // The temporary stream above closes at the end of its statement, so the half-written file is on
  // disk before the next run starts.
  new_run();
  LogCapture log;
  open();
  EXPECT_EQ(crates().size(), 1u);
  EXPECT_FALSE(any_damaged_copy(saves.path()));
  ASSERT_TRUE(save());
  EXPECT_FALSE(std::filesystem::exists(snapshot_temp_path(snapshot_file())))
      << "the next save goes through the temp file and renames it";
}

TEST_F(Shop, ALeftoverTempFileWithoutASnapshotRestoresNothing) {
  std::ofstream(snapshot_temp_path(snapshot_file()), std::ios::binary) << "{";
  LogCapture log;
  open();
  EXPECT_TRUE(crates().empty());
  EXPECT_FALSE(log.contains("snapshot "));
  EXPECT_FALSE(any_damaged_copy(saves.path()));
}

TEST_F(Shop, ASaveThatCannotBeWrittenLeavesTheEarlierSnapshot) {
  open();
  deliver({1, 0, 0}, "Apple", 2);
  ASSERT_TRUE(save());
  const std::string earlier = read_text(snapshot_file());
  // Something in the way of the temp file makes the write fail.
  std::filesystem::create_directory(snapshot_temp_path(snapshot_file()));
  deliver({2, 0, 0}, "Pear", 1);
  LogCapture log;
  auto failed = save();
  // Stops the test if the save went through, because error() below needs a failure to read.
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find(snapshot_file().string()), std::string::npos) << failed.error();
  EXPECT_TRUE(log.contains("the earlier snapshot stays"));
  EXPECT_EQ(read_text(snapshot_file()), earlier);
}

TEST(SnapshotPath, StaysInsideTheSaveFolder) {
  struct Case {
    const char* name;
    bool allowed;
  };
  // Two leading dots alone do not refuse a name: "..snapshot" is a plain file name, while ".." is
  // the parent folder.
  const Case cases[] = {{"GamePlay.snapshot.json", true},
                        {"..snapshot", true},
                        {"", false},
                        {".", false},
                        {"..", false},
                        {"../GamePlay.json", false},
                        {"a/b", false},
                        {"/etc/passwd", false}};
  for (const Case& c : cases) {
    auto path = snapshot_path("saves", c.name);
    EXPECT_EQ(path.ok(), c.allowed) << c.name;
    if (path) {
      EXPECT_EQ(path.value(), std::filesystem::path("saves") / c.name);
    }
  }
}

TEST_F(Shop, ASaveUnderAnUnsafeNameWritesNothing) {
  const SceneInfo scene = open();
  // Joined to the save folder, this name would land in its parent, which is where the last check
  // looks.
  auto saved = manager().save(scene, "../Shop.snapshot.json");
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(saves.path().parent_path() / "Shop.snapshot.json"));
}

}  // namespace
}  // namespace sk::test
