// Writing a file whole: the new content or the old, never another file through a link, and no
// temporary file left behind.
#include "platform/services/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "common/temp_dir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<fs::path> names_in(const fs::path& folder) {
  std::set<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A folder where the game writes x.json, and beside it a file of someone else's.
struct WriteFolder {
  test::TempDir dir;
  fs::path data() const { return dir / "data"; }
  fs::path target() const { return data() / "x.json"; }
  fs::path victim() const { return dir / "victim.txt"; }
  WriteFolder() {
    fs::create_directory(data());
    std::ofstream(victim()) << "not the game's";
  }
};

struct Before {
  const char* name;
  std::function<void(const WriteFolder&)> make;
  std::set<fs::path> left;  // in the data folder after the write, beside x.json
};

TEST(AtomicWrite, WritesTheWholeFileAndNeverThroughALink) {
  const Before cases[] = {
      {"a fresh file", [](const WriteFolder&) {}, {}},
      {"an old file", [](const WriteFolder& f) { std::ofstream(f.target()) << "old, longer"; }, {}},
      {"a link at the target",
       [](const WriteFolder& f) { fs::create_symlink(f.victim(), f.target()); },
       {}},
      {"a link at the temporary name",
       [](const WriteFolder& f) { fs::create_symlink(f.victim(), f.data() / "x.json.writing"); },
       {"x.json.writing"}},
      {"a dangling link at the temporary name",
       [](const WriteFolder& f) {
         fs::create_symlink(f.dir / "made.txt", f.data() / "x.json.writing");
       },
       {"x.json.writing"}},
      {"a leftover temporary file",
       [](const WriteFolder& f) { std::ofstream(f.data() / "x.json.writing") << "half of"; },
       {"x.json.writing"}},
  };
  // Whether the folder is synced after the rename, the file is the same.
  for (const RenameSync sync : {RenameSync::kept, RenameSync::replaceable})
    for (const Before& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(sync == RenameSync::kept ? "kept" : "replaceable");
      const WriteFolder f;
      c.make(f);
      EXPECT_EQ(write_file_atomically(f.target(), "{\"new\": true}\n", sync), std::nullopt);
      EXPECT_FALSE(fs::is_symlink(f.target())) << "the link itself is replaced";
      EXPECT_EQ(read(f.target()), "{\"new\": true}\n");
      EXPECT_EQ(read(f.victim()), "not the game's");
      EXPECT_FALSE(fs::exists(f.dir / "made.txt"));
      std::set<fs::path> expected = c.left;
      expected.insert("x.json");
      EXPECT_EQ(names_in(f.data()), expected) << "no temporary file of this write is left";
    }
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
  const WriteFolder f;
  fs::create_directory(f.target());  // a folder where the file should be
  const auto error = write_file_atomically(f.target(), "text");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(f.target().string()), std::string::npos) << *error;
  EXPECT_TRUE(fs::is_directory(f.target()));
  EXPECT_EQ(names_in(f.data()), std::set<fs::path>{"x.json"});

  const auto missing = write_file_atomically(f.dir / "no such folder" / "x.json", "text");
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("no such folder"), std::string::npos) << *missing;
}

}  // namespace
}  // namespace sk
