// SPDX-License-Identifier: MIT
// Cases spread evenly over a range, the same in every build and standard library.
#pragma once

namespace isles::test {

// Point i of a Weyl sequence, spread evenly over [0, 1) by the fractional parts of
// i * alpha for an irrational alpha: cases spread over a range, the same in every build.
inline double spread(int i, double alpha) {
  const double x = i * alpha;
  return x - static_cast<double>(static_cast<long long>(x));
}
inline constexpr double kGolden = 0.6180339887498949;  // (sqrt(5) - 1) / 2
inline constexpr double kRootTwo = 0.4142135623730951;  // sqrt(2) - 1
inline constexpr double kRootThree = 0.7320508075688772;  // sqrt(3) - 1

}  // namespace isles::test
