// A customer at a shelf stop: how many items it takes, from which shelf, and what the shelf
// and the store are left with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "customers/agent/customer_shop.h"
#include "platform/store/memory_store.h"
#include "stock/shelf_group.h"
#include "stock/shelf_manager.h"

namespace sk::test {
namespace {

/// Forwards to the shop's store and records every int written, in order.
class RecordingStore : public Store {
 public:
  explicit RecordingStore(Store& inner) : inner_(inner) {}
  // Only `set_int` adds to this list. The other setters just forward, so a value written through
  // them leaves no trace here.
  std::vector<std::pair<std::string, int>> int_writes;

  int get_int(std::string_view key, int fallback) const override {
    return inner_.get_int(key, fallback);
  }
  float get_float(std::string_view key, float fallback) const override {
    return inner_.get_float(key, fallback);
  }
  double get_double(std::string_view key, double fallback) const override {
    return inner_.get_double(key, fallback);
  }
  std::string get_string(std::string_view key, std::string_view fallback) const override {
    return inner_.get_string(key, fallback);
  }
  void set_int(std::string_view key, int value) override {
    int_writes.emplace_back(std::string(key), value);
    inner_.set_int(key, value);
  }
  void set_float(std::string_view key, float value) override { inner_.set_float(key, value); }
  void set_double(std::string_view key, double value) override { inner_.set_double(key, value); }
  void set_string(std::string_view key, std::string_view value) override {
    inner_.set_string(key, value);
  }
  bool has_key(std::string_view key) const override { return inner_.has_key(key); }
  void visit_entries(
      const std::function<void(std::string_view, const StoreValue&)>& visit) const override {
    inner_.visit_entries(visit);
  }

