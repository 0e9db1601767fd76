// SPDX-License-Identifier: MIT
#include "isles-grid/forms/numbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "isles-grid/forms/characters.h"
#include "isles-grid/forms/decimal_scan.h"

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


// Length of the run of decimal digits at `text`, a terminated string.
std::size_t digitRunAt(const char* text) {
  std::size_t length = 0;
  while (text[length] >= '0' && text[length] <= '9') {
    ++length;
  }
  return length;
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

double decimalPrefixToDouble(const char* text) {
  const char* start = text;
  while (std::isspace(static_cast<unsigned char>(*start)) != 0) {
    ++start;
  }
  const char* cursor = start;
  if (*cursor == '+' || *cursor == '-') {
    ++cursor;
  }
  const std::size_t whole = digitRunAt(cursor);
  const std::size_t fraction = cursor[whole] == '.' ? digitRunAt(cursor + whole + 1) : 0;
  if (whole == 0 && fraction == 0) {
    return 0.0;  // no digits: no decimal number here
  }
  // strtod parses the same decimal grammar, and more: it would read "0x1A" as
  // hexadecimal. A leading "0x" is the one place where the decimal prefix ("0") and
  // strtod's reading part; "inf" and "nan" have no digit and were refused above.
  if (cursor[0] == '0' && (cursor[1] == 'x' || cursor[1] == 'X')) {
    return *start == '-' ? -0.0 : 0.0;
  }
  return std::strtod(start, nullptr);
}

}  // namespace isles
