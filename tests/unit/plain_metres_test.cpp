// SPDX-License-Identifier: MIT
// Batch mode's one-pass reader of a plain easting and northing, the inverse's commonest
// line: held bit for bit to parseReference on every grid, on a table of edge cases and
// random pairs of every shape, and through readBatchReference to the outcome, status and
// words that the general reader's parse gives.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "core/grids.h"
#include "core/point_conversion.h"
#include "isles-grid/forms/text_forms.h"

namespace {

using isles::ReferenceParse;
using isles::ReferenceStatus;

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

// Whether `fast`, read by readPlainMetres, is field for field and bit for bit what
// parseReference gives for `text` on every grid of the table.
::testing::AssertionResult asParseReferenceReads(std::string_view text,
                                                 const ReferenceParse& fast) {
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  isles::forEachGrid([&](const isles::GridVariant& variant, const isles::GridFamily&) {
    const ReferenceParse general = isles::parseReference(*variant.grid, text);
    if (general.status != ReferenceStatus::ok || bitsOf(general.easting) != bitsOf(fast.easting) ||
        bitsOf(general.northing) != bitsOf(fast.northing) || general.digits != fast.digits ||
        bitsOf(general.size) != bitsOf(fast.size) || fast.status != ReferenceStatus::ok) {
      result = ::testing::AssertionFailure()
               << "\"" << text << "\" on " << variant.id << ": status "
               << static_cast<int>(general.status) << ", " << general.easting << " "
               << general.northing << " against " << fast.easting << " " << fast.northing;
    }
  });
  return result;
}

struct PlainMetresCase {
  std::string_view text;
  bool fast;  // false: left to parseReference
  const char* why;
};

TEST(ReadPlainMetres, GivesParseReferencesValuesOrLeavesTheTextToIt) {
  const std::string longest = "1" + std::string(62, ' ') + "2";  // kReferenceLimit exactly
  const std::string tooLong = "1" + std::string(63, ' ') + "2";
  const std::string blankedAround = std::string(100, ' ') + "1 2" + std::string(100, '\t');
  const PlainMetresCase cases[] = {
      {"651409.903 313177.270", true, "the commonest line"},
      {"651409.903,313177.270", true, "a bare comma"},
      {"651409.903 , 313177.270", true, "blanks around a comma"},
      {" \t651409.903\t313177.270 \r", true, "blanks around, a tab between, a carriage return"},
      {"\r\n\v\f1 2\n\v\f\r", true, "every white space trimmed at either end"},
      {"-0 -0.0", true, "negative zeros keep their sign"},
      {"+1.5 +2.5", true, "plus signs"},
      {"1 -2", true, "a negative northing"},
      {"0007.25 000000", true, "leading zeros"},
      {"5. .5", true, "no fraction; a northing without its whole part"},
      {"1234567.1234567 7654321.7654321", true, "seven digits on each side: one word each"},
      {"12345678 1", true, "eight digits before the point, read further"},
      {"1.12345678 1", true, "eight digits after the point"},
      {"0.9007199254740992 0", true, "2^53 in digits: the most held exactly"},
      {"0.9007199254740993 0", false, "2^53 + 1 in digits, strtod's to round"},
      {"1 0.10000000000000000000", false, "more than 19 digits"},
      {"700000 1300000", true, "the National Grid's far corner"},
      {"700000.001 1300000", true, "just beyond it, read all the same"},
      {"0 0", true, "the false origin"},
      {"-0.001 0", true, "just west of it"},
      {"800000 980000", true, "ITM's far corner"},
      {longest, true, "kReferenceLimit characters once trimmed"},
      {tooLong, false, "one more: refused as too long"},
      {blankedAround, true, "white space around does not count to the limit"},
      {".5 1", false, "no digit first: a lettered grid does not read it as metres"},
      {"+.5 1", false, "a sign and no digit first"},
      {"1e5 2", false, "an exponent, the general reader's"},
      {"1 2E5", false, "an exponent in the northing"},
      {"1e 2", false, "an e without digits"},
      {"1 2 3", false, "three numbers"},
      {"12", false, "one number"},
      {"1,,2", false, "two commas"},
      {"1\r2", false, "a carriage return between: not a blank"},
      {"1 ,\n2", false, "a newline after the comma"},
      {"1 2x", false, "a letter after"},
      {"1 2,", false, "a comma after"},
      {"- 1", false, "a sign alone"},
      {"1 -", false, "a sign alone after"},
      {"", false, "nothing"},
      {"  \r", false, "blanks alone"},
      {"NN 166 712", false, "a lettered reference"},
      {"ITM 715830 734697", false, "ITM's name first"},
      {std::string_view("1 2\0", 4), false, "a NUL byte"},
  };
  for (const PlainMetresCase& c : cases) {
    ReferenceParse parse{};
    parse.status = ReferenceStatus::tooLong;  // untouched when the text is left
    const bool read = isles::readPlainMetres(c.text, parse);
    EXPECT_EQ(read, c.fast) << "\"" << c.text << "\": " << c.why;
    if (read) {
      EXPECT_TRUE(asParseReferenceReads(c.text, parse)) << c.why;
    } else {
      EXPECT_EQ(parse.status, ReferenceStatus::tooLong) << c.why;
    }
  }
}

// Easting and northing lines of every shape, the same on every run of a seed: signs,
// digits before and after the point from none to more than a double holds, exponents now
// and then, each separator and each end.
class RandomMetres {
 public:
  explicit RandomMetres(std::uint64_t seed) : random_(seed) {}

