// SPDX-License-Identifier: MIT
#include "fixed_point.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

// Powers of ten up to 10^9: each is exact in a double, and its odd factor 5^d has at most
// 21 bits, so the product of any double with it splits exactly (below).
constexpr int kFastDecimals = 9;
constexpr double kPowerOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kTwoTo52 = 4503599627370496.0;  // 2^52: below it every half-integer is exact
constexpr double kVeltkampSplit = 134217729.0;   // 2^27 + 1: splits 53 bits into 26 and 27

// The size of `value` times 10^decimals rounded to the nearest integer, ties to even,
// computed from the exact product; false where that is not sure to be exact (the caller
// then asks printf).
//
// p = value * s is the product rounded; its rounding error e = value * s - p is exact by
// Dekker's product: value splits into hi + lo of at most 26 bits each, hi * s and lo * s
// are exact (s has 21 significant bits), and e = (hi * s - p) + lo * s. Rounding is
// monotonic and every half-integer below 2^52 is a double, so the exact product lies on the
// same side of each half-integer as p does, unless p is one: then the sign of e decides,
// and e = 0 is a true tie, which printf breaks to even. Below 2^52 the whole part of |p|
// is its truncation and the fraction |p| - whole is exact, so no rounding function (a call
// into libm that saves and restores the floating-point state) is needed. The tests hold it
// to printf on a million and more values.
bool roundedScaled(double value, int decimals, std::uint64_t& rounded) {
  const double scale = kPowerOfTen[decimals];
  const double p = value * scale;
  const double magnitude = std::fabs(p);
  if (!(magnitude < kTwoTo52)) {
    return false;
  }
  const double c = kVeltkampSplit * value;
  const double hi = c - (c - value);
  const double lo = value - hi;
  const double e = (hi * scale - p) + lo * scale;
  const double beyond = std::signbit(p) ? -e : e;  // how far the exact size exceeds |p|
  const auto whole = static_cast<std::int64_t>(magnitude);
  const double fraction = magnitude - static_cast<double>(whole);
  // Each test made, none skipped: which way a number rounds is a coin's toss to a branch
  // predictor, while the tests cost a few cycles.
  const auto above = static_cast<std::uint64_t>(fraction > 0.5);
  const auto tie = static_cast<std::uint64_t>(fraction == 0.5);
  const auto tieUp = static_cast<std::uint64_t>(beyond > 0);
  const auto exactTie = static_cast<std::uint64_t>(beyond == 0);
  const std::uint64_t odd = static_cast<std::uint64_t>(whole) & 1U;
  rounded = static_cast<std::uint64_t>(whole) + (above | (tie & (tieUp | (exactTie & odd))));
  return true;
}

// "00", "01", ... "99": two digits at a time halve the chain of divisions.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes n / 10^decimals, a point and the `decimals` digits of n below it, ending at `end`;
// returns where they begin.
char* writeDigitsBackward(char* end, std::uint64_t n, int decimals) {
  char* d = end;
  int written = 0;
  const auto pair = [&d](std::uint64_t twoDigits) {
    d -= 2;
    std::copy_n(&kDigitPairs[static_cast<std::size_t>(2 * twoDigits)], 2, d);
  };
  for (; written + 2 <= decimals; written += 2, n /= 100) {
    pair(n % 100);
  }
  if (written < decimals) {
    *--d = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) {
    *--d = '.';
  }
  for (; n >= 100; n /= 100) {
    pair(n % 100);
  }
  if (n >= 10) {
    pair(n);
  } else {
    *--d = static_cast<char>('0' + n);
  }
  return d;
}

}  // namespace

namespace isles {

char* writeFixed(char* first, const char* last, double value, int decimals) {
  std::uint64_t n = 0;
  if (decimals > kFastDecimals || !roundedScaled(value, decimals, n)) {
    // printf itself, already in every program: to_chars for doubles would bring some
    // 100 KB of tables into each of them for a path that batch output never takes.
    const auto room = static_cast<std::size_t>(last - first);
    const int written = std::snprintf(first, room, "%.*f", decimals, value);
    return written >= 0 && static_cast<std::size_t>(written) < room ? first + written : nullptr;
  }
  // sign, up to 16 digits, the point
  char digits[20];
  char* d = writeDigitsBackward(std::end(digits), n, decimals);
  if (std::signbit(value)) {
    *--d = '-';
  }
  const auto size = static_cast<std::size_t>(std::end(digits) - d);
  if (size > static_cast<std::size_t>(last - first)) {
    return nullptr;
  }
  return std::copy(d, std::end(digits), first);
}

}  // namespace isles
