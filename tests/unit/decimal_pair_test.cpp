// SPDX-License-Identifier: MIT
// Batch mode's one-pass reader of a decimal pair, the commonest line: held bit for bit to
// strtod and to the general reader of positions, on a table of edge cases and random pairs
// of every shape.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/reasons.h"
#include "isles-grid/forms/text_forms.h"

namespace {

using isles::PositionStatus;

// The text of a case and why it is there, for the trace of a failure.
std::string traced(std::string_view text, const char* why) {
  return std::string(1, '"').append(text).append("\": ").append(why);
}

// The line a single run prints for a refused position: its lead and words.
std::string singleRunLine(const isles::PositionParse& parse) {
  return std::string(isles::kRefusalLead).append(isles::positionReason(parse.status));
}

// The fast path of batch mode takes a decimal pair only where it gives, bit for bit, what
// the general reader and the program's sign rule give; everything else it leaves to them.
TEST(ReadDecimalPair, GivesTheGeneralReadersPositionOrLeavesTheTextToIt) {
  const char* numbers[] = {
      "56.7969", "-5.0036", "0",    "-0",  "-0.0",  "+1.5",      ".5",
      "5.",      "90",      "-90",  "90.000001", "180", "-180.5", "0007.25",
      "52.657570306", "9007199254740993", "1e2", "1e-400", "-", ".",
  };
  const char* separators[] = {" ", "\t", ",", ", ", " ,", " , ", "", " \t ", ",,"};
  const char* ends[] = {"", "  ", "\r", " x"};
  int fast = 0;
  for (const char* a : numbers) {
    for (const char* separator : separators) {
      for (const char* b : numbers) {
        for (const char* end : ends) {
          const std::string text = std::string(" ") + a + separator + b + end;
          SCOPED_TRACE(text);
          double lat = 0;
          double lon = 0;
          if (!isles::readDecimalPair(text, lat, lon)) {
            continue;
          }
          ++fast;
          const isles::PositionParse parse = isles::parsePosition(text);
          ASSERT_EQ(parse.status, PositionStatus::ok) << singleRunLine(parse);
          for (const isles::LongitudeSign sign :
               {isles::LongitudeSign::typed, isles::LongitudeSign::alwaysWest}) {
            const isles::DecimalPosition d =
                isles::decimalPosition(sign, isles::sixNumbersFor(sign, parse));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(lat), std::bit_cast<std::uint64_t>(d.lat));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(lon), std::bit_cast<std::uint64_t>(d.lon));
          }
        }
      }
    }
  }
  EXPECT_GT(fast, 1000) << "the fast path takes the common forms";
  double lat = 0;
  double lon = 0;
  EXPECT_TRUE(isles::readDecimalPair("56.7969 -5.0036", lat, lon));
  EXPECT_TRUE(isles::readDecimalPair("56.7969, -5.0036\r", lat, lon));
  EXPECT_FALSE(isles::readDecimalPair("95 1", lat, lon)) << "refused, with its message, by the general reader";
}

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

// The double that strtod, the C library's correctly rounded reader, makes of `number`.
double strtodOf(std::string_view number) { return std::strtod(std::string(number).c_str(), nullptr); }

// Whether the latitude and longitude that readDecimalPair gave for `text` are, bit for bit,
// what strtod and the general reader of one number give for the numbers written, and what
// the general reader of a position gives on either sign rule.
::testing::AssertionResult asTheGeneralReaderReads(std::string_view text, std::string_view latText,
                                                   std::string_view lonText, double lat,
                                                   double lon) {
  double general[2] = {0, 0};
  if (!isles::readDecimal(latText, general[0]) || !isles::readDecimal(lonText, general[1])) {
    return ::testing::AssertionFailure() << "the general reader takes no number of " << text;
  }
  const double byStrtod[2] = {strtodOf(latText), strtodOf(lonText)};
  const double read[2] = {lat, lon};
  for (int i = 0; i < 2; ++i) {
    if (bitsOf(read[i]) != bitsOf(byStrtod[i]) || bitsOf(read[i]) != bitsOf(general[i])) {
      return ::testing::AssertionFailure() << "\"" << text << "\" read as " << lat << " " << lon;
    }
  }
  const isles::PositionParse parse = isles::parsePosition(text);
  if (parse.status != PositionStatus::ok) {
    return ::testing::AssertionFailure() << "\"" << text << "\": " << singleRunLine(parse);
  }
  for (const isles::LongitudeSign sign :
       {isles::LongitudeSign::typed, isles::LongitudeSign::alwaysWest}) {
    const isles::DecimalPosition d = isles::decimalPosition(sign, isles::sixNumbersFor(sign, parse));
    if (bitsOf(d.lat) != bitsOf(lat) || bitsOf(d.lon) != bitsOf(lon)) {
      return ::testing::AssertionFailure() << "\"" << text << "\": the position read differs";
    }
  }
  return ::testing::AssertionSuccess();
}

struct DecimalPairCase {
  std::string_view text;
  // The two numbers as written; empty where the pair is left to the general reader.
  std::string_view lat;
  std::string_view lon;
  const char* why;
};

