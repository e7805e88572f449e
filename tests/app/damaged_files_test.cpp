// Every file the game reads, damaged every way a disk, a crash or a hand can damage it, and the
// game started on it. Shipped content that cannot be read stops the start, naming the file; a
// file of the player's own is reported, kept aside, and play goes on. Nothing crashes.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "common/temp_dir.h"
#include "platform/savegame/snapshot_database.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "played_shop.h"
#include "runner.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;
using json = nlohmann::json;
using std::filesystem::path;

// `truncated`, `zero_filled`, `bytes_flipped`, `garbage` and `empty` work on raw bytes and fit any
// file; the other three need a JSON document and a place in it, so they go through
// `damaged_document`.
enum class Damage {
  truncated,
  zero_filled,
  bytes_flipped,
  garbage,
  wrong_types,
  huge_numbers,
  deep_nesting,
  empty
};

// The words become part of test names, where GoogleTest takes only letters, digits and
// underscores. A new kind of damage needs a case here, as the fallback "?" is not a legal name.
const char* name_of(Damage damage) {
  switch (damage) {
    case Damage::truncated:
      return "Truncated";
    case Damage::zero_filled:
      return "ZeroFilled";
    case Damage::bytes_flipped:
      return "BytesFlipped";
    case Damage::garbage:
      return "Garbage";
    case Damage::wrong_types:
      return "WrongTypes";
    case Damage::huge_numbers:
      return "HugeNumbers";
    case Damage::deep_nesting:
      return "DeepNesting";
    case Damage::empty:
      return "Empty";
  }
  return "?";
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_bytes(const path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const path& file, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // runner is started on it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string garbage(std::size_t size) {
  std::string bytes;
  // The bytes look random but are the same on each run. They step by 7919 % 251 = 138: 13, 151,
  // then 289 - 251 = 38, and since 251 is prime the pattern repeats only after 251 bytes.
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
  return bytes;
}

// The damages every file can suffer, byte for byte.
std::string damaged_bytes(const std::string& bytes, Damage damage) {
  switch (damage) {
    case Damage::truncated:
      return bytes.substr(0, bytes.size() / 2);
    case Damage::zero_filled:
      return std::string(bytes.size(), '\0');
    case Damage::bytes_flipped: {
      // Every bit of bytes spread over the whole file flipped, headers and contents alike, as
      // failing sectors return them.
      std::string flipped = bytes;
      // The offsets are 100, 197, 294 and so on. The first 100 bytes stay as they are, which is
      // the length of a SQLite database header, so a database still starts with its usual
      // signature. Input of 100 bytes or fewer would not change at all.
      for (std::size_t i = 100; i < flipped.size(); i += 97)
        flipped[i] = static_cast<char>(~flipped[i]);
      return flipped;
    }
    case Damage::garbage:
      return garbage(std::max<std::size_t>(bytes.size(), 4096));
    case Damage::empty:
      return {};
    // The document damages leave the bytes alone here; `damaged_document` deals with them itself
    // and does not pass them on.
    default:
      return bytes;
  }
}

// The damages only a document can suffer: a value of the wrong kind, a number no double holds,
// nesting no loader walks, each at the value `pointer` names.
std::string damaged_document(const std::string& text, Damage damage, const std::string& pointer) {
  // Parsed whatever the damage, so the text must be valid JSON even when only its bytes are to be
  // damaged; `json::parse` throws otherwise.
  json doc = json::parse(text);
  const json::json_pointer at(pointer);
  // The quotes belong to the mark: cutting them out with it leaves a bare number or array where a
  // string stood.
  constexpr const char* kMark = "\"@damage@\"";
  switch (damage) {
    case Damage::wrong_types:
      // For the snapshot, whose pointer is `/objects`, this puts a string where the array was.
      doc[at] = "not what belongs here";
      return doc.dump(2);
    case Damage::huge_numbers:
    case Damage::deep_nesting: {
      // A `json` value cannot hold 1e999, as a double ends near 1.8e308, so a placeholder goes
      // into the document and the real text is swapped in after the dump. The nesting is
      // well-formed: 20000 arrays, one inside the other.
      doc[at] = "@damage@";
      std::string dumped = doc.dump(2);
      const std::string value = damage == Damage::huge_numbers
                                    ? "1e999"
                                    : std::string(20000, '[') + std::string(20000, ']');
      // `replace` would throw if the mark were not found, but it was put in just above. Ten
      // characters go: the eight of `@damage@` and its two quotes.
      return dumped.replace(dumped.find(kMark), std::string(kMark).size(), value);
    }
    default:
      return damaged_bytes(text, damage);
  }
}

constexpr Damage kEveryDamage[] = {Damage::truncated,    Damage::zero_filled, Damage::bytes_flipped,
                                   Damage::garbage,      Damage::wrong_types, Damage::huge_numbers,
                                   Damage::deep_nesting, Damage::empty};
// For the files that are not JSON: the two databases and the store's write-ahead log.
constexpr Damage kByteDamage[] = {Damage::truncated, Damage::zero_filled, Damage::bytes_flipped,
                                  Damage::garbage, Damage::empty};

// ---- Shipped content ---------------------------------------------------------------------

struct ShippedFile {
  const char* name;
  const char* file;     // in the content folder
  const char* pointer;  // a value the document damages change
};

// `PlayedShop` is already a `::testing::Test`, so the parameter comes from `WithParamInterface`;
// `TestWithParam` would bring in a second `Test` base.
class DamagedShippedFile : public PlayedShop,
                           public ::testing::WithParamInterface<std::tuple<ShippedFile, Damage>> {};

TEST_P(DamagedShippedFile, StopsTheStartNamingTheFileAndTouchesNoFileOfThePlayer) {
  const auto& [shipped, damage] = GetParam();
  const path file = content_ / shipped.file;
  write_bytes(file, damaged_document(read_bytes(file), damage, shipped.pointer));
  const std::string store_before = read_bytes(store_file());

  const RunnerResult result = play();
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_THAT(result.err, HasSubstr("storekeeper-headless: cannot run: "));
  EXPECT_THAT(result.err, HasSubstr(file.string())) << "the message names the file";
  EXPECT_EQ(result.out, "") << "the game did not play";
  EXPECT_FALSE(std::filesystem::exists(aside(store_file())));
  // Opened only after the runner has ended, so the test holds no connection while the game runs.
  // 12.5 is exact in a float, so plain equality will do.
  StoreOpening store = SqliteStore::open(store_file());
  EXPECT_EQ(store.store->get_float("Totalcash"), 12.5f) << "the player's progress is untouched";
}

// Three files times eight damages make 24 tests, with names like `SceneTruncated`.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedShippedFile,
    ::testing::Combine(
        ::testing::Values(ShippedFile{"Scene", "scenes/GamePlay.json", "/objects/0/name"},
                          ShippedFile{"Template", "templates/AppleBox.json", "/objects/0/name"},
                          ShippedFile{"ActionAsset", "input/PlayerInput1.inputactions",
                                      "/maps/0/name"}),
        ::testing::ValuesIn(kEveryDamage)),
    [](const auto& param_info) {
      return std::string(std::get<0>(param_info.param).name) +
             name_of(std::get<1>(param_info.param));
    });

