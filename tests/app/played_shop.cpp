/*
 * Prepares a shop with known progress and plays it in a separate process. The constructor fills a
 * content folder and a store, and play() hands both folders to the runner, so a test changes the
 * game by changing files in between. The path helpers tell it which files those are.
 */
#include "played_shop.h"

#include "platform/savegame/snapshot_database.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace sk::test {

PlayedShop::PlayedShop() {
  Log::set_echo(false);
  copy_shipped_content(content_.path());
  // Readable by the ordinary user some tests play as.
  std::filesystem::permissions(content_.path(), std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
  // The opening is destroyed when the constructor returns, so a test can damage the file, or the
  // runner open it, without this process still holding it.
  StoreOpening opening = SqliteStore::open(store_file());
  opening.store->set_int("guideplayer", 1);
  opening.store->set_float("Totalcash", 12.5f);
  opening.store->set_int("levelno", 3);
}

RunnerResult PlayedShop::play(bool as_ordinary_user) {
  return run_runner({"--idle", "--mode", "grocery", "--data-dir", data_.path().string(),
                     "--content-dir", content_.path().string(), "--seconds", "0.5"},
                    as_ordinary_user ? &data_.path() : nullptr);
}

std::filesystem::path PlayedShop::store_file() const {
  return data_ / kStoreFileName;
}

std::filesystem::path PlayedShop::saves_file() const {
  return data_ / "saves" / SnapshotDatabase::kFileName;
}

std::filesystem::path PlayedShop::aside(const std::filesystem::path& file) {
  std::filesystem::path copy = file;
  copy += ".damaged-1";
  return copy;
}

}  // namespace sk::test
