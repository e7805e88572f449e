// The till reads as a person expects: at the counter, each amount says what it is and shows
// the cent, the bill and the change add up to the cash the customer hands over as they read,
// and a payment taken shows "+" and what it earned at the till for a moment. Played from a
// first day's data folder: the player shelves the standing box, takes the counter and serves
// customers until both ways of paying came up.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "checkout/till_texts.h"
#include "core/money.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

using ::testing::MatchesRegex;
using ::testing::StartsWith;

/// What the till showed while one customer was served, as the player saw it frame by frame.
struct TillSeen {
  std::string bill;    // the bill once the payment was open
  std::string paid;    // cash: the cash handed over
  std::string change;  // cash: the change due
  std::string card;    // card: the terminal's display
  std::string earned;  // the first amount shown at the till once paid
  bool earned_at_till = false;
};

template <class ModeConstant>
class TillAmounts : public PlayedShop<ModeConstant> {
 protected:
  TillAmounts() : PlayedShop<ModeConstant>("autopilot_day") {}

  /// Watches the till on every frame from now on, into `seen_`.
  void watch_the_till() {
    this->player().on_frame([this] {
      auto& counter = this->counter();
      auto text_of = [](const Ref<WorldLabel>& label) {
        return label ? label->text : std::string("(no label)");
      };
      if (this->shown(counter.cash_panel)) {
        seen_.bill = text_of(counter.bill_label);
        seen_.paid = text_of(counter.cash_offered_label);
        seen_.change = text_of(counter.change_due_label);
      }
      if (this->shown(counter.card_panel)) {
        seen_.bill = text_of(counter.bill_label);
        const ObjectRef display = counter.card_panel->find_child("Display");
        if (display)
          if (const Text* t = display->template get_component<Text>()) seen_.card = t->text;
      }
      const WorldLabel* earned = counter.earned_label.get();
      if (seen_.earned.empty() && earned != nullptr && !earned->text.empty()) {
        seen_.earned = earned->text;
        seen_.earned_at_till = glm::distance(earned->game_object().position(),
                                             counter.game_object().position()) < 2.0f;
      }
    });
  }

  TillSeen seen_;
};
TYPED_TEST_SUITE(TillAmounts, BothShops, ShopName);

TYPED_TEST(TillAmounts, EachAmountHasItsCaptionShowsTheCentAddsUpAndThePaymentShowsAtTheTill) {
  this->open();
  ASSERT_EQ(this->boxes_standing().size(), 1u) << "the first day left one box";
  this->hands().pick_up_nearest_box();
  this->hands().open_lid();
  this->hands().fill_shelf(this->shelf(0));
  this->hands().throw_into_bin();
  this->hands().take_counter();
  this->watch_the_till();

  bool cash_seen = false, card_seen = false;
  for (int served = 0; served < 10 && (!cash_seen || !card_seen); ++served) {
    this->seen_ = {};
    const Cents cash_before = this->sight().cash();
    const player::Served paid = this->serve_next_customer();
    const Cents billed = cents_of(paid.bill);
    const TillSeen& seen = this->seen_;
    SCOPED_TRACE(seen.bill + " / " + seen.paid + " / " + seen.change + " / " + seen.card);

    EXPECT_THAT(seen.bill, MatchesRegex("Bill \\$ [0-9]+\\.[0-9][0-9]"));
    EXPECT_EQ(amount_in(seen.bill), billed) << "the bill shown is not the bill booked";
    EXPECT_EQ(this->sight().cash() - cash_before, billed);
    if (paid.paid_cash) {
      cash_seen = true;
      EXPECT_THAT(seen.paid, MatchesRegex("Paid \\$ [0-9]+\\.[0-9][0-9]"));
      EXPECT_THAT(seen.change, MatchesRegex("Change \\$ [0-9]+\\.[0-9][0-9]"));
      const std::optional<Cents> handed = amount_in(seen.paid);
      const std::optional<Cents> change = amount_in(seen.change);
      ASSERT_TRUE(handed && change);
      EXPECT_EQ(billed + *change, *handed) << "bill + change is not the cash paid";
    } else {
      card_seen = true;
      EXPECT_THAT(seen.card, StartsWith(card_display(""))) << "the terminal's amount has a caption";
    }
    EXPECT_EQ(seen.earned, earned_text(billed)) << "the payment shows at the till";
    EXPECT_TRUE(seen.earned_at_till);
    // It shows for a moment, then the till is clear for the next customer.
    this->run(2.0);
    EXPECT_EQ(this->counter().earned_label->text, "");
  }
  EXPECT_TRUE(cash_seen && card_seen) << "both ways of paying came up";
}

}  // namespace
}  // namespace sk::test
