#pragma once
// The persistent key-value store the game keeps its state in between runs.
#include <functional>
#include <string>
#include <string_view>

#include "platform/store/store_value.h"

namespace sk {

/// String keys mapped to one int, float or text each. A missing key reads as 0, 0.0 or the
/// empty text unless the read supplies its own default. Every write takes effect at once.
/// Float keys hold doubles: `get_float`/`set_float` are the 32-bit view of the same value.
class Store {
 public:
  virtual ~Store() = default;

  virtual int get_int(std::string_view key, int fallback = 0) const = 0;
  virtual float get_float(std::string_view key, float fallback = 0.0f) const = 0;
  virtual double get_double(std::string_view key, double fallback = 0.0) const = 0;
  virtual std::string get_string(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void set_int(std::string_view key, int value) = 0;
  virtual void set_float(std::string_view key, float value) = 0;
  virtual void set_double(std::string_view key, double value) = 0;
  virtual void set_string(std::string_view key, std::string_view value) = 0;
  virtual bool has_key(std::string_view key) const = 0;
  /// Every key with its value, in byte order of the keys (the state hash reads them all).
  virtual void visit_entries(
      const std::function<void(std::string_view key, const StoreValue& value)>& visit) const = 0;
};

}  // namespace sk
