// SPDX-License-Identifier: MIT
// The one-pass scan of a decimal number that the readers of numbers and of batch mode's
// decimal pairs share: its grammar, and its value on Clinger's fast path. Private to the
// text forms; not installed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// ---- Digits eight at a time ---------------------------------------------------------------
//
// A run of digits is read a word at a time: eight bytes in one load, the digits among them
// found and added up by a few integer operations, with no branch on each digit. People's
// numbers are short runs (the 2 and the 7 digits of "55.9551166"), whose ends a digit-by-
// digit loop meets at a branch it cannot foresee.

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101U;

// The bytes of `text` from `at`, the first in the lowest byte of the word; where fewer than
// eight are left, the missing bytes are zero (no digit). Nothing outside `text` is read: near
// its end the last eight bytes are loaded and shifted down.
inline std::uint64_t wordAt(std::string_view text, std::size_t at) {
  // `at` lies at most one past the text, far from overflow: one comparison finds the
  // common case, eight bytes left.
  const bool whole = at + 8 <= text.size();
  const std::size_t left = whole ? 8 : at < text.size() ? text.size() - at : 0;
  std::uint64_t word = 0;
  if (whole) {
    std::memcpy(&word, text.data() + at, 8);
  } else if (text.size() >= 8) {
    if (left == 0) {
      return 0;
    }
    std::memcpy(&word, text.data() + text.size() - 8, 8);
  } else {
    for (std::size_t i = 0; i < left; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
    }
    return word;
  }
  if constexpr (std::endian::native == std::endian::big) {
    word = __builtin_bswap64(word);
  }
  return whole ? word : word >> (8 * (8 - left));
}

// The word's bytes that are no digit, each flagged in its top bit where it is below '0' (the
// subtraction borrows into that bit) or above '9' (the addition carries into it). A borrow
// or carry runs only from a flagged byte into the bytes after it, so the lowest flag is the
// first byte that is no digit; those after it may be flagged or not.
inline std::uint64_t notDigits(std::uint64_t word) {
  return ((word + 0x46 * kEveryByte) | (word - 0x30 * kEveryByte)) & (0x80 * kEveryByte);
}

// How many of the word's bytes, from its lowest, are digits before the first that is not.
inline int leadingDigits(std::uint64_t word) {
  const std::uint64_t notDigit = notDigits(word);
  return notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
}

// The number of eight digits, one a byte (0 to 9, not ASCII), the first in the lowest byte:
// neighbouring digits are joined into pairs, the pairs into fours and the fours into eight
// by three multiplications.
inline std::uint64_t eightDigitsValue(std::uint64_t v) {
  v = v * 10 + (v >> 8);  // each byte the pair it begins, ten times the first and the second
  constexpr std::uint64_t kPairs = 0x000000FF000000FFU;
  constexpr std::uint64_t kHundredsAndMillions = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t kOnesAndTenThousands = 1 + (std::uint64_t{10000} << 32);
  return (((v & kPairs) * kHundredsAndMillions) + (((v >> 16) & kPairs) * kOnesAndTenThousands)) >>
         32;
}

// The value of the first `count` (0 to 8) bytes of the word, all digits: moved to the top
// of the word, behind zeros, as the number of eight digits whose first 8 - count are zeros.
inline std::uint64_t digitsValue(std::uint64_t word, int count) {
  if (count == 0) {
    return 0;
  }
  return eightDigitsValue((word - 0x30 * kEveryByte) << (8 * (8 - count)));
}

// The digits that begin the word, as the number of eight digits they begin, zeros after
// them: a fraction's digits in hundred-millionths. The bytes from the first that is no
// digit are masked off where they lie, with no shift of the digits and so no branch for
// none: the mask is the lowest flag, moved down to its byte's lowest bit, less one.
inline std::uint64_t leadingEightDigitsValue(std::uint64_t word) {
  const std::uint64_t notDigit = notDigits(word);
  const std::uint64_t digitBytes = ((notDigit & (0 - notDigit)) >> 7) - 1;  // all where none
  return eightDigitsValue((word - 0x30 * kEveryByte) & digitBytes);
}

