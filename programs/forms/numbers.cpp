// SPDX-License-Identifier: MIT
#include "numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "characters.h"
#include "decimal_scan.h"

namespace {

using isles::forms::Decimal;
using isles::forms::scanDecimal;

// The value of `number`, a decimal number off the fast path of at most kLongestNumber
// characters, by strtod on a terminated copy: the double nearest it. False for an overflow;
// an underflow gives the nearest double, zero or tiny. (The standard library's
// std::from_chars would need no copy, but its version here brings start-up work into
// every program.)
bool strtodValue(std::string_view number, double& value) {
  char copy[isles::kLongestNumber + 1];
  std::memcpy(copy, number.data(), number.size());
  copy[number.size()] = '\0';
  errno = 0;
  char* end = nullptr;
  value = std::strtod(copy, &end);
  return end == copy + number.size() && !(errno == ERANGE && std::isinf(value));
}

}  // namespace

namespace isles {

LeadingDecimal readLeadingDecimal(std::string_view text, bool exponent) {
  const Decimal decimal = scanDecimal(text, exponent);
  if (decimal.length == 0 || decimal.fast) {
    return {decimal.length, decimal.fast, decimal.value};
  }
  double value = 0;
  const bool held = decimal.length <= kLongestNumber &&
                    strtodValue(forms::part(text, 0, decimal.length), value);
  return {decimal.length, held, value};
}

std::size_t decimalLength(std::string_view text, bool exponent) {
  return scanDecimal(text, exponent).length;
}

bool readDecimal(std::string_view text, double& value) {
  const LeadingDecimal decimal = readLeadingDecimal(text, true);
  if (decimal.length == 0 || decimal.length != text.size() || !decimal.held) {
    return false;
  }
  value = decimal.value;
  return true;
}

}  // namespace isles