TEST(ReadDecimalPair, ReadsAsStrtodDoesOrLeavesTheTextToTheGeneralReader) {
  const DecimalPairCase cases[] = {
      {"56.7969 -5.0036", "56.7969", "-5.0036", "the commonest line"},
      {"52.657570306 1.717921583", "52.657570306", "1.717921583", "nine decimals: over a word"},
      {"89.1234567 179.1234567", "89.1234567", "179.1234567", "seven decimals: one word each"},
      {"-0 -0.0", "-0", "-0.0", "negative zeros keep their sign"},
      {"+1.5,+2.5", "+1.5", "+2.5", "plus signs, a bare comma"},
      {".5 5.", ".5", "5.", "no whole part; no fraction"},
      {"1 2", "1", "2", "shorter than a word, read byte by byte"},
      {" \t1\t,\t2 \r", "1", "2", "white space around and between, a carriage return"},
      {"00000008.5 00000001", "00000008.5", "00000001", "eight digits before the point"},
      {"0.12345678 -0.123456789012345", "0.12345678", "-0.123456789012345",
       "eight digits after the point, and fifteen"},
      {"0.9007199254740992 0", "0.9007199254740992", "0", "2^53 in digits: the most held exactly"},
      {"90 -180", "90", "-180", "the ends of the range"},
      {"0.9007199254740993 0", "", "", "2^53 + 1 in digits, beyond one exact division"},
      {"0.00000000000000000000001 0", "", "", "a power of ten beyond 22"},
      {"0.10000000000000000000 0", "", "", "more than 19 digits"},
      {"90.000001 0", "", "", "a latitude beyond 90: the general reader refuses it"},
      {"0 -180.5", "", "", "a longitude beyond 180"},
      {"1e2 3", "", "", "an exponent"},
      {"1,,2", "", "", "two commas"},
      {"1 2 3", "", "", "three numbers"},
      {"12", "", "", "one number"},
      {"1 2x", "", "", "a letter after"},
      {"1 2\xC2\xB0", "", "", "a degree sign after"},
      {"- 1", "", "", "a sign alone"},
      {". 1", "", "", "a point alone"},
  };
  for (const DecimalPairCase& c : cases) {
    double lat = 0;
    double lon = 0;
    const bool read = isles::readDecimalPair(c.text, lat, lon);
    EXPECT_EQ(read, !c.lat.empty()) << traced(c.text, c.why);
    if (read && !c.lat.empty()) {
      EXPECT_TRUE(asTheGeneralReaderReads(c.text, c.lat, c.lon, lat, lon)) << c.why;
    }
  }
}

// Decimal pairs of every shape, the same on every run of a seed: signs, digits before and
// after the point from none to more than a double holds, and each separator.
class RandomPairs {
 public:
  explicit RandomPairs(std::uint64_t seed) : random_(seed) {}

  struct Pair {
    std::string lat;  // the numbers as written
    std::string lon;
    std::string text;  // the line
    bool plain;        // fewer than eight digits on either side of each point
  };

  Pair next() {
    Pair pair{};
    pair.plain = true;
    pair.lat = number(2, pair.plain);
    pair.lon = number(3, pair.plain);
    pair.text.append(pair.lat)
        .append(kSeparators[below(std::size(kSeparators))])
        .append(pair.lon)
        .append(kEnds[below(std::size(kEnds))]);
    return pair;
  }

 private:
  static constexpr const char* kSeparators[] = {" ", ",", ", ", "\t", " , ", "  "};
  static constexpr const char* kEnds[] = {"", " ", "\r"};

  std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

  std::string digits(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      text += static_cast<char>('0' + below(10));
    }
    return text;
  }

  // Mostly up to `mostlyUpTo` digits before the point and nine after, now and then up to
  // 20 and 25.
  std::string number(std::size_t mostlyUpTo, bool& plain) {
    const std::size_t sign = below(6);
    std::string text = sign < 2 ? "-" : sign == 2 ? "+" : "";
    const std::size_t whole = below(8) != 0 ? below(mostlyUpTo + 1) : below(21);
    const std::size_t fraction = below(8) != 0 ? below(10) : below(26);
    plain = plain && whole < 8 && fraction < 8;
    text += digits(whole);
    if (fraction > 0 || below(4) == 0) {
      text += '.';
    }
    text += digits(fraction);
    return whole + fraction == 0 ? text + '0' : text;
  }

  std::mt19937_64 random_;
};

// Where the fast path reads a random pair it reads it as strtod and the general reader do;
// a pair of plain numbers in range it always reads.
TEST(ReadDecimalPair, AgreesWithStrtodAndTheGeneralReaderOnRandomPairs) {
  RandomPairs pairs(20);
  int fast = 0;
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 5; ++i) {
    const RandomPairs::Pair pair = pairs.next();
    double lat = 0;
    double lon = 0;
    const bool inRange =
        std::fabs(strtodOf(pair.lat)) <= 90 && std::fabs(strtodOf(pair.lon)) <= 180;
    if (!isles::readDecimalPair(pair.text, lat, lon)) {
      if (pair.plain && inRange) {
        ADD_FAILURE() << "\"" << pair.text << "\" left to the general reader";
        ++failures;
      }
      continue;
    }
    ++fast;
    const ::testing::AssertionResult agrees =
        asTheGeneralReaderReads(pair.text, pair.lat, pair.lon, lat, lon);
    if (!agrees) {
      ADD_FAILURE() << agrees.message();
      ++failures;
    }
  }
  EXPECT_GT(fast, 100000) << "the pairs read on the fast path";
}

}  // namespace