// ---- A decimal number ---------------------------------------------------------------------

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
  static constexpr std::uint64_t kScales[9] = {1,         10,         100,
                                               1000,      10000,      100000,
                                               1000000,   10000000,   100000000};
  std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // The digits add up as they are read. Past kMantissaDigits the sum wraps round (unsigned
  // arithmetic is modular) and is not used: the fast path is off for such a number.
  std::uint64_t digits = 0;
  const auto addDigits = [&text, &at, &digits] {
    const std::size_t first = at;
    for (int count = 8; count == 8; at += static_cast<std::size_t>(count)) {
      const std::uint64_t word = wordAt(text, at);
      count = leadingDigits(word);
      digits = digits * kScales[count] + digitsValue(word, count);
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

// The number without an exponent at `at` in `text`, as scanDecimal(part(text, at), false)
// reads it, its length counted from `at`: in one load a part where its whole part and its
// fraction have fewer than eight digits each, as people's numbers do, and so at most 14
// digits, on the fast path whatever they are. A longer part goes to scanDecimal.
//
// The digits make the number in hundred-millionths, whatever its count of decimals: with a
// whole part below 10^7 that integer is below 10^15 < 2^53, an exact double, as 10^8 is, so
// the one division rounds the number correctly, to the double that the quotient by its own
// power of ten gives. Neither the fraction's count nor a table of powers is then needed.
inline Decimal scanPlainDecimal(std::string_view text, std::size_t at) {
  constexpr std::uint64_t kFractionUnits = 100000000;  // 10^8: the fraction's eight places
  const std::size_t start = at;
  const char lead = at < text.size() ? text[at] : '\0';
  const bool negative = lead == '-';
  at += static_cast<std::size_t>(negative || lead == '+');
  const std::uint64_t wholeWord = wordAt(text, at);
  const int whole = leadingDigits(wholeWord);
  if (whole == 8) {
    return scanDecimal(part(text, start), false);
  }
  at += static_cast<std::size_t>(whole);
  std::uint64_t fraction = 0;  // in hundred-millionths
  int fractionDigits = 0;
  if (at < text.size() && text[at] == '.') {
    const std::uint64_t fractionWord = wordAt(text, at + 1);
    fractionDigits = leadingDigits(fractionWord);
    if (fractionDigits == 8) {
      return scanDecimal(part(text, start), false);
    }
    fraction = leadingEightDigitsValue(fractionWord);
    at += 1 + static_cast<std::size_t>(fractionDigits);
  }
  if (whole + fractionDigits == 0) {
    return {};
  }
  const std::uint64_t units = digitsValue(wholeWord, whole) * kFractionUnits + fraction;
  const double magnitude =
      static_cast<double>(static_cast<std::int64_t>(units)) / static_cast<double>(kFractionUnits);
  // The sign set in the bits, not chosen by a branch: a batch's longitudes either side of
  // the meridian are signs no predictor foresees. (By memcpy, which compiles to a move:
  // the web build's library has no std::bit_cast.)
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  bits |= static_cast<std::uint64_t>(negative ? 1 : 0) << 63;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return {at - start, true, value};
}

// ---- Two numbers on a line ----------------------------------------------------------------

// The two numbers of a line that scanDecimalPair has read: their values, on the fast path,
// and where the first begins and the second ends, white space around them left out.
struct DecimalPair {
  double first = 0;
  double second = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The commonest line of batch mode in both directions, read in one pass: white space, a
// number as scanPlainDecimal reads it, a separator of `Gap` characters with an optional comma
// among them (at least one of the two), a second number, and white space to the end of
// `text`. False for any other text and for a number off the fast path. Each direction's
// reader adds its own limits; `Gap` is the white space its general reader separates by.
template <bool Gap(char)>
bool scanDecimalPair(std::string_view text, DecimalPair& pair) {
  std::size_t at = 0;
  const auto skip = [&text, &at](auto isSkipped) {
    const std::size_t first = at;
    while (at < text.size() && isSkipped(text[at])) {
      ++at;
    }
    return at > first;
  };
  const auto number = [&text, &at](double& value) {
    const Decimal decimal = scanPlainDecimal(text, at);
    at += decimal.length;
    value = decimal.value;
    return decimal.fast;
  };
  skip(isSpace);
  pair.begin = at;
  if (!number(pair.first)) {
    return false;
  }
  const bool spaced = skip(Gap);
  const bool comma = at < text.size() && text[at] == ',';
  if (comma) {
    ++at;
    skip(Gap);
  }
  if ((!spaced && !comma) || !number(pair.second)) {
    return false;
  }
  pair.end = at;
  skip(isSpace);
  return at == text.size();
}

}  // namespace isles::forms
