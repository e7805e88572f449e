#pragma once
// The tags by which the view ray and the taps recognise what the player can use. Compared as
// exact, case-sensitive text; each tagged object carries the component its tag calls for.
#include <cstddef>

namespace sk::tags {

inline constexpr const char* kBox = "canPickUp";              // a delivery box
inline constexpr const char* kSign = "shopopen";              // the open and closed sign
inline constexpr const char* kPriceLabel = "setitemprice";    // a shelf's price label
inline constexpr const char* kCounter = "cashtabel";          // the checkout counter
inline constexpr const char* kLaptop = "laptop";              // the order laptop
inline constexpr const char* kWasteBin = "distbin";           // where empty boxes go
inline constexpr const char* kCounterItem = "PurchaseFruit";  // a product on the counter
inline constexpr const char* kPaymentProp = "cashreceive";    // cash or card held out
/// Shelves by shelf number 0 to 3.
inline constexpr std::size_t kShelfCount = 4;
inline constexpr const char* kShelves[kShelfCount] = {"Shelf1", "Shelf2", "Shelf3", "Shelf4"};

}  // namespace sk::tags
