/*
 * Checks what can be read back from the snapshot database after something went wrong: a refused
 * name, a refused write, a killed writer, a file that holds something else, or a folder that
 * cannot be made. Most tests go through the shop fixture, which opens a scene, delivers goods and
 * saves; the others call the snapshot code directly. A file that open() should meet is planted
 * before it, and each LogCapture is created before the step whose lines it checks.
 */
#include "platform/savegame/snapshot_database.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "common/case_names.h"
#include "platform/savegame/save_game.h"
#include "platform/savegame/snapshot_key.h"
#include "platform/services/log.h"
#include "shop_fixture.h"

namespace sk::test {
namespace {

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs `sql` on `file` through a connection of its own, the way another program would.
void run_sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  // SQLite leaves the message null on success, and a null char pointer must not be streamed.
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST(SnapshotKey, IsAPlainNameAndNeverADamagedCopy) {
  struct Case {
    std::string name;
    bool allowed;
  };
  // Dots are refused only as the whole name, so "..snapshot" passes while ".." does not. A kept
  // copy is known by ".damaged-" with digits after it: "damaged-" alone and "damaged-copy" pass,
  // "damaged-12" does not. The NUL case gives its length, 3, because a plain literal would end at
  // "a".
  const Case cases[] = {{"GamePlay.snapshot.json", true},
                        {"..snapshot", true},
                        {"GamePlay.damaged-copy", true},
                        {"GamePlay.damaged-", true},
                        {"", false},
                        {".", false},
                        {"..", false},
                        {"../GamePlay.json", false},
                        {"a/b", false},
                        {"/etc/passwd", false},
                        {std::string("a\0b", 3), false},
                        {"GamePlay.snapshot.json.damaged-1", false},
                        {"GamePlay.snapshot.json.damaged-12", false}};
  for (const Case& c : cases) {
    auto key = snapshot_key(c.name);
    EXPECT_EQ(key.ok(), c.allowed) << c.name;
    if (key) {
      EXPECT_EQ(key.value(), c.name);
    }
  }
}

TEST_F(Shop, ASaveUnderARefusedNameWritesNothing) {
  const SceneInfo scene = open();
  deliver({1, 0, 0}, "Apple", 2);
  // An entry already stands under the refused name, so a save that got through would show as
  // changed text below.
  write_snapshot("Shop.snapshot.json.damaged-1", "kept for a look");
  for (const char* name : {"../Shop.snapshot.json", "Shop.snapshot.json.damaged-1"}) {
    LogCapture log;
    EXPECT_FALSE(manager().save(scene, name)) << name;
    EXPECT_TRUE(log.contains("save game: snapshot name")) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(saves.path().parent_path() / "Shop.snapshot.json"));
  EXPECT_EQ(read_snapshot("Shop.snapshot.json.damaged-1"), "kept for a look");
  EXPECT_FALSE(read_snapshot("../Shop.snapshot.json"));
}

TEST_F(Shop, ASaveThatCannotBeWrittenLeavesTheEarlierSnapshot) {
  open();
  deliver({1, 0, 0}, "Apple", 2);
  // The trigger set below fires on UPDATE, so the row must exist first: this save creates it and
  // the later one has to change it.
  ASSERT_TRUE(save());
  const std::optional<std::string> earlier = read_snapshot(snapshot_name());
  ASSERT_TRUE(earlier);
  // Stands for a disk that refuses the write.
  run_sql(database_file(),
          "CREATE TRIGGER refuse BEFORE UPDATE ON snapshots BEGIN SELECT RAISE(ABORT, 'disk "
          "full'); END");
  deliver({2, 0, 0}, "Pear", 1);
  LogCapture log;
  auto failed = save();
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find(snapshot_origin()), std::string::npos) << failed.error();
  EXPECT_NE(failed.error().find("disk full"), std::string::npos) << failed.error();
  EXPECT_TRUE(log.contains("the earlier snapshot stays"));
  run_sql(database_file(), "DROP TRIGGER refuse");
  EXPECT_EQ(read_snapshot(snapshot_name()), earlier);
}

// The same n gives the same text, so a reader can rebuild the whole expected body from the n it
// finds. At 4096 bytes a page, the 204800 bytes of padding fill 50 pages.
std::string numbered_body(int n) {
  // Large enough that a commit spans many pages, so a kill lands inside one.
  return nlohmann::json{{"n", n}, {"pad", std::string(200 * 1024, 'x')}}.dump();
}

TEST(SnapshotDatabaseKilled, LeavesTheLastCommittedSnapshotWhole) {
  for (const int commits : {1, 7, 30}) {
    TempDir saves;
    // The temporary closes its connection at the end of this statement, since a SQLite connection
    // must not be carried across fork().
    ASSERT_TRUE(SnapshotDatabase(saves.path()).write("Shop", numbered_body(0)));
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens its own connection and leaves only through _exit or the kill, so it does not
    // run the test framework's code or the TempDir destructor, which belong to the parent.
    if (child == 0) {
      ::close(acks[0]);
      SnapshotDatabase db(saves.path());
      for (int n = 1;; ++n) {
        if (!db.write("Shop", numbered_body(n))) ::_exit(1);
        const char ack = 'x';
        // The byte goes out only after write() reported success, so the number the parent has
        // counted is no higher than the number of committed bodies.
        if (::write(acks[1], &ack, 1) != 1) ::_exit(1);
      }
    }
    ::close(acks[1]);
    // With the parent's write end closed, read() returns 0 once the child has exited, so an early
    // stop ends the loop instead of blocking it.
    int acknowledged = 0;
    char ack = 0;
    while (acknowledged < commits && ::read(acks[0], &ack, 1) == 1) ++acknowledged;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(acks[0]);
    ASSERT_EQ(acknowledged, commits) << "the writer stopped early";

    LogCapture log;
    SnapshotRead read = SnapshotDatabase(saves.path()).read("Shop");
    ASSERT_EQ(read.outcome, SnapshotRead::Outcome::read) << read.problem;
    const nlohmann::json doc = nlohmann::json::parse(read.text, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << "half a snapshot was read";
    const int n = doc.value("n", -1);
    // The child keeps writing until the kill arrives, so n can exceed the count: after 7
    // acknowledgements it may be 7, 8 or more, but 6 would mean a lost commit.
    EXPECT_GE(n, commits) << "a committed save was lost";
    EXPECT_EQ(read.text, numbered_body(n));
    EXPECT_FALSE(log.contains("damaged")) << "the file was taken for a damaged one";
  }
}

struct DamagedDatabase {
  const char* name;
  std::function<void(const std::filesystem::path& file)> make;
  const char* message;
};

void PrintTo(const DamagedDatabase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedDatabases : public Shop, public ::testing::WithParamInterface<DamagedDatabase> {};

TEST_P(DamagedDatabases, AreKeptAsideWholeAndANewOneTakesTheirPlace) {
  const DamagedDatabase& c = GetParam();
  c.make(database_file());
  const std::string original = read_bytes(database_file());
  LogCapture log;
  open();
  EXPECT_TRUE(crates().empty());
  EXPECT_TRUE(log.contains("is not a save database: " + std::string(c.message))) << c.message;
  std::filesystem::path aside = database_file();
  aside += ".damaged-1";
  EXPECT_TRUE(log.contains("kept it as " + aside.string()));
  EXPECT_EQ(read_bytes(aside), original);

  deliver({1, 0, 0}, "Apple", 2);
  ASSERT_TRUE(save());
  new_run();
  open();
  EXPECT_EQ(crates().size(), 1u) << "the new database keeps the next save";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDatabases,
    ::testing::Values(
        DamagedDatabase{"not_a_database",
                        [](const std::filesystem::path& file) {
                          // SQLite looks at the file's header when it first reads, not when it
                          // opens, hence a message about reading.
                          std::ofstream(file, std::ios::binary)
                              << std::string(4096, 'z') << "not a database at all";
                        },
                        "reading the file failed"},
        DamagedDatabase{"foreign",
                        [](const std::filesystem::path& file) {
                          run_sql(file, "CREATE TABLE scores (who TEXT, points INTEGER)");
                        },
                        "belongs to another application (holds table \"scores\")"},
        DamagedDatabase{"newer_layout",
                        [](const std::filesystem::path& file) {
                          // The application id is the same as in the next case, so it is the
                          // layout number 2 that leads to the refusal.
                          run_sql(file,
                                  "CREATE TABLE snapshots (name TEXT PRIMARY KEY NOT NULL, body "
                                  "TEXT NOT NULL); PRAGMA application_id = 1397445462; PRAGMA "
                                  "user_version = 2");
                        },
                        "was written by a newer version of the game (layout 2)"},
        DamagedDatabase{"other_table_shape",
                        [](const std::filesystem::path& file) {
                          // Id and layout number pass, so the check reaches the columns: name has
                          // no primary key and body is a BLOB.
                          run_sql(file,
                                  "CREATE TABLE snapshots (name TEXT, body BLOB); PRAGMA "
                                  "application_id = 1397445462; PRAGMA user_version = 1");
                        },
                        "has an unexpected layout"}),
    CaseName{});

// SQLite takes a zero-length file as an empty database, so nothing has to be set aside.
TEST_F(Shop, AnEmptyFileFromAnInterruptedFirstSaveIsTakenAsNew) {
  std::ofstream(database_file(), std::ios::binary).flush();
  LogCapture log;
  open();
  deliver({1, 0, 0}, "Apple", 2);
  ASSERT_TRUE(save());
  EXPECT_FALSE(log.contains("damaged"));
  EXPECT_TRUE(read_snapshot(snapshot_name()));
}

TEST_F(Shop, AFolderThatCannotBeWrittenKeepsSnapshotsInMemoryForTheRun) {
  // A file where the save folder's parent should be: no folder can be made there.
  std::ofstream(saves / "in-the-way", std::ios::binary) << "x";
  // A regular file stands in the path, so making the folder fails whatever permissions the user
  // has.
  SaveGame& save_game = SaveGame::install(world(), saves / "in-the-way" / "saves");
  LogCapture log;
  open();
  deliver({1, 0, 0}, "Apple", 2);
  auto saved = save();
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_TRUE(log.contains("keeping snapshots in memory for this run"));
  EXPECT_EQ(log.count("keeping snapshots in memory"), 1) << "said once, not at every save";
  SnapshotRead read = save_game.snapshots().read(snapshot_name());
  EXPECT_EQ(read.outcome, SnapshotRead::Outcome::read);
  EXPECT_NE(read.text.find("Apple"), std::string::npos);
  EXPECT_EQ(read_bytes(saves / "in-the-way"), "x");
}

}  // namespace
}  // namespace sk::test
