// SPDX-License-Identifier: MIT
#include "fixed_point.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Powers of ten up to 10^9: each is exact in a double, and its odd factor 5^d has at most
// 21 bits, so the product of any double with it splits exactly (below).
constexpr int kFastDecimals = 9;
constexpr double kPowerOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kTwoTo52 = 4503599627370496.0;  // 2^52: below it every half-integer is exact
constexpr double kVeltkampSplit = 134217729.0;   // 2^27 + 1: splits 53 bits into 26 and 27
// The longest text written: a sign, the 309 digits of the largest double, a point and 17
// decimals.
constexpr std::size_t kLongestFixed = 1 + 309 + 1 + 17;

// The size of `value` times 10^decimals rounded to the nearest integer, ties to even,
// computed from the exact product; false where that is not sure to be exact (the caller
// then asks printf).
//
// p = value * s is the product rounded. Rounding is monotonic and every half-integer below
// 2^52 is a double, so the exact product lies on the same side of each half-integer as p
// does, and rounds to the same integer, unless p is a half-integer itself. |p| is rounded to
// an integer by adding 2^52, where the doubles are the integers, so that the addition rounds
// it to the nearest, ties to even, and taking 2^52 away again is exact; no rounding function
// (a call into libm that saves and restores the floating-point state) is needed. Where p is
// a half, the product's rounding error decides: e = value * s - p is exact by Dekker's
// product (value splits into hi + lo of at most 26 bits each, hi * s and lo * s are exact, as
// s has 21 significant bits, and e = (hi * s - p) + lo * s), and e = 0 is a true tie, which
// printf breaks to even as the addition did. The tests hold it to printf on a million and
// more values, a hair either side of halves among them.
bool roundedScaled(double value, int decimals, std::uint64_t& rounded) {
  const double scale = kPowerOfTen[decimals];
  const double p = value * scale;
  const double magnitude = std::fabs(p);
  if (!(magnitude < kTwoTo52)) {
    return false;
  }
  double nearest = (magnitude + kTwoTo52) - kTwoTo52;
  if (std::fabs(magnitude - nearest) == 0.5) {  // exact: they are at most a half apart
    const double c = kVeltkampSplit * value;
    const double hi = c - (c - value);
    const double lo = value - hi;
    const double e = (hi * scale - p) + lo * scale;
    const double beyond = std::signbit(p) ? -e : e;  // how far the exact size exceeds |p|
    if (beyond != 0) {
      nearest = beyond > 0 ? magnitude + 0.5 : magnitude - 0.5;
    }
  }
  rounded = static_cast<std::uint64_t>(nearest);
  return true;
}

// The number of decimal digits of n (none for 0): from its bits, as log10(2) ~ 1233 / 4096
// gives it or one less, and one comparison to tell which.
int digitCount(std::uint64_t n) {
  static constexpr std::array<std::uint64_t, 20> kPowers = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
      p = power;
      power *= 10;  // past 10^19 it wraps round, unused
    }
    return powers;
  }();
  const int bits = 64 - std::countl_zero(n | 1U);
  const int floor = (bits * 1233) >> 12;
  return floor + static_cast<int>(n >= kPowers[static_cast<std::size_t>(floor)]);
}