  struct Line {
    std::string text;
    bool plain;  // fewer than eight digits on either side of each point, no exponent
  };

  Line next() {
    Line line{"", true};
    line.text.append(kEnds[below(std::size(kEnds))])
        .append(number(line.plain))
        .append(kSeparators[below(std::size(kSeparators))])
        .append(number(line.plain))
        .append(kEnds[below(std::size(kEnds))]);
    return line;
  }

 private:
  static constexpr const char* kSeparators[] = {" ", ",", ", ", "\t", " , ", "  ", "\t,"};
  static constexpr const char* kEnds[] = {"", " ", "\r", "\t "};

  std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

  std::string digits(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      text += static_cast<char>('0' + below(10));
    }
    return text;
  }

  // Mostly up to seven digits before the point and three after, now and then up to 20
  // and 25, and now and then an exponent.
  std::string number(bool& plain) {
    const std::size_t sign = below(8);
    std::string text = sign == 0 ? "-" : sign == 1 ? "+" : "";
    const std::size_t whole = below(8) != 0 ? 1 + below(7) : below(21);
    const std::size_t fraction = below(8) != 0 ? below(4) : below(26);
    text += whole == 0 ? "0" : digits(whole);
    if (fraction > 0 || below(4) == 0) {
      text += '.';
    }
    text += digits(fraction);
    plain = plain && whole < 8 && fraction < 8;
    if (below(20) == 0) {
      text.append("e").append(digits(1 + below(2)));
      plain = false;
    }
    return text;
  }

  std::mt19937_64 random_;
};

// Where the one-pass reader reads a random line it reads it as parseReference does on every
// grid; a line of plain numbers it always reads, and one with an exponent never.
TEST(ReadPlainMetres, AgreesWithParseReferenceOnRandomLines) {
  RandomMetres lines(28);
  int fast = 0;
  int failures = 0;
  for (int i = 0; i < 100000 && failures < 5; ++i) {
    const RandomMetres::Line line = lines.next();
    ReferenceParse parse{};
    if (!isles::readPlainMetres(line.text, parse)) {
      if (line.plain) {
        ADD_FAILURE() << "\"" << line.text << "\" left to parseReference";
        ++failures;
      }
      continue;
    }
    ++fast;
    const ::testing::AssertionResult agrees = asParseReferenceReads(line.text, parse);
    if (!agrees || line.text.find_first_of("eE") != std::string::npos) {
      ADD_FAILURE() << agrees.message() << " (" << line.text << ")";
      ++failures;
    }
  }
  EXPECT_GT(fast, 50000) << "the lines read in one pass";
}

// readBatchReference, which takes the one-pass parse where there is one, against the same
// steps on parseReference's own parse: the outcome, the status and the words, at the edges
// of each grid's references and beyond, where another grid's words may name the point.
TEST(ReadPlainMetres, BatchReadsGiveTheGeneralReadersOutcomeAtTheExtentsEdges) {
  const char* lines[] = {
      "0 0",          "-0 -0",          "-0.001 0",       "0 -0.001",        "400000 500000",
      "400000.001 0", "500000 500000",  "500000.001 1",   "700000 1300000",  "700000.001 1",
      "1 1300000.001", "410000 500000", "409999.999 500000", "800000 980000", "800000.001 980000",
      "715830 734697", "715830,734697", "651409.903 313177.270", "99999999 1", "1 -99999999",
  };
  for (const isles::GridFamily& family : isles::kGridFamilies) {
    for (const isles::GridVariant& variant : family.grids) {
      for (const bool etrs89 : {false, true}) {
        const isles::Conversion conversion{&variant, etrs89};
        for (const char* line : lines) {
          for (const isles::SquarePoint point :
               {isles::SquarePoint::southWestCorner, isles::SquarePoint::centre}) {
            char fastRoom[isles::kReasonRoom] = {};
            char generalRoom[isles::kReasonRoom] = {};
            const isles::PointOutcome fast =
                isles::readBatchReference(family.grids, conversion, line, fastRoom, point);
            const isles::PointOutcome general = isles::referenceOfParse(
                family.grids, conversion, isles::parseReference(*variant.grid, line), line,
                generalRoom, point);
            SCOPED_TRACE(std::string(variant.id) + ": " + line);
            EXPECT_EQ(fast.status, general.status);
            EXPECT_EQ(fast.reason, general.reason);
            EXPECT_EQ(bitsOf(fast.first), bitsOf(general.first));
            EXPECT_EQ(bitsOf(fast.second), bitsOf(general.second));
          }
        }
      }
    }
  }
}

}  // namespace
