// A disk or folder that refuses: full, a shared-memory file the game may not open, a read-only
// folder. Each is reported as what it is, play goes on from the file as it is, and nothing
// stored earlier is lost: no fresh store takes the place of a good one.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/child_process.h"
#include "common/temp_dir.h"
#include "full_disk.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "store_test_files.h"

namespace sk {
namespace {

using std::filesystem::path;
using test::require;

enum class Fault {
  full_disk,            // a small disk of the test's own where it may mount one
  simulated_full_disk,  // as SQLite sees one, wherever the test runs
  shm_is_a_folder,      // what another program left in the way
  shm_not_readable,     // a shared-memory file the game may not open
  read_only_folder,
  // A log with a commit still to replay and no shared-memory file beside it, as a crash and a
  // restore from a backup (which keeps none) leave them:
  read_only_folder_with_a_log,  // the files themselves writable
  read_only_files_with_a_log,   // nothing writable, as on a read-only disk
};

bool has_log(Fault fault) {
  return fault == Fault::read_only_folder_with_a_log || fault == Fault::read_only_files_with_a_log;
}

struct DiskCase {
  const char* name;
  Fault fault;
  const char* reason;  // what the opening says
  StoreOpenOutcome outcome;
  bool saves_while_it_lasts;
};

void PrintTo(const DiskCase& c, std::ostream* out) {
  *out << c.name;
}

// What an earlier run stored: the player's progress in every kind of value.
void store_progress(Store& store) {
  store.set_float("Totalcash", 12.5f);
  store.set_int("levelno", 3);
  store.set_string("shopopen", "true");
  for (int shelf = 0; shelf < 40; ++shelf) store.set_int("shelf" + std::to_string(shelf), shelf);
}

void require_progress(const Store& store, const std::string& when) {
  require(store.get_float("Totalcash") == 12.5f, when + ": the cash is there");
  require(store.get_int("levelno") == 3, when + ": the level is there");
  require(store.get_string("shopopen") == "true", when + ": the open sign is there");
  for (int shelf = 0; shelf < 40; ++shelf)
    require(store.get_int("shelf" + std::to_string(shelf), -1) == shelf,
            when + ": every shelf is there");
}

// The last run's final write, committed but not yet folded into the file: it ended before it
// could close.
void store_and_die(const path& file) {
  const pid_t child = fork();
  if (child == 0) {
    Log::set_echo(false);
    StoreOpening opening = SqliteStore::open(file);
    opening.store->set_int("levelno", 3);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the last run stored its level");
  require(std::filesystem::file_size(test::with_suffix(file, "-wal")) > 0,
          "the last run left its log");
  std::filesystem::remove(test::with_suffix(file, "-shm"));
}

class Disk {
 public:
  Disk(Fault fault, const path& folder) : fault_(fault), folder_(folder) {
    if (fault_ == Fault::full_disk) full_.emplace(folder_);
    if (fault_ == Fault::simulated_full_disk)
      full_.emplace(folder_, test::FullDisk::Kind::simulated);
  }

  /// The store as the last run left it.
  void prepare() {
    {
      StoreOpening opening = SqliteStore::open(file());
      store_progress(*opening.store);
      if (has_log(fault_)) opening.store->set_int("levelno", 2);
    }
    if (has_log(fault_)) store_and_die(file());
    if (!full_) test::become_ordinary_user(folder_);
  }

  void begin() {
    switch (fault_) {
      case Fault::full_disk:
      case Fault::simulated_full_disk:
        full_->fill();
        break;
      case Fault::shm_is_a_folder:
        std::filesystem::create_directory(shm());
        break;
      case Fault::shm_not_readable:
        test::write_bytes(shm(), "");
        require(chmod(shm().c_str(), 0) == 0, "the shared-memory file can be locked away");
        break;
      case Fault::read_only_files_with_a_log:
        for (const char* suffix : {"", "-wal"})
          require(chmod(test::with_suffix(file(), suffix).c_str(), 0444) == 0,
                  "the files can be made read-only");
        [[fallthrough]];
      case Fault::read_only_folder:
      case Fault::read_only_folder_with_a_log:
        require(chmod(folder_.c_str(), 0555) == 0, "the folder can be made read-only");
        break;
    }
  }

  void end() {
    switch (fault_) {
      case Fault::full_disk:
      case Fault::simulated_full_disk:
        full_->free();
        break;
      case Fault::shm_is_a_folder:
        std::filesystem::remove(shm());
        break;
      case Fault::shm_not_readable:
        chmod(shm().c_str(), 0600);
        break;
      case Fault::read_only_files_with_a_log:
        for (const char* suffix : {"", "-wal"})
          chmod(test::with_suffix(file(), suffix).c_str(), 0644);
        [[fallthrough]];
      case Fault::read_only_folder:
      case Fault::read_only_folder_with_a_log:
        chmod(folder_.c_str(), 0755);
        break;
    }
  }

  path file() const { return folder_ / kStoreFileName; }

 private:
  path shm() const { return test::with_suffix(file(), "-shm"); }

  Fault fault_;
  path folder_;
  std::optional<test::FullDisk> full_;
};

class StoreDiskTest : public ::testing::TestWithParam<DiskCase> {
 protected:
  test::TempDir dir_;
};
class StoreDiskBeforePlayTest : public StoreDiskTest {};
class StoreDiskDuringPlayTest : public StoreDiskTest {};

TEST_P(StoreDiskBeforePlayTest, TheStoreOpensAsItIsAndSaysWhy) {
  const DiskCase& c = GetParam();
  test::in_child([&] {
    Disk disk(c.fault, dir_.path());
    disk.prepare();
    disk.begin();
    {
      LogCapture log;
      StoreOpening opening = SqliteStore::open(disk.file());
      require(opening.outcome == c.outcome, "opens the expected way: " + opening.problem);
      require(opening.problem.find(c.reason) != std::string::npos,
              "says what is wrong: " + opening.problem);
      require(!log.contains("damaged") && opening.damaged_copy.empty(), "nothing is set aside");
      require(!std::filesystem::exists(test::with_suffix(disk.file(), ".damaged-1")),
              "no copy is made");
      require_progress(*opening.store, "while it lasts");

      opening.store->set_float("Totalcash", 20.0f);
      require(opening.store->get_float("Totalcash") == 20.0f, "the run reads what it wrote");
      disk.end();
      opening.store->set_int("checkInCounter", 1);
    }
    StoreOpening next = SqliteStore::open(disk.file());
    require(next.outcome == StoreOpenOutcome::opened, "next run: as usual: " + next.problem);
    require(next.store->get_float("Totalcash") == (c.saves_while_it_lasts ? 20.0f : 12.5f),
            "next run: the cash as saved");
    require(next.store->get_int("levelno") == 3, "next run: the level");
    require(next.store->get_int("shelf39") == 39, "next run: the shelves");
  });
}

// During play the files are open already: what the disk refuses waits in memory and is saved
// once it takes writes again; what the folder refuses does not touch open files.
TEST_P(StoreDiskDuringPlayTest, NothingStoredIsLost) {
  const DiskCase& c = GetParam();
  const bool full = c.fault == Fault::full_disk || c.fault == Fault::simulated_full_disk;
  test::in_child([&] {
    Disk disk(c.fault, dir_.path());
    disk.prepare();
    {
      StoreOpening opening = SqliteStore::open(disk.file());
      require(opening.outcome == StoreOpenOutcome::opened, "opens as usual");
      disk.begin();
      LogCapture log;
      opening.store->set_float("Totalcash", 20.0f);
      opening.store->set_int("levelno", 4);
      require(opening.store->get_float("Totalcash") == 20.0f, "the run reads what it wrote");
      require(log.count("could not save") == (full ? 1 : 0), "a refused write is reported once");
    }
    {
      // The game closed while it lasted, and starts again before it ends.
      StoreOpening again = SqliteStore::open(disk.file());
      require(again.store->get_int("shelf39") == 39, "started again: the shelves");
      require(again.store->get_int("levelno") == (full ? 3 : 4),
              "started again: the level as saved");
      disk.end();
      again.store->set_int("checkInCounter", 1);
    }
    StoreOpening next = SqliteStore::open(disk.file());
    require(next.outcome == StoreOpenOutcome::opened, "next run: as usual: " + next.problem);
    require(next.store->get_int("shelf39") == 39, "next run: the shelves");
    require(next.store->get_int("checkInCounter") == 1, "next run: the last write");
  });
}

const DiskCase kFullDisk{"FullDisk", Fault::full_disk, "the disk is full",
                         StoreOpenOutcome::unshared, true};
const DiskCase kSimulatedFullDisk{"SimulatedFullDisk", Fault::simulated_full_disk,
                                  "the disk is full", StoreOpenOutcome::unshared, true};
const DiskCase kReadOnlyFolder{"ReadOnlyFolder", Fault::read_only_folder, "its folder is read-only",
                               StoreOpenOutcome::read_only, false};

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreDiskBeforePlayTest,
    ::testing::Values(kFullDisk, kSimulatedFullDisk,
                      DiskCase{"SharedMemoryFileIsAFolder", Fault::shm_is_a_folder,
                               "could not be written as usual", StoreOpenOutcome::unshared, true},
                      DiskCase{"SharedMemoryFileMayNotBeOpened", Fault::shm_not_readable,
                               "permission denied", StoreOpenOutcome::unshared, true},
                      kReadOnlyFolder,
                      DiskCase{"ReadOnlyFolderWithALogToReplay", Fault::read_only_folder_with_a_log,
                               "its folder is read-only", StoreOpenOutcome::unshared, true},
                      DiskCase{"ReadOnlyFilesWithALogToReplay", Fault::read_only_files_with_a_log,
                               "read a copy of it with its write-ahead log",
                               StoreOpenOutcome::read_only, false}),
    test::CaseName{});

// A shared-memory file is open already once play has begun: only the disk and the folder can
// change under a running game.
INSTANTIATE_TEST_SUITE_P(Faults, StoreDiskDuringPlayTest,
                         ::testing::Values(kFullDisk, kSimulatedFullDisk, kReadOnlyFolder),
                         test::CaseName{});

}  // namespace
}  // namespace sk
