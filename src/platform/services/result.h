#pragma once
// A value or the message that says why there is none; for input from outside the code.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace sk {

struct Error {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& value() {
    assert(ok() && "Result read without checking ok()");
    return *value_;
  }
  const T& value() const {
    assert(ok() && "Result read without checking ok()");
    return *value_;
  }
  T* operator->() { return &value(); }
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace sk