// Writes n / 10^decimals, a point and the `decimals` digits of n below it, ending at `end`,
// one digit at a time: for room with no byte to spare.
void writeDigitsBackward(char* end, std::uint64_t n, int decimals) {
  char* d = end;
  for (int i = 0; i < decimals; ++i, n /= 10) {
    *--d = static_cast<char>('0' + n % 10);
  }
  if (decimals > 0) {
    *--d = '.';
  }
  do {
    *--d = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
}

// ---- Sixteen digits at once -----------------------------------------------------------------
//
// Every n that roundedScaled gives is below 2^52 < 10^16: its sixteen digits, zeros first,
// are made in two 64-bit words, one byte a digit, by splitting 8 digits into fours, the fours
// into pairs and the pairs into digits, every part of a word at once. The quotients by 10^4,
// 100 and 10 are multiplications: x / 10^4 exactly for x < 10^8 by the compiler, and within
// a word (x * 5243) >> 19 = x / 100 for x < 10^4 and (x * 103) >> 10 = x / 10 for x < 100,
// no part's product reaching into the next part. The tests hold the digits to printf.

__extension__ typedef unsigned __int128 Digits16;  // the sixteen digits, the first lowest

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030U;

// The 8 digits of n < 10^8 as ASCII, the first in the lowest byte.
std::uint64_t eightDigits(std::uint32_t n) {
  constexpr std::uint64_t kHundredsMask = 0x0000007F0000007FU;
  constexpr std::uint64_t kTensMask = 0x000F000F000F000FU;
  const std::uint64_t fours = (n / 10000) | (std::uint64_t{n % 10000} << 32);
  const std::uint64_t hundreds = ((fours * 5243) >> 19) & kHundredsMask;
  const std::uint64_t pairs = hundreds | ((fours - 100 * hundreds) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & kTensMask;
  const std::uint64_t digits = tens | ((pairs - 10 * tens) << 8);
  return digits + kAsciiZeros;
}

// The first eight of the sixteen digits, n / 10^8. An easting or northing to the
// millimetre has at most ten digits, so this is most often below 100: six zeros and the
// two digits, from a table.
std::uint64_t firstEightDigits(std::uint32_t high) {
  static constexpr std::array<std::uint64_t, 100> kTwoDigitsLast = [] {
    std::array<std::uint64_t, 100> words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::uint64_t tens = '0' + i / 10;
      const std::uint64_t ones = '0' + i % 10;
      words[i] = (kAsciiZeros & 0x0000FFFFFFFFFFFFU) | (tens << 48) | (ones << 56);
    }
    return words;
  }();
  return high < 100 ? kTwoDigitsLast[high] : eightDigits(high);
}

// Room past the end of what writeFast writes that it may overwrite.
constexpr std::size_t kFastSlack = 16;

// Writes the last `digits` of n's sixteen digits at `out`, a point before the last
// `decimals` of them, in two 16-byte stores: the digits, then the fraction moved one place
// on for the point. Overwrites up to kFastSlack bytes after the end it returns.
char* writeFast(char* out, std::uint64_t n, int digits, int decimals) {
  constexpr std::uint64_t kEightDigits = 100000000;
  const Digits16 all = firstEightDigits(static_cast<std::uint32_t>(n / kEightDigits)) |
                       (Digits16{eightDigits(static_cast<std::uint32_t>(n % kEightDigits))} << 64);
  const Digits16 leading = all >> (8 * (16 - digits));
  std::memcpy(out, &leading, sizeof leading);
  if (decimals == 0) {
    return out + digits;
  }
  const int whole = digits - decimals;
  out[whole] = '.';
  const Digits16 fraction = all >> (8 * (16 - decimals));
  std::memcpy(out + whole + 1, &fraction, sizeof fraction);
  return out + digits + 1;
}

// printf itself, already in every program: to_chars for doubles would bring some 100 KB
// of tables into each of them for a path that batch output never takes. It writes a
// terminator after the text, so it writes where there is room for one. Kept out of line,
// so that its buffer is no part of the common path's frame.
[[gnu::noinline, gnu::cold]] char* writeByPrintf(char* first, const char* last, double value,
                                                 int decimals) {
  char printed[kLongestFixed + 1];
  const int written = std::snprintf(printed, sizeof printed, "%.*f", decimals, value);
  if (written < 0 || static_cast<std::size_t>(written) > static_cast<std::size_t>(last - first)) {
    return nullptr;
  }
  std::memcpy(first, printed, static_cast<std::size_t>(written));
  return first + written;
}

}  // namespace

namespace isles {

char* writeFixed(char* first, const char* last, double value, int decimals) {
  std::uint64_t n = 0;
  if (decimals > kFastDecimals || !roundedScaled(value, decimals, n)) {
    return writeByPrintf(first, last, value, decimals);
  }
  // The size is known before a digit is made, so the digits are written where they go.
  const bool negative = std::signbit(value);
  const int digits = std::max(digitCount(n), decimals + 1);  // a 0 before the point at least
  const auto size = static_cast<std::size_t>(negative) + static_cast<std::size_t>(digits) +
                    static_cast<std::size_t>(decimals > 0);
  if (size > static_cast<std::size_t>(last - first)) {
    return nullptr;
  }
  if (negative) {
    *first = '-';
  }
  const auto room = static_cast<std::size_t>(last - first);
  if (std::endian::native == std::endian::little && size + kFastSlack <= room) {
    return writeFast(first + static_cast<std::size_t>(negative), n, digits, decimals);
  }
  writeDigitsBackward(first + size, n, decimals);
  return first + size;
}

}  // namespace isles
