// SPDX-License-Identifier: MIT
// Decimal numbers as the text forms read them: the grammar, which takes only plain decimal
// numbers (an optional sign, digits with an optional decimal point, an optional exponent;
// never hexadecimal, infinity or not-a-number), and the value, the double nearest the
// decimal, rounded as strtod rounds it: what people type in one pass by Clinger's fast
// path, the rest by strtod. Pure: no allocation, no state.
#pragma once

#include <cstddef>
#include <string_view>

namespace isles {

// The longest number read whatever its digits, in characters.
inline constexpr std::size_t kLongestNumber = 127;

// A decimal number at the start of a text, with its value.
struct LeadingDecimal {
  std::size_t length;  // of the number, 0 when the text does not begin with one
  bool held;           // whether `value` holds it: false beyond a double's range, or too long
  double value;        // the double nearest the number; an underflow gives zero or a tiny one
};

// The decimal number at the start of `text`: an optional sign, digits with an optional
// decimal point (at least one digit), and, when `exponent`, an optional exponent (an e or
// E, an optional sign and digits; an e with no digits after it is not the number's). Its
// value is held unless its size is beyond a double's range (about 1.8e308: an overflow is
// no number), or it is longer than kLongestNumber characters and more than its digits, at
// most 2^53, and its power of ten, at most 22 either way, both held exactly by a double.
LeadingDecimal readLeadingDecimal(std::string_view text, bool exponent);

// The length of the decimal number at the start of `text`, as readLeadingDecimal reads it
// (0 when there is none), without its value.
std::size_t decimalLength(std::string_view text, bool exponent);

// The value of `text` when the whole of it is a decimal number with an optional exponent
// whose value is held (see readLeadingDecimal); false otherwise.
bool readDecimal(std::string_view text, double& value);

// The value of the longest leading part of `text` that forms a decimal number: white
// space skipped, then an optional sign, digits with an optional decimal point, and an
// optional exponent. Text with no such part gives 0. Hexadecimal, infinity and
// not-a-number forms are not decimal numbers: "0x1A" gives 0 (its leading "0"), "inf"
// gives 0. A decimal number too large for a double gives an infinity of its sign. (The
// reading of a number prompt's answer, as "%lf" reads one.)
double decimalPrefixToDouble(const char* text);

}  // namespace isles
