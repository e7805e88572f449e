// A store whose disk stops taking writes in the middle of a run.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "store_test_files.h"

namespace sk {
namespace {

// Runs in a child process, since the file-size limit that stands for the full disk binds the
// whole process. Exits 0 when every check holds, else prints the first that failed.
class DiskFullRun {
 public:
  explicit DiskFullRun(std::filesystem::path file) : file_(std::move(file)) {}

  [[noreturn]] void run() {
    {
      StoreOpening opening = SqliteStore::open(file_);
      SqliteStore& store = *opening.store;
      store.set_float("Totalcash", 10.0f);

      fill_disk();
      LogCapture log;
      store.set_float("Totalcash", 25.0f);
      store.set_string("shopopen", std::string(20000, 't'));
      store.set_int("levelno", 2);
      require(log.count("could not save") == 1, "the failure is logged once, not per write");
      require(log.contains("error: store " + file_.string()), "the log names the file");
      require(store.get_float("Totalcash") == 25.0f, "the run reads back what it wrote");
      require(store.get_int("levelno") == 2, "a new key is readable too");
      require(store.unsaved_count() == 3, "three values wait in memory");

      free_disk();
      store.set_int("checkInCounter", 1);
      require(store.unsaved_count() == 0, "the waiting values are saved with the next write");
      require(log.contains("saving works again"), "the recovery is logged");
    }
    StoreOpening next = SqliteStore::open(file_);
    require(next.outcome == StoreOpenOutcome::opened, "the file is still a valid store");
    require(next.store->get_float("Totalcash") == 25.0f, "next run: the latest cash");
    require(next.store->get_string("shopopen").size() == 20000, "next run: the long text");
    require(next.store->get_int("levelno") == 2, "next run: the level");
    require(next.store->get_int("checkInCounter") == 1, "next run: the write that got through");
    _exit(0);
  }

 private:
  static void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    _exit(1);
  }

  // Nothing may grow past the smaller file's present size, so the log, folded and cut back,
  // gets no room either; growing fails instead of killing us.
  void fill_disk() {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit full = saved_;
    full.rlim_cur = std::min(std::filesystem::file_size(file_),
                             std::filesystem::file_size(test::with_suffix(file_, "-wal")));
    require(setrlimit(RLIMIT_FSIZE, &full) == 0, "the limit can be set");
  }

  void free_disk() { require(setrlimit(RLIMIT_FSIZE, &saved_) == 0, "the limit can be lifted"); }

  std::filesystem::path file_;
  rlimit saved_{};
};

TEST(StoreDiskFullTest, ValuesWaitInMemoryAndAreSavedWhenTheDiskTakesWritesAgain) {
  test::TempDir dir;
  const auto file = dir / kStoreFileName;
  EXPECT_EXIT(DiskFullRun(file).run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sk
