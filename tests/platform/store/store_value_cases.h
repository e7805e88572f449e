#pragma once
// Values of every type, with awkward keys, that each store must give back exactly.
#include <string>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/store_value.h"

namespace sk::test {

struct ValueCase {
  std::string name;  // readable test name
  std::string key;
  StoreValue value;
};

const std::vector<ValueCase>& value_cases();

/// Writes `value` under `key` with the setter of its type.
void write_value(Store& store, const std::string& key, const StoreValue& value);

/// Checks that `key` reads back as `expected` with the getter of its type: floats bit for bit
/// (so -0.0 stays negative), NaN as a NaN.
void expect_holds(const Store& store, const std::string& key, const StoreValue& expected);

}  // namespace sk::test