// ---- The player's snapshot of the shop -----------------------------------------------------

constexpr const char* kSnapshot = R"({"format": "storekeeper-snapshot", "version": 1,
  "scene": "GamePlay", "objects": [{"id": "Applebasket#1", "prefab": "Applebasket",
  "position": [1.5, 0.5, -2], "rotation": [1, 0, 0, 0], "scale": [1, 1, 1]}]})";
constexpr const char* kSnapshotName = "GamePlay.snapshot.json";

class DamagedSnapshot : public PlayedShop, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSnapshot, IsKeptAsideInTheSaveDatabaseAndTheShopOpensWithoutIt) {
  const std::string body = damaged_document(kSnapshot, GetParam(), "/objects");
  // The text goes in through the database's own interface, so the database itself is sound and
  // only what is stored under this name is damaged. The temporary is destroyed when the statement
  // ends, before the game starts.
  ASSERT_TRUE(SnapshotDatabase(saves_file().parent_path()).write(kSnapshotName, body));

  const RunnerResult result = play();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("cash: 12.50"));
  EXPECT_THAT(result.err, HasSubstr(fmt::format("snapshot '{}' in {}: ", kSnapshotName,
                                                saves_file().string())));
  EXPECT_THAT(result.err, HasSubstr(fmt::format("kept aside as '{}.damaged-1'", kSnapshotName)));
  SnapshotDatabase saves(saves_file().parent_path());
  const SnapshotRead kept = saves.read(std::string(kSnapshotName) + ".damaged-1");
  EXPECT_EQ(kept.outcome, SnapshotRead::Outcome::read);
  // Compared inside `EXPECT_TRUE` because `EXPECT_EQ` would print both texts on failure, and the
  // nested one holds 40000 extra brackets.
  EXPECT_TRUE(kept.text == body) << "the copy holds the damaged snapshot byte for byte";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSnapshot, ::testing::ValuesIn(kEveryDamage),
                         [](const auto& param_info) { return name_of(param_info.param); });

