// Staff at the real window, as a newcomer finds them: from the till to the laptop, the store's
// staff button, hiring a cashier, the cashier walking in and serving at the till while the
// player looks on from the floor, and letting it go. The pictures go to the screenshot folder's
// staff/ as each step is drawn.
#include <filesystem>
#include <string>

#include "checkout/cash_counter.h"
#include "core/stored_keys.h"
#include "desktop/window/window_walker.h"
#include "interaction/cashier.h"
#include "interaction/restocker.h"
#include "stock/shelf_manager.h"
#include "stock/staff_roster.h"

namespace sk::test {
namespace {

class WindowStaff : public WindowWalker {
 protected:
  void SetUp() override {
    // A shop played on to a high level, open, the player at the till with customers queued.
    copy_saves("queue_at_counter");
    WindowPlayer::SetUp();
  }
  void staff_shot(const std::string& name) {
    const char* dir = std::getenv("STOREKEEPER_SCREENSHOT_DIR");
    if (dir != nullptr && *dir != '\0')
      std::filesystem::create_directories(std::filesystem::path(dir) / "staff");
    shot("staff/" + name);
  }
  GameObject* cashier() { return world().find_with_tag(CashierT<Mode::grocery>::kBodyTag).get(); }
  GameObject* restocker() {
    return world().find_with_tag(RestockerT<Mode::grocery>::kBodyTag).get();
  }
  /// From the splash through the menu into the grocery, and off the till the shop opens at.
  void into_the_grocery_off_the_till() {
    menu_into_the_grocery();
    run(1.0);
  }
  /// Walks to the laptop and taps it: its store opens.
  void open_the_laptop() {
    const GameObject& laptop = *find("OrderStore/Laptop");
    walk_to(laptop.position().x + 1.5f, laptop.position().z - 1.5f, 0.3f);
    look_at(centre(laptop));
    click_world(centre(laptop));
    ASSERT_TRUE(run_until([&] { return shown("OrderStore/StorePanel"); }, 2.0));
  }
  bool counter_has_bill() {
    const auto* counter = CashCounterT<Mode::grocery>::instance.get();
    return counter != nullptr && counter->bill > 0.0f;
  }
  bool paid_more_than(float cash) {
    return world().store().get_float(keys_for(Mode::grocery).cash) > cash + 0.001f;
  }
};

TEST_F(WindowStaff, AHiredCashierIsFoundOnTheLaptopAndSeenServingTheTill) {
  into_the_grocery_off_the_till();
  staff_shot("01-at-the-till");
  ASSERT_TRUE(click_button("HUD/LeaveCounter"));
  run(0.5);

  // To the laptop, and its store.
  open_the_laptop();
  staff_shot("02-the-store-with-its-staff-button");
  ASSERT_TRUE(click_button("OrderStore/StorePanel/Tabs/Staff"));
  run(0.3);
  ASSERT_TRUE(shown("OrderStore/StaffPanel"));
  staff_shot("03-the-staff-page");
  ASSERT_TRUE(click_button("OrderStore/StaffPanel/HireCashier"));
  run(0.3);
  staff_shot("04-a-cashier-hired");
  EXPECT_TRUE(shown("OrderStore/StaffPanel/LetGoCashier"));
  ASSERT_TRUE(click_button("OrderStore/StaffPanel/Back"));
  ASSERT_TRUE(click_button("OrderStore/StorePanel/Close"));
  run(0.5);

  // The cashier walks in past the player to the till.
  ASSERT_NE(cashier(), nullptr);
  const GameObject& post = *find("Staff/CashierPost");
  look_at(cashier()->position() + glm::vec3(0.0f, 1.2f, 0.0f));
  staff_shot("05-the-cashier-walks-in");
  ASSERT_TRUE(
      run_until([&] { return glm::length(cashier()->position() - post.position()) < 0.1f; }, 20.0));

  // From the floor, the till with the cashier at it, serving.
  walk_to(post.position().x - 2.5f, post.position().z + 2.0f, 0.3f);
  look_at(post.position() + glm::vec3(-0.6f, 1.0f, -1.0f));
  const float cash = world().store().get_float(keys_for(Mode::grocery).cash);
  ASSERT_TRUE(run_until([&] { return counter_has_bill(); }, 60.0)) << "it scans a customer's items";
  staff_shot("06-the-cashier-scans");
  ASSERT_TRUE(run_until([&] { return paid_more_than(cash); }, 60.0)) << "and takes the payment";
  run(0.3);
  staff_shot("07-the-cashier-took-the-payment");

  // Let go from the laptop, it walks out.
  open_the_laptop();
  ASSERT_TRUE(click_button("OrderStore/StorePanel/Tabs/Staff"));
  ASSERT_TRUE(click_button("OrderStore/StaffPanel/LetGoCashier"));
  run(0.3);
  staff_shot("08-the-cashier-let-go");
  ASSERT_TRUE(click_button("OrderStore/StaffPanel/Back"));
  ASSERT_TRUE(click_button("OrderStore/StorePanel/Close"));
  EXPECT_TRUE(run_until([&] { return cashier() == nullptr; }, 20.0)) << "it walks out";
}

TEST_F(WindowStaff, AHiredRestockerCarriesTheDeliveredBoxToAShelf) {
  into_the_grocery_off_the_till();
  ASSERT_TRUE(click_button("HUD/LeaveCounter"));
  run(0.5);
  open_the_laptop();
  ASSERT_TRUE(click_button("OrderStore/StorePanel/Tabs/Staff"));
  ASSERT_TRUE(click_button("OrderStore/StaffPanel/HireRestocker"));
  run(0.3);
  staff_shot("09-a-restocker-hired");
  ASSERT_TRUE(click_button("OrderStore/StaffPanel/Back"));
  // A box of pears for the shelf the customers are emptying.
  ASSERT_TRUE(click_button("OrderStore/StorePanel/Lines/Pear/AddToCart"));
  ASSERT_TRUE(click_button("OrderStore/StorePanel/Buy"));
  ASSERT_TRUE(run_until([&] { return !shown("OrderStore/StorePanel"); }, 2.0));

  ASSERT_NE(restocker(), nullptr);
  auto carrying = [&] {
    for (const ObjectRef& child : restocker()->children())
      if (child && child->compare_tag("canPickUp")) return true;
    return false;
  };
  ASSERT_TRUE(run_until(carrying, 60.0)) << "it picks the delivered box up";
  run(1.5);
  look_at(restocker()->position() + glm::vec3(0.0f, 1.0f, 0.0f));
  staff_shot("10-the-restocker-carries-the-box");
  const int before =
      find("Shelves/Shelf1")->get_component<ShelfManagerT<Mode::grocery>>()->item_count;
  ASSERT_TRUE(run_until(
      [&] {
        return find("Shelves/Shelf1")->get_component<ShelfManagerT<Mode::grocery>>()->item_count >
               before + 2;
      },
      60.0))
      << "and fills the pears' shelf from it";
  // From beside the shelf, the restocker at it with the box.
  const glm::vec3 at = restocker()->position();
  walk_to(at.x + 2.5f, at.z - 1.5f, 0.3f);
  look_at(restocker()->position() + glm::vec3(0.0f, 1.0f, 0.0f));
  staff_shot("11-the-restocker-fills-a-shelf");
}

}  // namespace
}  // namespace sk::test
