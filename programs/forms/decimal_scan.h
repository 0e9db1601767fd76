// SPDX-License-Identifier: MIT
// The one-pass scan of a decimal number that the readers of numbers and of batch mode's
// decimal pairs share: its grammar, and its value on Clinger's fast path. Private to the
// text forms; not installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "characters.h"

namespace isles::forms {

constexpr int kMantissaDigits = 19;  // 10^19 < 2^64: so many digits add up without overflow
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;  // every integer to 2^53 is exact
constexpr int kExactPower = 22;     // 10^22 is the largest power of ten held exactly
constexpr int kExponentCap = 1000;  // an exponent beyond this is beyond every double anyway

// The exponent at `at`, if one is there (an e, an optional sign and digits), added to
// `power`, with `at` moved past it. An e with no digits after it is no exponent.
inline void readExponent(std::string_view text, std::size_t& at, int& power) {
  if (at == text.size() || (text[at] != 'e' && text[at] != 'E')) {
    return;
  }
  std::size_t e = at + 1;
  const bool negative = e < text.size() && text[e] == '-';
  if (e < text.size() && (text[e] == '-' || text[e] == '+')) {
    ++e;
  }
  const std::size_t first = e;
  int value = 0;
  for (; e < text.size() && isDigit(text[e]); ++e) {
    value = value < kExponentCap ? value * 10 + (text[e] - '0') : value;
  }
  if (e > first) {
    at = e;
    power += negative ? -value : value;
  }
}

// A decimal number at the start of a text, read in one pass.
struct Decimal {
  std::size_t length = 0;  // 0 when the text does not begin with one
  // Its value when Clinger's fast path holds: an integer of digits up to 2^53 and a power
  // of ten of at most 22 either way, both exact doubles, so that one multiplication or
  // division rounds it correctly. Beyond it strtod reads it.
  bool fast = false;
  double value = 0;
};

// The decimal number at the start of `text`, as readLeadingDecimal's grammar has it, and
// its value on the fast path. Inline, for batch mode's reader of a decimal pair.
inline Decimal scanDecimal(std::string_view text, bool exponent) {
  static constexpr double kPowers[kExactPower + 1] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // The digits add up as they are read. Past kMantissaDigits the sum wraps round (unsigned
  // arithmetic is modular) and is not used: the fast path is off for such a number.
  std::uint64_t digits = 0;
  const auto addDigits = [&text, &at, &digits] {
    const std::size_t first = at;
    for (; at < text.size(); ++at) {
      const auto digit = static_cast<unsigned char>(text[at] - '0');
      if (digit > 9) {
        break;
      }
      digits = digits * 10 + digit;
    }
    return at - first;
  };
  int power = 0;
  std::size_t digitCount = addDigits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t fraction = addDigits();
    digitCount += fraction;
    power -= static_cast<int>(fraction);
  }
  if (digitCount == 0) {
    return {};
  }
  if (exponent) {
    readExponent(text, at, power);
  }
  Decimal decimal{at, false, 0};
  if (digitCount <= kMantissaDigits && digits <= kExactMantissa && power >= -kExactPower &&
      power <= kExactPower) {
    const auto mantissa = static_cast<double>(digits);
    const double magnitude = power < 0 ? mantissa / kPowers[-power] : mantissa * kPowers[power];
    decimal.fast = true;
    decimal.value = text[0] == '-' ? -magnitude : magnitude;
  }
  return decimal;
}

}  // namespace isles::forms