 private:
  // Held by reference, not owned: the shop's store must outlive this wrapper.
  Store& inner_;
};

// The fixture holds no shop, because each test opens its own with the stock its story needs.
template <class P>
class ShelfVisit : public ::testing::Test {
 protected:
  static constexpr Mode kMode = P::kMode;
  using Shop = CustomerShop<kMode>;
};
TYPED_TEST_SUITE(ShelfVisit, BothShops, ShopName);

TYPED_TEST(ShelfVisit, TheCountDependsOnTheShelfAndNeverExceedsWhatItHolds) {
  struct Case {
    int on_shelf;
    int preset;  // the template's `most_items_to_take`
    int least, most;
  };
  // The rows pin both rules and their bounds. With 3 on the shelf a preset of 4 still gives 1 to
  // 3, with 2 a preset of 1 gives exactly 2, and with 1 a preset of 5 would give 6 but is cut to
  // 1.
  const Case cases[] = {
      {5, 0, 1, 3},                // a well stocked shelf: 1 to 3
      {3, 0, 1, 3}, {3, 4, 1, 3},  // the preset plays no part then
      {2, 0, 1, 1},                // a shelf of fewer than 3: the preset + 1
      {2, 1, 2, 2}, {2, 2, 2, 2},  // would be 3: bounded by the shelf
      {1, 0, 1, 1}, {1, 5, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.on_shelf << " on the shelf, preset " << c.preset);
    std::set<int> counts;
    // Twelve seeds, each in a fresh shop, sample the random count. The seed is set after the shop
    // has opened and before the customer exists, so draws made while opening do not shift the
    // result.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      typename TestFixture::Shop shop({{0, c.on_shelf}});
      shop.world().random().reseed(seed);
      const ObjectRef customer = shop.customer();
      shop.agent(customer).most_items_to_take = c.preset;
      ASSERT_TRUE(shop.until_it_took_items(customer));

      const int taken = shop.route(customer).items_taken;
      counts.insert(taken);
      // The field changes its meaning during the visit: before it, the template's preset; after
      // it, the number really taken.
      EXPECT_EQ(shop.agent(customer).most_items_to_take, taken);
      auto& shelf = shop.shelf(0);
      EXPECT_EQ(shelf.item_count, c.on_shelf - taken);
      // The stock is kept in three places, the shelf's count, its list of items and the manager's
      // total, and all three must drop by the same number.
      EXPECT_EQ(shelf.items_on_shelf.size(), static_cast<std::size_t>(c.on_shelf - taken));
      EXPECT_EQ(shop.manager().items_on_shelves(), c.on_shelf - taken);
      // An emptied shelf hides its price tag at once.
      EXPECT_EQ(shelf.price_label->active_self(), shelf.item_count > 0);
    }
    // The set is sorted, so its first and last elements are the smallest and the largest count
    // seen. A range of one value is settled by these two; only 1 to 3 could hide a gap, hence the
    // size check.
    EXPECT_EQ(*counts.begin(), c.least);
    EXPECT_EQ(*counts.rbegin(), c.most);
    if (c.most - c.least == 2) {
      EXPECT_EQ(counts.size(), 3u) << "each of 1, 2, 3 comes up";
    }
  }
}

TYPED_TEST(ShelfVisit, ItemsLeaveFromTheTopAndTheStoredCountIsWrittenForEach) {
  typename TestFixture::Shop shop({{0, 6}});
  auto& shelf = shop.shelf(0);
  // A copy, because the shelf's own list shrinks. These references turn empty when their items are
  // destroyed, which shows which ones went.
  const std::vector<ObjectRef> before = shelf.items_on_shelf;
  RecordingStore recording(shop.store());
  // Swapped in only after the shop has opened, so the writes that stocked the shelf are not in the
  // record.
  shop.world().set_store(&recording);

  const ObjectRef customer = shop.customer();
  ASSERT_TRUE(shop.until_it_took_items(customer));
  shop.run(0.05);  // the taken items are gone at the end of the frame
  const int taken = shop.route(customer).items_taken;

  std::vector<std::pair<std::string, int>> expected;
  // One write for each item, counting down: with 2 taken the record must be 5, 4, not a single 4.
  for (int left = 5; left >= 6 - taken; --left) expected.emplace_back(shelf.count_key, left);
  EXPECT_EQ(recording.int_writes, expected);
  EXPECT_EQ(shop.store().get_int(shelf.count_key), 6 - taken);
  // With 2 of 6 taken, items 0 to 3 must still exist and items 4 and 5 must be gone.
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(static_cast<bool>(before[i]), i < static_cast<std::size_t>(6 - taken))
        << "item " << i;
  // `recording` is declared after `shop` and so is destroyed first. The world gets its own store
  // back before that, or it would be left pointing at a dead object while the shop closes.
  shop.world().set_store(&shop.store());
}

TYPED_TEST(ShelfVisit, OnlyTheFirstStockedShelfOfTheGroupIsUsed) {
  // Shelves 0 and 1 stay empty, so shelf 2 is the first with stock. Shelf 3 holds another product,
  // so taking from it would show in the names as well as in its count.
  typename TestFixture::Shop shop({{2, 4, 1}, {3, 4, 2}});
  const ObjectRef customer = shop.customer();
  ASSERT_TRUE(shop.until_it_took_items(customer));

  const std::string second_product(profile_of(TestFixture::kMode).products[1]);
  const int taken = shop.route(customer).items_taken;
  EXPECT_EQ(shop.shelf(2).item_count, 4 - taken);
  EXPECT_EQ(shop.shelf(3).item_count, 4);
  EXPECT_EQ(shop.route(customer).product_names, second_product);
  EXPECT_EQ(shop.agent(customer).product_name, second_product);
}

TYPED_TEST(ShelfVisit, TheVisitLastsTheZonesTimeAndTheCustomerWalksOnFaster) {
  typename TestFixture::Shop shop({{0, 6}});
  const ObjectRef customer = shop.customer(4);  // the slowest customer
  ASSERT_TRUE(shop.until_it_took_items(customer));
  EXPECT_EQ(shop.state(customer), "Picking");
  EXPECT_TRUE(shop.follower(customer).paused());

  // 1.9 s and then 2.05 s after the items were taken lie on either side of the zone's 2 s.
  shop.run(1.9);
  EXPECT_TRUE(shop.follower(customer).paused()) << "the zone's resume_seconds is 2 s";
  shop.run(0.15);
  EXPECT_TRUE(shop.walking(customer));
  EXPECT_EQ(shop.state(customer), "Walk");
  EXPECT_FLOAT_EQ(shop.follower(customer).speed, 3.0f);
}

TYPED_TEST(ShelfVisit, AnEmptyGroupGivesNothingAndTheCustomerWalksOnEmptyHanded) {
  // Stock elsewhere in the shop, none on the group this customer passes.
  typename TestFixture::Shop shop({{0, 4}});
  auto& group = *shop.zone("ShelfGroup").template get_component<ShelfGroupT<TestFixture::kMode>>();
  // Shelf 0, the only one with stock, is left out of the group, and shelf 1 fills its place a
  // second time. The shop's total stays at 4, so the customer still stops, but it finds nothing
  // here.
  group.shelves_of_group = {shelves_of(shop.manager())[1], shelves_of(shop.manager())[2],
                            shelves_of(shop.manager())[3], shelves_of(shop.manager())[1]};
  const ObjectRef customer = shop.customer();

  ASSERT_TRUE(shop.run_until([&] { return shop.follower(customer).paused(); }, 10.0));
  // Idle and not "Picking": the customer stands out the zone's time without reaching for anything.
  EXPECT_EQ(shop.state(customer), "Idle");
  shop.run(2.1);
  EXPECT_TRUE(shop.walking(customer));
  EXPECT_EQ(shop.route(customer).items_taken, 0);
  EXPECT_EQ(shop.shelf(0).item_count, 4);
  EXPECT_EQ(shop.manager().items_on_shelves(), 4);
}

TYPED_TEST(ShelfVisit, NoVisitWithoutStockInTheShopOrWithItemsInHand) {
  struct Case {
    const char* story;
    int stock;
    int already_holding;
  };
  for (const Case& c : {Case{"no stock in the shop", 0, 0}, Case{"already holding items", 5, 2}}) {
    SCOPED_TRACE(c.story);
    typename TestFixture::Shop shop({{0, c.stock}});
    const ObjectRef customer = shop.customer();
    // Set before the customer's first frame, so it comes to the stop with its hands already full.
    shop.route(customer).items_taken = c.already_holding;
    const float stop_x = shop.zone("ShelfStop").position().x;
    bool halted = false;
    ASSERT_TRUE(shop.run_until(
        [&] {
          // The flag stays set once a halt is seen. Looking only at the end would miss a stop that
          // was over before the customer was 1 past the zone.
          halted = halted || shop.follower(customer).paused();
          return shop.body(customer).position().x > stop_x + 1.0f;
        },
        10.0));
    EXPECT_FALSE(halted);
    EXPECT_EQ(shop.shelf(0).item_count, c.stock);
    EXPECT_EQ(shop.route(customer).items_taken, c.already_holding);
  }
}

}  // namespace
}  // namespace sk::test
