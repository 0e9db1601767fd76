// SPDX-License-Identifier: MIT
// The pure console helpers: the degree split, upper-casing, the 32-bit truncation and the
// decimal-prefix conversion of command-line arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "isles-grid/func.h"

namespace {

// Runs each helper over tables of inputs, with a reason in each row that is shown when its check
// fails. Results are compared exactly, since truncation, saturation and the sign of zero are the
// behaviour under test. GETSEC is reached through split, which gathers its three outputs into one
// value, and expectSameDouble does the comparing wherever -0 and +0 must differ. The tests share
// only constants, so they can run in any order.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Equal values and equal signs, so that -0 and +0 are told apart.
void expectSameDouble(double actual, double expected) {
  // This check alone would let -0 pass for +0, as the two compare equal. A NaN expectation can
  // never pass here, because NaN is unequal to itself; such results need std::isnan.
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << "value " << actual;
}

// The three parts GETSEC gives for `x`.
struct Split {
  double degrees;
  double minutes;
  double seconds;
};

Split split(double x) {
  // Starts every part at 1, so a part that GETSEC left unwritten would fail the rows that expect
  // 0.
  Split parts{1, 1, 1};
  GETSEC(x, &parts.degrees, &parts.minutes, &parts.seconds);
  return parts;
}

struct SplitCase {
  double x;
  double degrees;
  double minutes;
  double seconds;
  const char* why;
};

TEST(Getsec, SplitsByTruncationWithZeroWholePartsPositive) {
  // For -2.5 the whole degrees are -2, and the remaining -0.5 times 60 gives -30 minutes with no
  // seconds left. The expected seconds of the -1.0 / 3600 row are built by the same two
  // multiplications by 60, because the comparison is exact and a plain -1 could differ by
  // rounding.
  const SplitCase cases[] = {
      {52.5, 52, 30, 0, "whole minutes, no seconds"},
      {0.25, 0, 15, 0, "no whole degree"},
      {-2.5, -2, -30, 0, "every non-zero part of a negative angle is negative"},
      {-0.5, 0, -30, 0, "a negative angle under a degree: degrees are +0, printed 0 not -0"},
      {-1.0 / 3600, 0, 0, -1.0 / 3600 * 60 * 60, "both whole parts +0, seconds negative"},
      {0.0, 0, 0, 0, "zero"},
      {-0.0, 0, 0, 0, "negative zero gives positive whole parts"},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.why);
    const Split parts = split(c.x);
    expectSameDouble(parts.degrees, c.degrees);
    expectSameDouble(parts.minutes, c.minutes);
    // Compares by value only: seconds of -0 or +0 both pass, unlike the two whole parts above.
    EXPECT_EQ(parts.seconds, c.seconds);
  }
}

TEST(Getsec, CarriesNothingIntoTheMinutes) {
  // 2 - 1e-7 degrees is 1 degree 59 minutes 59.99964 seconds: printed with three
  // decimals the seconds read 60.000, and still no minute is carried.
  const Split parts = split(2 - 1e-7);
  EXPECT_EQ(parts.degrees, 1);
  EXPECT_EQ(parts.minutes, 59);
  // Together with the lower bound this shows that the stored value is under 60, so the 60.000
  // below comes from rounding in the print alone.
  EXPECT_LT(parts.seconds, 60);
  EXPECT_GT(parts.seconds, 59.999);
  char printed[16];
  std::snprintf(printed, sizeof printed, "%6.3f", parts.seconds);
  EXPECT_STREQ(printed, "60.000");
}

struct WholePartsCase {
  double x;
  double degrees;
  double minutes;
  const char* why;
};

TEST(Getsec, WholePartsStopAtTheInt32LimitsAndNaNGivesZero) {
  // For 3e9 the degrees stop at 2147483647, leaving 852516353; times 60 that is about 5.1e10, so
  // the minutes stop at the limit too.
  const WholePartsCase cases[] = {
      {3e9, kInt32Max, kInt32Max, "above the 32-bit range: the remainder is still huge"},
      {-3e9, kInt32Min, kInt32Min, "below the 32-bit range"},
      {kInf, kInt32Max, kInt32Max, "infinity"},
      {-kInf, kInt32Min, kInt32Min, "negative infinity"},
      {kNaN, 0, 0, "not-a-number"},
  };
  for (const WholePartsCase& c : cases) {
    SCOPED_TRACE(c.why);
    const Split parts = split(c.x);
    expectSameDouble(parts.degrees, c.degrees);
    expectSameDouble(parts.minutes, c.minutes);
    // Seconds are checked for the NaN row alone, where the whole parts become 0 but the seconds
    // must still show that the input was no number.
    if (std::isnan(c.x)) {
      EXPECT_TRUE(std::isnan(parts.seconds));
    }
  }
}

