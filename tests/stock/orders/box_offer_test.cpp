// What a line of the laptop's store says of its box.
#include "stock/box_offer.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(BoxOffer, SaysWhatABoxHoldsAndWhatABoxAndAnItemCost) {
  struct Case {
    int items;
    const char* name;
    float price;
    const char* contents;
    const char* box;
    const char* each;
  };
  const Case cases[] = {
      {12, "apple", 12.0f, "12 x apple", "$ 12.00 a box", "$ 1.00 each"},
      {12, "pear", 20.8f, "12 x pear", "$ 20.80 a box", "$ 1.73 each"},
      {12, "orange", 10.0f, "12 x orange", "$ 10.00 a box", "$ 0.83 each"},  // 0.833
      {12, "phone", 13.5f, "12 x phone", "$ 13.50 a box", "$ 1.13 each"},    // 1.125 rounds up
      {12, "mouse", 480.0f, "12 x mouse", "$ 480.00 a box", "$ 40.00 each"},
      {0, "pear", 5.0f, "0 x pear", "$ 5.00 a box", ""},  // a box of nothing has no price of one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    const BoxOffer offer = box_offer(c.items, c.name, c.price);
    EXPECT_EQ(offer.contents, c.contents);
    EXPECT_EQ(offer.box_price, c.box);
    EXPECT_EQ(offer.unit_price, c.each);
  }
}

}  // namespace
}  // namespace sk
