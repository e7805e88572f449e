// What every store promises the game, run against each store the game can end up with.
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "store_value_cases.h"

namespace sk {
namespace {

struct InMemoryFake {
  static std::unique_ptr<Store> make(const test::TempDir&) {
    return std::make_unique<MemoryStore>();
  }
};

struct SqliteFile {
  static std::unique_ptr<Store> make(const test::TempDir& dir) {
    StoreOpening opening = SqliteStore::open(dir / kStoreFileName);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::created) << opening.problem;
    return std::move(opening.store);
  }
};

// The store the game falls back to when no file can be made: its folder's place holds a file.
struct SqliteWithoutDisk {
  static std::unique_ptr<Store> make(const test::TempDir& dir) {
    std::ofstream(dir / "not a folder") << "x";
    StoreOpening opening = SqliteStore::open(dir / "not a folder" / kStoreFileName);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::in_memory) << opening.problem;
    return std::move(opening.store);
  }
};

template <class Maker>
class StoreContractTest : public ::testing::Test {
 protected:
  // A write the file refused would still read back in this run: the log tells.
  void TearDown() override {
    EXPECT_EQ(log_.count("error"), errors_at_open_) << ::testing::PrintToString(log_.lines());
  }

  test::TempDir dir_;
  LogCapture log_;
  std::unique_ptr<Store> store_ = Maker::make(dir_);
  int errors_at_open_ = log_.count("error");
};

struct StoreName {
  template <class Maker>
  static std::string GetName(int) {
    if (std::is_same_v<Maker, InMemoryFake>) return "MemoryStore";
    if (std::is_same_v<Maker, SqliteFile>) return "SqliteStore";
    return "SqliteStoreWithoutDisk";
  }
};

using Stores = ::testing::Types<InMemoryFake, SqliteFile, SqliteWithoutDisk>;
TYPED_TEST_SUITE(StoreContractTest, Stores, StoreName);

TYPED_TEST(StoreContractTest, EveryValueReadsBackAsWritten) {
  for (const auto& c : test::value_cases()) test::write_value(*this->store_, c.key, c.value);
  for (const auto& c : test::value_cases()) {
    SCOPED_TRACE(c.name);
    test::expect_holds(*this->store_, c.key, c.value);
  }
}

TYPED_TEST(StoreContractTest, MissingKeysReadAsDefaults) {
  Store& store = *this->store_;
  EXPECT_FALSE(store.has_key("levelno"));
  EXPECT_EQ(store.get_int("levelno"), 0);
  EXPECT_EQ(store.get_float("Totalcash"), 0.0f);
  EXPECT_EQ(store.get_string("shopopen"), "");
  EXPECT_EQ(store.get_int("levelno", 1), 1);
  EXPECT_EQ(store.get_float("timeconsume", 80.0f), 80.0f);
  EXPECT_EQ(store.get_string("RateUs", "No"), "No");
  EXPECT_FALSE(store.has_key("levelno")) << "a read must not create the key";
}

// Reads are answered from what the store has seen of the file: a key read while it was missing,
// or while it held something else, reads what was written since.
TYPED_TEST(StoreContractTest, AReadAfterAWriteSeesTheWriteWhateverWasReadBefore) {
  Store& store = *this->store_;
  EXPECT_EQ(store.get_int("levelno", 1), 1);
  EXPECT_FALSE(store.has_key("levelno"));
  store.set_int("levelno", 2);
  EXPECT_TRUE(store.has_key("levelno"));
  EXPECT_EQ(store.get_int("levelno", 1), 2);
  store.set_string("levelno", "two");
  EXPECT_EQ(store.get_int("levelno", -1), -1);
  EXPECT_EQ(store.get_string("levelno"), "two");
}

TYPED_TEST(StoreContractTest, ReadWithAnotherTypeGivesTheFallback) {
  Store& store = *this->store_;
  store.set_int("levelno", 5);
  store.set_float("Totalcash", 12.5f);
  store.set_string("RateUs", "Yes");
  EXPECT_EQ(store.get_float("levelno", -1.0f), -1.0f);
  EXPECT_EQ(store.get_string("levelno", "none"), "none");
  EXPECT_EQ(store.get_int("Totalcash", -1), -1);
  EXPECT_EQ(store.get_string("Totalcash", "none"), "none");
  EXPECT_EQ(store.get_int("RateUs", -1), -1);
  EXPECT_EQ(store.get_float("RateUs", -1.0f), -1.0f);
  EXPECT_EQ(store.get_int("levelno", -1), 5) << "the stored value is untouched";
}

TYPED_TEST(StoreContractTest, OverwriteReplacesValueAndType) {
  Store& store = *this->store_;
  store.set_int("TotalEnergy", 3);
  store.set_float("TotalEnergy", 6.0f);
  EXPECT_EQ(store.get_float("TotalEnergy"), 6.0f);
  EXPECT_EQ(store.get_int("TotalEnergy", -1), -1);
  store.set_string("TotalEnergy", "full");
  EXPECT_EQ(store.get_string("TotalEnergy"), "full");
  EXPECT_EQ(store.get_float("TotalEnergy", -1.0f), -1.0f);
  store.set_string("TotalEnergy", "");
  EXPECT_TRUE(store.has_key("TotalEnergy")) << "an empty text is still a value";
  EXPECT_EQ(store.get_string("TotalEnergy", "fallback"), "");
}

// A default view has no bytes at all, not even a terminator; it is still the empty text.
TYPED_TEST(StoreContractTest, EmptyViewIsTheEmptyText) {
  Store& store = *this->store_;
  store.set_string("shopopen", std::string_view());
  store.set_int(std::string_view(), 4);
  EXPECT_TRUE(store.has_key("shopopen"));
  EXPECT_EQ(store.get_string("shopopen", "fallback"), "");
  EXPECT_EQ(store.get_int(""), 4);
}

TYPED_TEST(StoreContractTest, KeysAreExactBytes) {
  Store& store = *this->store_;
  store.set_int("guideplayer", 1);
  EXPECT_FALSE(store.has_key("guideplayerElec"));
  EXPECT_FALSE(store.has_key("Guideplayer"));
  EXPECT_FALSE(store.has_key("guideplayer "));
  EXPECT_FALSE(store.has_key("guide"));
  store.set_int("guideplayerElec", 0);
  EXPECT_EQ(store.get_int("guideplayer"), 1);
  EXPECT_EQ(store.get_int("guideplayerElec", -1), 0);
}

}  // namespace
}  // namespace sk
