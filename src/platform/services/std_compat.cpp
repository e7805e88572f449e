#include "platform/services/std_compat.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace sk::compat {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_nan_payload(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

/// Whether [p, last) starts with `word`, in any case.
bool starts_with_word(const char* p, const char* last, std::string_view word) {
  if (last - p < static_cast<std::ptrdiff_t>(word.size())) return false;
  for (const char w : word) {
    const char c = *p++;
    if (c != w && c != w - 'a' + 'A') return false;
  }
  return true;
}

bool has(std::chars_format format, std::chars_format part) {
  return (format & part) == part;
}

/// The end of the longest decimal number at `p` in `format` (digits with at most one point,
/// then an exponent where the format takes one), or null when there is none.
const char* decimal_end(const char* p, const char* last, std::chars_format format) {
  int digits = 0;
  for (; p != last && is_digit(*p); ++p) ++digits;
  if (p != last && *p == '.') {
    const char* q = p + 1;
    for (; q != last && is_digit(*q); ++q) ++digits;
    if (digits > 0) p = q;
  }
  if (digits == 0) return nullptr;
  bool exponent = false;
  if (has(format, std::chars_format::scientific) && p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && is_digit(*q)) {
      while (q != last && is_digit(*q)) ++q;
      p = q;
      exponent = true;
    }
  }
  // Scientific alone needs its exponent; general and fixed do not.
  if (!exponent && !has(format, std::chars_format::fixed)) return nullptr;
  return p;
}

/// The "C" locale, made once: the point is the decimal point whatever the user's locale says.
locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

double convert(const char* text, char** end, double) {
  return strtod_l(text, end, c_locale());
}
float convert(const char* text, char** end, float) {
  return strtof_l(text, end, c_locale());
}

template <class Floating>
std::from_chars_result parse(const char* first, const char* last, Floating& value,
                             std::chars_format format) {
  if (has(format, std::chars_format::hex)) return {first, std::errc::invalid_argument};
  const bool negative = first != last && *first == '-';
  const char* p = negative ? first + 1 : first;
  const Floating sign = negative ? Floating{-1} : Floating{1};

  if (starts_with_word(p, last, "inf")) {
    p += starts_with_word(p, last, "infinity") ? 8 : 3;
    value = std::copysign(std::numeric_limits<Floating>::infinity(), sign);
    return {p, std::errc{}};
  }
  if (starts_with_word(p, last, "nan")) {
    p += 3;
    // "nan(...)": the payload counts only with its closing parenthesis.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && is_nan_payload(*q)) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = std::copysign(std::numeric_limits<Floating>::quiet_NaN(), sign);
    return {p, std::errc{}};
  }

  const char* end = decimal_end(p, last, format);
  if (end == nullptr) return {first, std::errc::invalid_argument};
  // The C library reads a terminated string; what it gets was checked above, so it reads all.
  const std::string text(first, end);
  errno = 0;
  char* stop = nullptr;
  const Floating read = convert(text.c_str(), &stop, Floating{});
  const bool underflowed_to_zero = read == Floating{0} && errno == ERANGE;
  if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  if (std::isinf(read) || underflowed_to_zero) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc{}};
}

}  // namespace

std::from_chars_result floating_from_chars(const char* first, const char* last, double& value,
                                           std::chars_format format) {
  return parse(first, last, value, format);
}

std::from_chars_result floating_from_chars(const char* first, const char* last, float& value,
                                           std::chars_format format) {
  return parse(first, last, value, format);
}

}  // namespace sk::compat
