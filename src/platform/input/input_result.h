#pragma once
// Outcome of turning outside input (asset text, a file, a front end's button name) into
// something the input system can use: the value, or a message naming what is wrong.
#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sk {

/// What was wrong with the input, in words a maintainer can act on.
struct InputError {
  std::string message;
};

/// A value, or the error that kept it from being made. Reading the value of a failed result
/// (or the error of a good one) is a programmer error.
template <class T>
class [[nodiscard]] InputResult {
 public:
  InputResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  InputResult(InputError error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok() && "read the error: this result holds no value");
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok() && "read the error: this result holds no value");
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok() && "read the error: this result holds no value");
    return std::get<0>(std::move(state_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const std::string& error() const {
    assert(!ok() && "this result holds a value, not an error");
    return std::get<1>(state_).message;
  }

 private:
  std::variant<T, InputError> state_;
};

/// Success with nothing to hand back, or an error.
template <>
class [[nodiscard]] InputResult<void> {
 public:
  InputResult() = default;
  InputResult(InputError error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  const std::string& error() const {
    assert(!ok() && "this result holds no error");
    return error_->message;
  }

 private:
  std::optional<InputError> error_;
};

}  // namespace sk