struct UcaseCase {
  // An int, as getc returns, so that EOF stays distinct from the byte 0xff.
  int c;
  int expected;
  const char* why;
};

TEST(Ucase, CapitalisesOnlyTheAsciiLowerCaseLetters) {
  const UcaseCase cases[] = {
      {'a', 'A', "the first lower-case letter"},
      {'m', 'M', "a letter inside the range"},
      {'z', 'Z', "the last lower-case letter"},
      {'`', '`', "the code just below 'a'"},
      {'{', '{', "the code just above 'z'"},
      {'A', 'A', "a capital stays"},
      {'Z', 'Z', "the last capital stays"},
      {'7', '7', "a digit stays"},
      {0, 0, "the terminator stays"},
      {0xe0, 0xe0, "a byte above 127 (Latin-1 a grave) stays: no locale's letters"},
      {0xff, 0xff, "the last byte stays"},
      {EOF, EOF, "end of input, as getc gives it, stays"},
  };
  for (const UcaseCase& c : cases) {
    EXPECT_EQ(UCASE(c.c), c.expected) << c.why;
  }
}

struct TruncCase {
  double x;
  std::int32_t expected;
  const char* why;
};

TEST(TruncInt32, TruncatesTowardZeroAndStopsAtTheLimits) {
  // C++ leaves the conversion of an out-of-range double to an integer undefined, so the rows past
  // either limit need a defined result. Doubles of this size still hold fractions, which makes
  // 2147483647.9 a different input from 2147483647.0.
  const TruncCase cases[] = {
      {1.9, 1, "toward zero, not to nearest"},
      {-1.9, -1, "toward zero, not down"},
      {-0.5, 0, "a negative fraction gives 0"},
      {-0.0, 0, "negative zero"},
      {2147483646.5, 2147483646, "truncates just inside the upper limit"},
      {2147483647.0, kInt32Max, "the upper limit itself"},
      {2147483647.9, kInt32Max, "truncates onto the upper limit"},
      {2147483648.0, kInt32Max, "one past the upper limit saturates"},
      {-2147483648.0, kInt32Min, "the lower limit itself"},
      {-2147483648.9, kInt32Min, "truncates onto the lower limit"},
      {-2147483649.0, kInt32Min, "one past the lower limit saturates"},
      {1e300, kInt32Max, "far above"},
      {-1e300, kInt32Min, "far below"},
      {kInf, kInt32Max, "infinity"},
      {-kInf, kInt32Min, "negative infinity"},
      {kNaN, 0, "not-a-number"},
  };
  for (const TruncCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(isles::truncInt32(c.x), c.expected);
  }
}

struct PrefixCase {
  const char* text;
  double expected;
  const char* why;
};

TEST(DecimalPrefixToDouble, ConvertsTheLongestLeadingDecimalNumber) {
  // A sign counts only once a digit has been taken: "-0" and "-0x1" give -0, while "-", "-." and
  // "-inf" give +0. In the same way an exponent mark counts only with digits after it, so "1e+" is
  // 1.
  const PrefixCase cases[] = {
      {"52.5", 52.5, "plain decimal"},
      {"-7.25", -7.25, "negative"},
      {"+3", 3, "explicit plus"},
      {"-0", -0.0, "negative zero keeps its sign"},
      {" \t\n 7", 7, "leading white space, newlines included"},
      {"12abc", 12, "stops at the first letter"},
      {"12 34", 12, "stops at a space"},
      {".5", 0.5, "no whole digits"},
      {"5.", 5, "no fraction digits"},
      {"1.5e-3", 0.0015, "signed exponent"},
      {"1e", 1, "an exponent mark without digits is not taken"},
      {"1e+", 1, "nor one with only its sign"},
      {"1e5x", 1e5, "stops after the exponent digits"},
      {"1e5.5", 1e5, "the exponent has no fraction"},
      {"0x1A", 0, "hexadecimal is not decimal: only the leading 0"},
      {"0X1a", 0, "nor with a capital X"},
      {"-0x1", -0.0, "the leading -0 of a hexadecimal form"},
      {"inf", 0, "infinity is not a decimal number"},
      {"-inf", 0, "nor a signed one"},
      {"nan", 0, "not-a-number is not a decimal number"},
      {"1e999", kInf, "too large for a double: infinity"},
      {"-1e999", -kInf, "too large, negative: negative infinity"},
      {"", 0, "empty"},
      {"-", 0, "a lone sign"},
      {"+", 0, "a lone plus"},
      {".", 0, "a lone point"},
      {"-.", 0, "a sign and a point"},
      {"abc", 0, "no number at all"},
  };
  for (const PrefixCase& c : cases) {
    // The quotes make empty text and leading white space visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\": " + c.why);
    expectSameDouble(isles::decimalPrefixToDouble(c.text), c.expected);
  }
}

}  // namespace