// ---- The player's database files -----------------------------------------------------------

class DamagedStoreFile : public PlayedShop, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreFile, IsKeptAsideAndANewShopStarts) {
  const std::string bytes = damaged_bytes(read_bytes(store_file()), GetParam());
  write_bytes(store_file(), bytes);

  const RunnerResult result = play();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("cash: 0.00"));
  if (GetParam() == Damage::empty) {
    // An empty file is a store that never got its first write: it becomes one.
    EXPECT_THAT(result.err, HasSubstr("store " + store_file().string() + ": created a new one"));
    EXPECT_FALSE(std::filesystem::exists(aside(store_file())));
    return;
  }
  EXPECT_THAT(result.err, HasSubstr("store " + store_file().string() + ": is not a valid store"));
  EXPECT_THAT(result.err, HasSubstr("kept it as " + aside(store_file()).string()));
  EXPECT_TRUE(read_bytes(aside(store_file())) == bytes) << "the copy is the file byte for byte";
  EXPECT_THAT(result.out, HasSubstr("kept aside: The shop's saved game was damaged, so a new shop "
                                    "was started. The old file is kept as " +
                                    aside(store_file()).string() + "\n"))
      << "the summary says it";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreFile, ::testing::ValuesIn(kByteDamage),
                         [](const auto& param_info) { return name_of(param_info.param); });

// A value no run of the game writes: the key reads as missing, the rest of the store stays.
TEST_F(PlayedShop, AStoredValueOfTheWrongKindOrBeyondAFloatIsKeptAsideAndReadsAsMissing) {
  // These are SQL literals, pasted in as they stand: the first brings its own quotes and is text,
  // the second is a valid double but far past a float's limit of about 3.4e38.
  for (const char* value : {"'lots'", "1e300"}) {
    SCOPED_TRACE(value);
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(store_file().c_str(), &db), SQLITE_OK);
      const std::string sql = fmt::format(
          "INSERT OR REPLACE INTO entries (key, type, value) "
          "VALUES ('Totalcash', 'float', {})",
          value);
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      // Closed before `play()`, so that the test's own connection is not open on the file when the
      // game starts.
      sqlite3_close(db);
    }
    const RunnerResult result = play();
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // Both rounds run in one data folder, so the number after `.damaged-` is left open.
    EXPECT_THAT(result.err, HasSubstr("\"Totalcash\" (not a valid float) held a value of the "
                                      "wrong type; reading the default; kept the store as it was "
                                      "as " +
                                      store_file().string() + ".damaged-"));
    EXPECT_THAT(result.out, HasSubstr("cash: 0.00"));
    EXPECT_THAT(result.out, HasSubstr("level: 3"));
  }
}

TEST_F(PlayedShop, AFolderWhereALogBelongsIsMovedAsideAndPlayGoesOn) {
  ASSERT_TRUE(SnapshotDatabase(saves_file().parent_path()).write(kSnapshotName, kSnapshot));
  // The saves first: a new store starts in the guide, which reads no saves.
  for (const path& file : {saves_file(), store_file()}) {
    SCOPED_TRACE(file.string());
    path log = file;
    log += "-wal";
    std::filesystem::create_directories(log);
    const RunnerResult result = play();
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr(log.string() + " is a folder, not a file; kept it as " +
                                      aside(file).string()));
    EXPECT_THAT(result.out, HasSubstr("kept aside: "));
    EXPECT_THAT(result.out, HasSubstr("kept as " + aside(file).string() + "\n"));
    path kept = aside(file);
    kept += "-wal";
    EXPECT_TRUE(std::filesystem::is_directory(kept));
    EXPECT_EQ(play().err.find("is a folder"), std::string::npos) << "the next start is ordinary";
  }
}

