#pragma once
// A store that lives in memory only: the fake the tests run the game on.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/store.h"
#include "platform/store/store_value.h"

namespace sk {

/// Same semantics as the SQLite store, forgotten when it is destroyed. Starts empty.
class MemoryStore : public Store {
 public:
  int get_int(std::string_view key, int fallback = 0) const override;
  float get_float(std::string_view key, float fallback = 0.0f) const override;
  double get_double(std::string_view key, double fallback = 0.0) const override;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const override;
  void set_int(std::string_view key, int value) override;
  void set_float(std::string_view key, float value) override;
  void set_double(std::string_view key, double value) override;
  void set_string(std::string_view key, std::string_view value) override;
  bool has_key(std::string_view key) const override;
  void visit_entries(const std::function<void(std::string_view key, const StoreValue& value)>&
                         visit) const override;

 private:
  std::optional<StoreValue> find(std::string_view key) const;
  void put(std::string_view key, StoreValue value);

  std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace sk
