#pragma once
// The few C++20 library pieces that the browser build's standard library (an older libc++)
// lacks, under one set of names in sk: the coroutine types, floating-point from_chars and
// bit_cast. Where the library has them these are the library's own; code that needs them
// includes this and uses sk::coroutine_handle, sk::from_chars, sk::bit_cast.
#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#define SK_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define SK_COROUTINE_NAMESPACE std::experimental
// clang warns at every coroutine that the experimental names are going; this library has no
// others. Switched off for the rest of the file that includes this, where the coroutines are.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#endif

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace sk {

using SK_COROUTINE_NAMESPACE::coroutine_handle;
using SK_COROUTINE_NAMESPACE::suspend_always;
using SK_COROUTINE_NAMESPACE::suspend_never;
#undef SK_COROUTINE_NAMESPACE

namespace compat {

/// from_chars for floating-point numbers by the C library's conversion in the "C" locale:
/// what std::from_chars accepts for fixed, scientific and general (an optional minus sign, no
/// plus, no spaces, "inf", "infinity", "nan" and "nan(...)" in any case), the same rounding,
/// and never the decimal comma of the user's locale. Hexadecimal is not read.
std::from_chars_result floating_from_chars(const char* first, const char* last, double& value,
                                           std::chars_format format);
std::from_chars_result floating_from_chars(const char* first, const char* last, float& value,
                                           std::chars_format format);

/// bit_cast by copying the bytes.
template <class To, class From>
To bit_cast_by_copy(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From> && std::is_trivially_constructible_v<To>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace compat

// from_chars as the library has it, and for a double or a float the fallback where it has not.
using std::from_chars;  // the whole numbers'
#if !defined(__cpp_lib_to_chars)
inline std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                         std::chars_format format = std::chars_format::general) {
  return compat::floating_from_chars(first, last, value, format);
}
inline std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                         std::chars_format format = std::chars_format::general) {
  return compat::floating_from_chars(first, last, value, format);
}
#endif

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
To bit_cast(const From& from) noexcept {
  return compat::bit_cast_by_copy<To>(from);
}
#endif

}  // namespace sk