class DamagedSaveDatabase : public PlayedShop, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveDatabase, IsKeptAsideAndTheShopOpensWithItsProgress) {
  // A sound snapshot goes in first, so that there is a real save database to damage.
  ASSERT_TRUE(SnapshotDatabase(saves_file().parent_path()).write(kSnapshotName, kSnapshot));
  const std::string bytes = damaged_bytes(read_bytes(saves_file()), GetParam());
  write_bytes(saves_file(), bytes);

  const RunnerResult result = play();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("cash: 12.50"));
  // An emptied database holds nothing worth keeping, so no copy is expected and the checks below
  // do not apply.
  if (GetParam() == Damage::empty) {
    EXPECT_FALSE(std::filesystem::exists(aside(saves_file())));
    return;
  }
  EXPECT_THAT(result.err,
              HasSubstr("save game " + saves_file().string() + ": is not a save database"));
  EXPECT_TRUE(read_bytes(aside(saves_file())) == bytes) << "the copy is the file byte for byte";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSaveDatabase, ::testing::ValuesIn(kByteDamage),
                         [](const auto& param_info) { return name_of(param_info.param); });

// The log of a run that ended without closing the store, with its last sale in it.
class DamagedLeftoverLog : public PlayedShop, public ::testing::WithParamInterface<Damage> {
 protected:
  // A child process plays the unfinished run, since SQLite normally folds the log back into the
  // database and deletes it when the last connection closes. The child has to end with the store
  // still open for the log to stay behind.
  void end_a_run_without_closing() {
    const pid_t child = fork();
    if (child == 0) {
      StoreOpening opening = SqliteStore::open(store_file());
      for (int sale = 1; sale <= 20; ++sale)
        opening.store->set_float("Totalcash", 12.5f + static_cast<float>(sale));
      // `_exit` skips destructors and exit handlers, so the store is not closed. It also keeps the
      // child from returning into the test and running the rest of the suite a second time.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // `WEXITSTATUS` means something only after a normal exit, hence `WIFEXITED` first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  path log_file() const {
    path log = store_file();
    log += "-wal";
    return log;
  }
};

TEST_P(DamagedLeftoverLog, IsKeptAsideWithItsStoreWhenItWouldDropCommittedSales) {
  // This has to come first: it makes the log that the next line reads.
  end_a_run_without_closing();
  const std::string bytes = damaged_bytes(read_bytes(log_file()), GetParam());
  write_bytes(log_file(), bytes);

  const RunnerResult result = play();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("level: 3")) << "the store's own progress is there";
  // An emptied or cut log is short of the frames its index records.
  const bool cut = GetParam() == Damage::empty || GetParam() == Damage::truncated;
  EXPECT_THAT(result.err,
              HasSubstr("store " + store_file().string() +
                        (cut ? ": the write-ahead log left by an unfinished run was cut short"
                             : ": the write-ahead log left by an unfinished run is damaged")));
  EXPECT_THAT(result.out, HasSubstr("kept aside: Part of the shop's saved game could not be read "
                                    "and was left out. The files as they were are kept as " +
                                    aside(store_file()).string() + "\n"));
  EXPECT_THAT(result.out, HasSubstr("kept aside: Part of the shop's saved game could not be read "
                                    "and was left out. The files as they were are kept as " +
                                    aside(store_file()).string() + "\n"));
  path kept_log = aside(store_file());
  kept_log += "-wal";
  EXPECT_TRUE(read_bytes(kept_log) == bytes) << "the log is kept as it was";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedLeftoverLog, ::testing::ValuesIn(kByteDamage),
                         [](const auto& param_info) { return name_of(param_info.param); });

}  // namespace
}  // namespace sk::test
