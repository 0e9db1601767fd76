// SPDX-License-Identifier: MIT
// Reading references and positions as people write them: every form taken, with the
// easting and northing or the six values it gives, and every refusal with its status and
// the line a single run prints for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/reasons.h"
#include "isles-grid/forms/text_forms.h"

namespace isles {

// Names the statuses in failure messages by their numbers.
void PrintTo(ReferenceStatus status, std::ostream* os) { *os << static_cast<int>(status); }
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to stand in the
// namespace of their enumerations and not in the unnamed one below.
void PrintTo(PositionStatus status, std::ostream* os) { *os << static_cast<int>(status); }
void PrintTo(PositionForm form, std::ostream* os) { *os << static_cast<int>(form); }

}  // namespace isles

namespace {

using namespace std::string_view_literals;

// The text of a case and why it is there, for the trace of a failure.
std::string traced(std::string_view text, const char* why) {
  // The chain starts from a string holding one quote mark, and append takes the view with its
  // length, so a NUL byte inside a case stays in the trace instead of ending it.
  return std::string(1, '"').append(text).append("\": ").append(why);
}
using isles::PositionForm;
using isles::PositionStatus;
using isles::ReferenceStatus;

// The line a single run prints for a refused reference or position: its lead and words.
std::string singleRunLine(const isles::ReferenceParse& parse) {
  // The reason may be built in this local buffer, so its characters are copied into the returned
  // string before the buffer goes out of scope.
  char room[isles::kReasonRoom];
  // The lead depends on the status: the line for an unknown square begins with "Grid square",
  // while the other refusals tested here begin with "Error: ".
  return std::string(isles::referenceLead(parse.status))
      .append(isles::referenceReason(parse, room));
}
// Positions share one lead, and their reason depends on the status alone, so no buffer is needed
// here.
std::string singleRunLine(const isles::PositionParse& parse) {
  return std::string(isles::kRefusalLead).append(isles::positionReason(parse.status));
}

// ---- References -------------------------------------------------------------------------

struct ReferenceCase {
  // The grid decides what may come first: two letters on the British grid, one on the Irish, and
  // metres or its own name on ITM.
  const GridDef* grid;
  std::string_view text;
  // The south-west corner of the square named, or the point itself when the text gives metres.
  double easting;
  double northing;
  const char* why;
};

// The digits are split in the middle and each half is scaled to metres by its length. In NN166712
// the halves 166 and 712 count hundreds of metres, and added to the corner of NN at 200000 E
// 700000 N they give 216600 and 771200. In NN17 the halves 1 and 7 count tens of kilometres.
TEST(ParseReference, TakesLetteredAndNumericForms) {
  // 2 letters, 56 blanks and 6 digits make 64 characters: blanks inside the text count towards the
  // limit.
  const std::string longest = std::string("NN").append(56, ' ').append("166712");
  // Stops the test if the limit changes, as the longest case would then no longer sit exactly on
  // it.
  ASSERT_EQ(longest.size(), isles::kReferenceLimit);
  // Text that begins with a digit or a sign is read as metres; otherwise the grid's letters, or
  // ITM's name, are expected. A northing may be negative: XD and CI both have their corner at
  // 300000 E, 100000 m south of the origin, so the 21400 m of 214 lead to -78600.
  const ReferenceCase cases[] = {
      {&GRID_GB, "NN", 200000, 700000, "letters alone: the 100 km square's south-west corner"},
      {&GRID_GB, "NN17", 210000, 770000, "2 digits: 10 km"},
      {&GRID_GB, "NN1671", 216000, 771000, "4 digits: 1 km, not groups of 3 cut short"},
      {&GRID_GB, "NN166712", 216600, 771200, "6 digits: 100 m"},
      {&GRID_GB, "NN16657125", 216650, 771250, "8 digits: 10 m"},
      {&GRID_GB, "NN1665771253", 216657, 771253, "10 digits: 1 m"},
      {&GRID_GB, "TG5140013170", 651400, 313170, "10 digits, not 3-digit groups 514 and 001"},
      {&GRID_GB, "NN 166 712", 216600, 771200, "spaces between the letters and the halves"},
      {&GRID_GB, "NN166 712", 216600, 771200, "a space between the halves only"},
      {&GRID_GB, "NN 166712", 216600, 771200, "a space after the letters only"},
      {&GRID_GB, "NN\t166\t712", 216600, 771200, "tabs separate as spaces do"},
      {&GRID_GB, "nn 16657 71253", 216657, 771253, "two 5-digit halves, letters in small"},
      {&GRID_GB, "TG 51411318", 651410, 313180, "as geoalbion prints its 8-figure reference"},
      {&GRID_GB, "  TG51401317\r\n", 651400, 313170, "white space and a Windows line end"},
      {&GRID_GB, "TG514131", 651400, 313100, "the 6-digit form without spaces"},
      {&GRID_GB, "tg51401317", 651400, 313170, "the 8-digit form, letters in small"},
      {&GRID_GB, "XD923214", 392300, -78600, "XD: the square south of SV..SZ"},
      {&GRID_GB, "ci923214", 392300, -78600, "CI: its other name, in small letters"},
      {&GRID_GB, "SV000000", 0, 0, "row 0, column 0: offsets of exactly 0 still match"},
      {&GRID_GB, "HP999999", 499900, 1299900, "no range check: beyond the search's bracket"},
      {&GRID_GB, "JM", 600000, 1200000, "the last square of the table"},
      {&GRID_GB, longest, 216600, 771200, "64 characters, the most taken"},
      {&GRID_GB, "216600 771200", 216600, 771200, "an easting and northing in metres"},
      {&GRID_GB, "216600,771200", 216600, 771200, "separated by a comma"},
      {&GRID_GB, "216600 ,\t771200", 216600, 771200, "a comma with blanks around it"},
      {&GRID_GB, "216600.5 771200.25", 216600.5, 771200.25, "metres with a fraction"},
      {&GRID_GB, "392300 -78600", 392300, -78600, "a negative northing: the Channel Islands"},
      {&GRID_GB, "5.1e5 2.0e5", 510000, 200000, "exponents, as spreadsheets write metres"},
      {&GRID_GB, "2166E2,-7.86e+4", 216600, -78600, "a capital E, a signed exponent, a comma"},
      {&GRID_GB, "+530000 180000", 530000, 180000, "a plus sign before metres is a sign"},
      {&GRID_IE, "O15903450", 315900, 234500, "one letter on the Irish grid: 8 digits"},
      {&GRID_IE, "O159345", 315900, 234500, "6 digits"},
      {&GRID_IE, "o 159 345", 315900, 234500, "spaces, small letter"},
      {&GRID_IE, "O1590034500", 315900, 234500, "10 digits"},
      {&GRID_IE, "O", 300000, 200000, "the letter alone"},
      {&GRID_IE, "V000000", 0, 0, "row 0, column 0"},
      {&GRID_IE, "315900 234500", 315900, 234500, "metres on the Irish grid"},
      {&GRID_ITM, "715830 734697", 715830, 734697, "ITM: metres alone"},
      {&GRID_ITM, "ITM 715830,734697", 715830, 734697, "ITM's name in front"},
      {&GRID_ITM, "itm\t 715830 734697", 715830, 734697, "its name in small, blanks after"},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(traced(c.text, c.why));
    const isles::ReferenceParse parse = isles::parseReference(*c.grid, c.text);
    // This assertion ends the whole test at the first refusal, since there is then no position to
    // compare; the trace and the printed line say which case it was.
    ASSERT_EQ(parse.status, ReferenceStatus::ok) << singleRunLine(parse);
    // No tolerance is needed: whole metres, and the half and quarter metre used above, are exact
    // in a double.
    EXPECT_EQ(parse.easting, c.easting);
    EXPECT_EQ(parse.northing, c.northing);
  }
}

struct RefusalCase {
  const GridDef* grid;
  // A view carries its own length, so a case can hold a NUL byte and still be passed whole.
  std::string_view text;
  ReferenceStatus status;
  // The whole line as printed, with its lead.
  const char* message;
  const char* why;
};

// Where a text has more than one thing wrong, the cases fix which is reported. 11 digits are too
// many before they are odd, and an X after 16 digits is reported as notDigit and not as too many
// digits. A text that starts with a digit is refused as metres, so 216600 alone gets no message
// about squares or digits.
TEST(ParseReference, RefusesWithOneLineSayingWhatIsWrong) {
  // 2 letters, 57 blanks and 6 digits make 65 characters, one over the limit, although the same
  // reference with fewer blanks is taken.
  const std::string tooLong = std::string("NN").append(57, ' ').append("166712");
  // The notMetres cases share this line, because it says what to type and not which part of the
  // pair went wrong.
  const char* metres = "Error: give an easting and northing as two numbers of metres, as "
                       "216600 771200 or 216600,771200";
  // Some literals have to be split after an escape: a hexadecimal escape takes every hexadecimal
  // digit that follows, so the 1 after C3 would join it, and an octal one takes up to three
  // digits, so 41 would join the NUL. The quoted letters end on a whole UTF-8 character. Two bytes
  // of T and A-umlaut stop inside the second letter, so its last byte is taken along, while a lead
  // byte with no continuation is quoted as it stands.
  const RefusalCase cases[] = {
      {&GRID_GB, "QQ123456", ReferenceStatus::unknownSquare, "Grid square 'QQ' unknown",
       "no such square"},
      {&GRID_GB, "qq123456", ReferenceStatus::unknownSquare, "Grid square 'qq' unknown",
       "the letters shown as typed"},
      {&GRID_GB, "", ReferenceStatus::unknownSquare, "Grid square '' unknown",
       "nothing: no letters to show"},
      {&GRID_GB, " \t\r\n", ReferenceStatus::unknownSquare, "Grid square '' unknown",
       "white space alone is nothing"},
      {&GRID_GB, "T", ReferenceStatus::unknownSquare, "Grid square 'T' unknown",
       "one letter of two"},
      {&GRID_GB, "T 1234", ReferenceStatus::unknownSquare, "Grid square 'T ' unknown",
       "the letters must not be split"},
      {&GRID_IE, "I123456", ReferenceStatus::unknownSquare, "Grid square 'I' unknown",
       "the Irish table has no I"},
      {&GRID_GB, "T\u00c4123", ReferenceStatus::unknownSquare, "Grid square 'T\u00c4' unknown",
       "a letter's second byte cut off: the character is quoted whole"},
      {&GRID_GB, "\xEF\xBB\xBFTG51", ReferenceStatus::unknownSquare,
       "Grid square '\xEF\xBB\xBF' unknown", "a byte-order mark, three bytes, quoted whole"},
      {&GRID_GB, "T\U0001F600", ReferenceStatus::unknownSquare,
       "Grid square 'T\U0001F600' unknown", "four bytes after an ASCII letter"},
      {&GRID_IE, "\u20ac1234", ReferenceStatus::unknownSquare, "Grid square '\u20ac' unknown",
       "one letter of three bytes on the Irish grid"},
      {&GRID_GB, "T\xC3" "1", ReferenceStatus::unknownSquare, "Grid square 'T\xC3' unknown",
       "a lead byte without its continuation: nothing more is taken"},
      {&GRID_GB, "\xC3\xA9\x80 12", ReferenceStatus::unknownSquare, "Grid square '\xC3\xA9' unknown",
       "a whole character, and not the stray continuation byte after it"},
      {&GRID_GB, "TG123", ReferenceStatus::oddDigits,
       "Error: grid reference has an odd number of digits", "no two halves in 3 digits"},
      {&GRID_GB, "TG1234567", ReferenceStatus::oddDigits,
       "Error: grid reference has an odd number of digits", "nor in 7"},
      {&GRID_GB, "TG123456789012", ReferenceStatus::tooManyDigits,
       "Error: grid reference has more than 10 digits", "12 digits: finer than 1 m"},
      {&GRID_GB, "TG 123456 123456", ReferenceStatus::tooManyDigits,
       "Error: grid reference has more than 10 digits", "two halves of 6"},
      {&GRID_GB, "TG12345678901", ReferenceStatus::tooManyDigits,
       "Error: grid reference has more than 10 digits", "11 digits: too many before odd"},
      {&GRID_GB, "TG 12 345", ReferenceStatus::unequalHalves,
       "Error: grid reference's easting and northing differ in length", "halves of 2 and 3"},
      {&GRID_GB, "TG 1 2 3", ReferenceStatus::tooManyGroups,
       "Error: grid reference has more than two groups of digits", "three groups"},
      {&GRID_GB, "TG12x4", ReferenceStatus::notDigit,
       "Error: grid reference holds 'x', which is not a digit", "a letter among the digits"},
      {&GRID_GB, "TG 514.1 131", ReferenceStatus::notDigit,
       "Error: grid reference holds '.', which is not a digit", "a decimal point"},
      {&GRID_GB, "TG5140013170000000X", ReferenceStatus::notDigit,
       "Error: grid reference holds 'X', which is not a digit", "stray text after the digits"},
      {&GRID_GB, "TG5140\r1317", ReferenceStatus::notDigit,
       "Error: grid reference holds a character that is not a digit",
       "a carriage return inside: only spaces and tabs separate, and it is not shown"},
      {&GRID_IE, "NN 166 712", ReferenceStatus::notDigit,
       "Error: grid reference holds 'N', which is not a digit", "a GB square on the Irish grid"},
      {&GRID_GB, "TG51\0" "4131"sv, ReferenceStatus::nulByte,
       "Error: grid reference holds a NUL byte", "a NUL byte is not cut at"},
      {&GRID_GB, tooLong, ReferenceStatus::tooLong,
       "Error: grid reference is longer than 64 characters", "65 characters are refused whole"},
      {&GRID_GB, "216600", ReferenceStatus::notMetres, metres, "one number"},
      {&GRID_GB, "216600 771200 5", ReferenceStatus::notMetres, metres, "three numbers"},
      {&GRID_GB, "216600;771200", ReferenceStatus::notMetres, metres, "no such separator"},
      {&GRID_GB, "216600,,771200", ReferenceStatus::notMetres, metres, "two commas"},
      {&GRID_GB, "2e 7e5", ReferenceStatus::notMetres, metres, "an e with no exponent"},
      {&GRID_GB, "1e400 7e5", ReferenceStatus::notMetres, metres, "beyond a double"},
      {&GRID_ITM, "O 159 345", ReferenceStatus::notMetres, metres, "ITM has no squares"},
      {&GRID_ITM, "ITM715830 734697", ReferenceStatus::notMetres, metres,
       "ITM's name without a blank after it"},
      {&GRID_ITM, "ITM", ReferenceStatus::notMetres, metres, "its name alone"},
      {&GRID_IE, "ITM 715830 734697", ReferenceStatus::unknownSquare, "Grid square 'I' unknown",
       "the name is ITM's alone: the Irish grid reads its letter"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(traced(c.text, c.why));
    const isles::ReferenceParse parse = isles::parseReference(*c.grid, c.text);
    // These are expectations and not assertions, so a wrong status still shows the line printed
    // and the later cases still run.
    EXPECT_EQ(parse.status, c.status);
    EXPECT_EQ(singleRunLine(parse), c.message);
  }
}

struct JoinCase {
  std::vector<const char*> args;
  bool fits;
  // Compared only when fits is true; the refused rows leave it empty.
  std::string_view joined;
  const char* why;
};

// The length that counts is that of the joined text after both ends are trimmed. 12 characters
// followed by blanks fit in 12, while two arguments of 6 need 13 with the space between them and
// are refused.
TEST(JoinArguments, JoinsBySpacesLessTheWhiteSpaceAtEitherEnd) {
  // A text of exactly 12 characters must fit, so no byte is kept back for a terminating NUL, and
  // the result has to be used through the view and its length.
  constexpr std::size_t kBuffer = 12;
  const std::string full(kBuffer, 'x');
  const std::string oneMore(kBuffer + 1, 'x');
  const std::string fullThenBlanks = std::string(full).append("      \t");
  // The rows hold pointers and views into the strings above, which must therefore outlive the
  // table and stay unchanged.
  const JoinCase cases[] = {
      {{"NN", "166", "712"}, true, "NN 166 712", "one space between arguments"},
      {{" NN", "166\r"}, true, "NN 166", "white space at either end goes"},
      {{"", "NN", ""}, true, "NN", "empty arguments at either end add no space"},
      {{"  ", "\t"}, true, "", "white space alone joins to nothing"},
      {{}, true, "", "no argument"},
      {{full.c_str()}, true, full, "as long as the buffer"},
      {{fullThenBlanks.c_str(), " "}, true, full, "blanks after it do not count"},
      {{oneMore.c_str()}, false, "", "one more is refused, not cut"},
      {{"xxxxxx", "xxxxxx"}, false, "", "the joining space counts"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.why);
    char buffer[kBuffer];
    // No case joins to this word, so the check below can tell that a refusal left the output as it
    // was.
    std::string_view joined = "untouched";
    EXPECT_EQ(isles::joinArguments(c.args, buffer, &joined), c.fits);
    EXPECT_EQ(joined, c.fits ? c.joined : "untouched"sv);
  }
}

// A reference typed without quotes arrives as separate arguments. Joined by single spaces these
// three read as NN 166 712, a form that parseReference takes.
TEST(ParseReferenceArguments, ReadsTheArgumentsAsOneReference) {
  const std::vector<const char*> spaced = {"NN", "166", "712"};
  const isles::ReferenceParse parse = isles::parseReferenceArguments(GRID_GB, spaced);
  ASSERT_EQ(parse.status, ReferenceStatus::ok);
  EXPECT_EQ(parse.easting, 216600);
  EXPECT_EQ(parse.northing, 771200);

  // With the two joining spaces the text has 2 + 1 + 60 + 1 + 6 = 70 characters, over the limit of
  // 64. The blanks lie between the other arguments, so trimming the ends does not remove them.
  const std::string blanks(60, ' ');
  const std::vector<const char*> tooLong = {"NN", blanks.c_str(), "166712"};
  EXPECT_EQ(isles::parseReferenceArguments(GRID_GB, tooLong).status, ReferenceStatus::tooLong);
}

// ---- Positions --------------------------------------------------------------------------

struct PositionCase {
  std::string_view text;
  // Tells six plain numbers, which are longitude first, from the written forms, where two plain
  // numbers are latitude first.
  PositionForm form;
  // Degrees, minutes and seconds of the longitude and then of the latitude, whatever their order
  // in the text.
  isles::Position values;
  const char* why;
};

// The values are laid out in the order of the six numbers, so a traced index of 0 to 2 points to
// the longitude and 3 to 5 to the latitude. Signs are checked apart because -0.0 equals 0.0, and
// the sign of zero degrees is all that sets half a degree west apart from half a degree east.
void expectSameValues(const isles::Position& got, const isles::Position& want) {
  const double gotValues[] = {got.lonDeg, got.lonMin, got.lonSec,
                              got.latDeg, got.latMin, got.latSec};
  const double wantValues[] = {want.lonDeg, want.lonMin, want.lonSec,
                               want.latDeg, want.latMin, want.latSec};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gotValues[i], wantValues[i]);
    EXPECT_EQ(std::signbit(gotValues[i]), std::signbit(wantValues[i])) << "the sign of a zero";
  }
}

// West and south are carried differently. A west longitude is negative in its degrees alone, so
// 5°0′13″W becomes -5, 0, 13, while a south latitude is negative in each part, so 33°52′S becomes
// -33, -52, -0. Code that adds the parts together must know this.
TEST(ParsePosition, TakesEveryWrittenFormAsTheSixNumbersOfThePosition) {
  constexpr PositionForm written = PositionForm::written;
  constexpr isles::Position kBenNevis{-5.0036, 0, 0, 56.7969, 0, 0};
  // Not the same values as the decimal pair: 5 degrees and 13 seconds are about 5.00361 degrees,
  // not 5.0036. The parts must come back as typed, not gathered into decimal degrees.
  constexpr isles::Position kBenNevisDms{-5, 0, 13, 56, 47, 48.8};
  // Letters and the count of numbers decide how plain numbers are grouped. Two without letters are
  // a latitude and a longitude; six without letters are three parts of each, longitude first. A
  // letter before each angle, or after each, shows where one ends, so N57 04.567 W003 38.123 is 57
  // degrees 4.567 minutes and 3 degrees 38.123 minutes. Among symbols, an angle's last part may
  // lack its own when a letter or the next angle's marked degrees end it.
  const PositionCase cases[] = {
      {"56.7969 -5.0036", written, kBenNevis, "a decimal pair, latitude first"},
      {"56.7969, -5.0036", written, kBenNevis, "copied from a map, with a comma"},
      {"56.7969,-5.0036", written, kBenNevis, "a comma and no space"},
      {"56.7969N 5.0036W", written, kBenNevis, "hemisphere letters after"},
      {"N 56.7969 W 5.0036", written, kBenNevis, "hemisphere letters before"},
      {"56.7969 n, 5.0036 w", written, kBenNevis, "letters in small, apart from the number"},
      {"52n 1e", written, {1, 0, 0, 52, 0, 0}, "e in small, as n: each letter in either case"},
      {"5.0036W 56.7969N", written, kBenNevis, "letters say which is which: either order"},
      {"5.0036W 56.7969", written, kBenNevis, "one letter says it, the other is the latitude"},
      {"  56.7969 -5.0036\r\n", written, kBenNevis, "white space and a Windows line end"},
      {"5.67969e1 -5.0036", written, kBenNevis, "two plain numbers may have exponents"},
      {"56°47′48.8″N 5°0′13″W", written, kBenNevisDms, "degree, prime and double prime"},
      {"56d47'48.8\"N 5d0'13\"W", written, kBenNevisDms, "the ASCII symbols"},
      {"56°47'48.8\"N 5°00'13.0\"W", written, kBenNevisDms, "a mix, as web maps print it"},
      {"56° 47′ 48.8″ N, 5° 0′ 13″ W", written, kBenNevisDms, "spaces between the parts"},
      {"56º47’48.8”N 5º0’13”W", written, kBenNevisDms, "typographic look-alikes"},
      {"56°47′48.8''N 5°0′13''W", written, kBenNevisDms, "two apostrophes for seconds"},
      {"56°47′48.8″ -5°0′13″", written, kBenNevisDms, "symbols and a sign, no letters"},
      {"56°47.813′N 5°0.217′W", written, {-5, 0.217, 0, 56, 47.813, 0}, "decimal minutes"},
      {"56°47′N 5°W", written, {-5, 0, 0, 56, 47, 0}, "trailing parts left out"},
      {"52°39′27.2531″N 1°43′4.5177″E", written, {1, 43, 4.5177, 52, 39, 27.2531},
       "an east longitude"},
      {"51.5 -0.5", written, {-0.5, 0, 0, 51.5, 0, 0}, "west under a degree"},
      {"51°30′N 0°30′W", written, {-0.0, 30, 0, 51, 30, 0}, "west under a degree: -0 degrees"},
      {"51°30′N -0°30′", written, {-0.0, 30, 0, 51, 30, 0},
       "the same by its sign: -0 degrees are west, not 0 degrees east"},
      {"51.5 -0", written, {-0.0, 0, 0, 51.5, 0, 0}, "a decimal -0 is west too"},
      {"33°52′S 151°12′E", written, {151, 12, 0, -33, -52, -0.0},
       "south: every part of the latitude negative"},
      {"-33.86 151.2", written, {151.2, 0, 0, -33.86, -0.0, -0.0}, "south by its sign"},
      {"90 180", written, {180, 0, 0, 90, 0, 0}, "the largest latitude and longitude"},
      {"N 57° 4.567 W 3° 38.123", written, {-3, 38.123, 0, 57, 4.567, 0},
       "the last part given without its symbol, as geocaching sites print it"},
      {"56°47′48.8N 5°0′13 W", written, kBenNevisDms, "seconds without their symbol"},
      {"57°4.567 3°38.123", written, {3, 38.123, 0, 57, 4.567, 0},
       "an unmarked last part, then the next angle's marked degrees"},
      {"N57 04.567 W003 38.123", written, {-3, 38.123, 0, 57, 4.567, 0},
       "degrees and decimal minutes without symbols, as handheld receivers print them"},
      {"N 56 47 48.8, W 5 0 13", written, kBenNevisDms, "plain parts, letters before"},
      {"56 47 48.8 N 5 0 13 W", written, kBenNevisDms, "plain parts, letters after"},
      {"5 0 13W 56 47 48.8N", written, kBenNevisDms, "plain parts, longitude first"},
      {"S33 52.1 E151 12", written, {151, 12, 0, -33, -52.1, -0.0}, "plain parts, south"},
      {"1 43 4.5177 52 39 27.2531", PositionForm::sixNumbers, {1, 43, 4.5177, 52, 39, 27.2531},
       "six numbers, longitude first"},
      {"-0 30 0 51 30 0", PositionForm::sixNumbers, {-0.0, 30, 0, 51, 30, 0},
       "six numbers keep the sign of a zero"},
      {"+1 4.3e1 0 52 39 0", PositionForm::sixNumbers, {1, 43, 0, 52, 39, 0},
       "six numbers with a plus sign and an exponent"},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(traced(c.text, c.why));
    const isles::PositionParse parse = isles::parsePosition(c.text);
    ASSERT_EQ(parse.status, PositionStatus::ok) << singleRunLine(parse);
    // The form matters beyond this check: sixNumbersFor adjusts a written position for the Irish
    // grid but leaves six typed numbers alone.
    EXPECT_EQ(parse.form, c.form);
    expectSameValues(parse.values, c.values);
  }
}

// Holds no message, since the loop checks the status and then only the lead of the printed line.
struct PositionRefusal {
  std::string_view text;
  PositionStatus status;
  const char* why;
};

// A text that could be read in two ways is refused, not guessed at. In 56°47 5W the 5 could be the
// next angle or the seconds of the first. In 56,7969 -5,0036 the commas separate, which leaves
// four numbers where a pair was meant.
TEST(ParsePosition, RefusesWhatIsAmbiguousOrMalformed) {
  // 1 and 400 zeros are ten to the power 400, far above the largest double, about 1.8e308.
  const std::string hugeDigits = std::string("1").append(400, '0').append(" 5");
  // The value is tiny, so it is refused for its length and not for its size: the zeros alone
  // already fill the longest number read.
  const std::string longFraction = std::string("0.").append(isles::kLongestNumber, '0') + "1 5";
  // The limits hold for the whole angle: 90 degrees pass alone, but 90°30′ is beyond them. A
  // fraction may stand only in an angle's last part, so 56.5°30′ is refused. A sign may stand only
  // on the degrees, and the status depends on where it is: N -57 4 gives signAndLetter, as the
  // letter already says which way, while N 57 -4 gives notAPosition.
  const PositionRefusal cases[] = {
      {"", PositionStatus::empty, "nothing"},
      {" \t\r\n", PositionStatus::empty, "white space alone"},
      {"56.7969", PositionStatus::oneAngle, "a latitude alone"},
      {"56°47′N", PositionStatus::oneAngle, "a latitude alone, with symbols"},
      {"56.7969,", PositionStatus::oneAngle, "a latitude and a comma"},
      {"1 2 3", PositionStatus::wrongCount, "three numbers: neither a pair nor six"},
      {"1 2 3 4 5", PositionStatus::wrongCount, "five numbers"},
      {"1 2 3 4 5 6 7", PositionStatus::wrongCount, "seven numbers in one text"},
      {"56 5 4W", PositionStatus::tooManyAngles, "three angles"},
      {"56,7969 -5,0036", PositionStatus::tooManyAngles, "decimal commas are not read as points"},
      {"91 0", PositionStatus::latitudeBeyond, "a latitude beyond 90"},
      {"-91 0", PositionStatus::latitudeBeyond, "nor beyond 90 south"},
      {"90°30′N 5W", PositionStatus::latitudeBeyond, "90 degrees and more"},
      {"56 181", PositionStatus::longitudeBeyond, "a longitude beyond 180"},
      {"56°60′N 5W", PositionStatus::sixtyOrMore, "60 minutes"},
      {"56°47′60″N 5W", PositionStatus::sixtyOrMore, "60 seconds"},
      {"56N 57S", PositionStatus::twoLatitudes, "two latitudes"},
      {"5E 6W", PositionStatus::twoLongitudes, "two longitudes"},
      {"56X 5W", PositionStatus::notHemisphere, "X is no hemisphere"},
      {"inf 5", PositionStatus::notHemisphere, "infinity is no number here"},
      {"0x38 5", PositionStatus::notHemisphere, "nor hexadecimal"},
      {"-5W 56N", PositionStatus::signAndLetter, "a sign and a letter: west twice, or east?"},
      {"N -56 5W", PositionStatus::signAndLetter, "a letter before and a sign"},
      {"47′ 5W", PositionStatus::partsOutOfOrder, "minutes without degrees"},
      {"56°47″N 5W", PositionStatus::partsOutOfOrder, "seconds straight after degrees"},
      {"56°47 5W", PositionStatus::partsOutOfOrder,
       "minutes without their symbol and a number after them: an angle or seconds?"},
      {"56°47′N 5°3 38W", PositionStatus::partsOutOfOrder, "nor before a plain number"},
      {"N 57 4.567′ W 3 38", PositionStatus::partsOutOfOrder, "a symbol among plain parts"},
      {"N 57 4 30 2 W 3", PositionStatus::partsOutOfOrder, "four plain parts"},
      {"N 57 60 W 3 38", PositionStatus::sixtyOrMore, "60 plain minutes"},
      {"N 57.5 4 W 3 38", PositionStatus::fractionNotLast, "plain fractional degrees"},
      {"N 57 -4 W 3 38", PositionStatus::notAPosition, "a sign on plain minutes"},
      {"N51 +30 W0 7", PositionStatus::notAPosition, "a plus sign on plain minutes too"},
      {"N -57 4 W 3 38", PositionStatus::signAndLetter, "a sign and a letter, plain parts"},
      {"N 57 4 3 38W", PositionStatus::tooManyAngles,
       "letters on either side: plain numbers are decimal degrees, each an angle"},
      {"57 4 N 3 38", PositionStatus::tooManyAngles, "one letter: the same"},
      {"56°47′30′N 5W", PositionStatus::partsOutOfOrder, "minutes twice"},
      {"56.5°30′N 5W", PositionStatus::fractionNotLast, "fractional degrees and minutes"},
      {"56°-47′N 5W", PositionStatus::notAPosition, "a sign on the minutes"},
      {"56.7969 ; -5.0036", PositionStatus::notAPosition, "no such separator"},
      {"56.7969 -5.0036 # summit", PositionStatus::notAPosition, "a comment after it"},
      {"51.5 \0 -0.1"sv, PositionStatus::notAPosition, "a NUL byte is no hemisphere letter"},
      {"1e400 0", PositionStatus::numberTooLarge, "beyond a double"},
      {"1e400 0 0 52 0 0", PositionStatus::numberTooLarge, "six numbers, one beyond a double"},
      {hugeDigits, PositionStatus::numberTooLarge, "400 digits"},
      {longFraction, PositionStatus::numberTooLarge, "a fraction longer than the longest read"},
  };
  for (const PositionRefusal& c : cases) {
    SCOPED_TRACE(traced(c.text, c.why));
    const isles::PositionParse parse = isles::parsePosition(c.text);
    EXPECT_EQ(parse.status, c.status) << singleRunLine(parse);
    // Whatever the reason, the line starts with the 7 characters of the common lead. The temporary
    // string lives until the comparison has been made, so the view into it stays valid that long.
    EXPECT_EQ(std::string_view(singleRunLine(parse)).substr(0, 7), "Error: ");
  }
}

// Seven refusals are compared with one another, so two of these statuses that came to share a
// message would fail here.
TEST(ParsePosition, EachRefusalHasItsOwnMessage) {
  // The order matters: messages is filled in step with it, and the fixed indices 0, 2, 4 and 5
  // below pick the lines with two latitudes, 91 degrees, 60 minutes and the letter X.
  const char* lines[] = {"56N 57S", "5E 6W", "91 0", "56 181", "56°60′N 5W", "56X 5W", ""};
  std::vector<std::string> messages;
  for (const char* line : lines) {
    messages.emplace_back(singleRunLine(isles::parsePosition(line)));
  }
  EXPECT_EQ(messages[0], "Error: two latitudes (N or S) and no longitude");
  EXPECT_EQ(messages[2], "Error: latitude beyond 90 degrees");
  EXPECT_EQ(messages[4], "Error: minutes and seconds must be less than 60");
  EXPECT_EQ(messages[5], "Error: a letter that is no hemisphere (N, S, E or W)");
  // Starting j just after i compares each pair once and no message with itself, which makes 21
  // comparisons for seven messages.
  for (std::size_t i = 0; i < messages.size(); ++i) {
    for (std::size_t j = i + 1; j < messages.size(); ++j) {
      EXPECT_NE(messages[i], messages[j]);
    }
  }
}

// The comparison is exact, so an error in the last bit fails. The numbers go in six at a time
// because that form takes a value of any size in any place, while a written pair would refuse most
// large ones as beyond 90 or 180 degrees.
TEST(ParsePosition, ReadsEachNumberAsTheNearestDouble) {
  // Numbers on either side of an exact mantissa (at most 2^53) and power of ten (to 22)
  // and past them, each against strtod, which rounds to the nearest double.
  const std::string longExponent = std::string("1e+").append(isles::kLongestNumber, '0') + "5";
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and must go to the even one,
  // 9007199254740992. 1e22 is the largest power of ten that a double holds exactly, and 1e23 is
  // the first that it does not, so the two sit on either side of that limit.
  const char* numbers[] = {
      "0.1", "56.7969", "-5.0036", "123456789012345", "6.5778491027943236", "9007199254740993",
      "0.0000000000000000000001", "0.00000000000000000000001", "1e22", "1e23", "4.3e-1",
      "000000000000000000056.7969", "56.796900000000000000000", ".5", "5.", "-0.0",
      "2.2250738585072011e-308", "1.7976931348623157e308", "27.2531", "4.5177",
      "9007199254740992", "0.9007199254740992",  // 2^53, the largest mantissa taken fast
      "18446744073709551617",  // 2^64 + 1: twenty digits, whose sum in 64 bits would be 1
      "1e-400", "-1e-400",  // underflows: the nearest double, a zero of the sign typed
      "4.9e-324", "2.5e-324", "2.4e-324",  // the least subnormal, and either side of half of it
      "1.e5", "-.5", "+.5e1", "1E+2", "1e-0",
      longExponent.c_str(),  // over the longest number read, but only for its exponent's zeros
  };
  constexpr std::size_t kCount = std::size(numbers);
  // With 34 numbers the last line starts at index 30 and holds numbers 30 to 33 and then 0 and 1,
  // so it too has the six that the form needs.
  for (std::size_t i = 0; i < kCount; i += 6) {  // six at a time, wrapping round at the end
    std::string line;
    for (std::size_t j = 0; j < 6; ++j) {
      // The line ends in a blank, which the parser must drop as white space at the end.
      line.append(numbers[(i + j) % kCount]).append(" ");
    }
    SCOPED_TRACE(line);
    const isles::PositionParse parse = isles::parsePosition(line);
    ASSERT_EQ(parse.status, PositionStatus::ok) << singleRunLine(parse);
    // Laid out in the order typed, longitude first, so place j holds the number at index i + j,
    // wrapped round.
    const double got[] = {parse.values.lonDeg, parse.values.lonMin, parse.values.lonSec,
                          parse.values.latDeg, parse.values.latMin, parse.values.latSec};
    for (std::size_t j = 0; j < 6; ++j) {
      const char* number = numbers[(i + j) % kCount];
      EXPECT_EQ(got[j], std::strtod(number, nullptr)) << number;
      // Needed for -0.0 and -1e-400, whose result equals 0.0 in the check above whether or not its
      // sign was kept.
      EXPECT_EQ(std::signbit(got[j]), std::signbit(std::strtod(number, nullptr))) << number;
    }
  }
}

struct ArgumentsCase {
  std::vector<const char*> args;
  // How many arguments from the front are numbers, at most six.
  std::size_t numbers;
  const char* why;
};

// Counting stops at the first argument that is not wholly a number, so a short count is also the
// index of that argument: W3 in front gives 0, and 3O after -3 gives 1. Only the spelling is
// judged. 1e999 counts although no double holds it, while inf and 0x10 do not, although strtod
// would take both.
TEST(LeadingNumberArguments, CountsWholeDecimalNumbersUpToSix) {
  const ArgumentsCase cases[] = {
      {{"1", "43", "4.5177", "52", "39", "27.2531"}, 6, "six numbers"},
      {{"-0", "+.5", "1e5", "5.", "4.3E-1", "1e999", "junk"}, 6,
       "signs, points and exponents, one beyond a double; what follows the sixth not read"},
      {{"W3", "38", "7", "57", "4", "34"}, 0, "a letter before the digits"},
      {{"-3", "3O", "7", "57", "4", "34"}, 1, "a letter O after them"},
      {{"1", "2", "1e", "4", "5", "6"}, 2, "an e with no exponent"},
      {{"1", "2", "3", "0x10", "5", "6"}, 3, "hexadecimal"},
      {{"1", "2", "3", "4", "inf", "6"}, 4, "infinity"},
      {{"1", "2", "3", "4", "5", " 6"}, 5, "white space in the argument"},
      {{"", "2", "3", "4", "5", "6"}, 0, "an empty argument"},
      {{"56.7969", "-5.0036"}, 2, "fewer than six"},
  };
  for (const ArgumentsCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(isles::leadingNumberArguments(c.args), c.numbers);
  }
}

// A word is quoted when it is short and printable; otherwise the message gives the argument's
// place. The word with an escape byte would clear many terminals instead of showing itself, and an
// empty one would leave nothing between the quotes. The degree sign shows that a word need not be
// ASCII.
TEST(NotNumberReason, ShowsTheWordOnlyWhenATerminalShowsItAsTyped) {
  // 32 is the greatest length still quoted, and 33 is the first that is not.
  const std::string longest(32, 'x');
  const std::string tooLong(33, 'x');
  const struct {
    std::string_view word;
    const char* words;
  } cases[] = {
      {"W3", "'W3' is not a number; read as one position: latitude beyond 90 degrees"},
      {"57°", "'57°' is not a number; read as one position: latitude beyond 90 degrees"},
      {longest, "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' is not a number; read as one position: "
                "latitude beyond 90 degrees"},
      {tooLong, "argument 3 is not a number; read as one position: latitude beyond 90 degrees"},
      {"4\x1b[2J", "argument 3 is not a number; read as one position: latitude beyond 90 degrees"},
      {"", "argument 3 is not a number; read as one position: latitude beyond 90 degrees"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    char room[isles::kArgumentReasonRoom];
    // The index 2 counts from 0 and the message counts from 1, so it reads as argument 3. The
    // status supplies the second half of the message, after the semicolon.
    EXPECT_EQ(isles::notNumberReason(2, c.word, PositionStatus::latitudeBeyond, room), c.words);
  }
}

struct GridValuesCase {
  // Selects the sign rule of the program that will receive the six numbers.
  isles::LongitudeSign sign;
  std::string_view text;
  // The values after sixNumbersFor, not as parsed: 7°30′E parses to 7, 30, 0 and leaves as 7, -30,
  // -0.
  isles::Position values;
  const char* why;
};

// Under alwaysWest the receiving program negates the degrees and then adds the minutes and
// seconds. For 7°30′W, -7 becomes 7 and the 30 minutes make it 7.5. For 7°30′E, 7 becomes -7, so
// the minutes must be -30 to reach -7.5; left at 30 they would give -6.5, a whole degree out.
TEST(SixNumbersFor, GivesEachGridsProgramTheValuesThatMeanThePosition) {
  const GridValuesCase cases[] = {
      {isles::LongitudeSign::typed, "51°30′N 1°30′E", {1, 30, 0, 51, 30, 0}, "GB reads the sign of the degrees"},
      {isles::LongitudeSign::alwaysWest, "53°20′N 7°30′W", {-7, 30, 0, 53, 20, 0},
       "Irish west: negative degrees, negated there, with the minutes added"},
      {isles::LongitudeSign::alwaysWest, "53°N 7°30′E", {7, -30, -0.0, 53, 0, 0},
       "Irish east: the degrees negated there, so the minutes go with them"},
      {isles::LongitudeSign::alwaysWest, "7 30 0 53 0 0", {7, 30, 0, 53, 0, 0},
       "the six numbers keep the Irish program's own rule"},
  };
  for (const GridValuesCase& c : cases) {
    SCOPED_TRACE(c.why);
    const isles::PositionParse parse = isles::parsePosition(c.text);
    ASSERT_EQ(parse.status, PositionStatus::ok) << singleRunLine(parse);
    // The whole parse is passed and not just its values, since its form decides whether the
    // minutes and seconds may be changed.
    expectSameValues(isles::sixNumbersFor(c.sign, parse), c.values);
  }
}

// The two arguments are joined to 56.7969 -5.0036, a plain pair, so the first is the latitude.
TEST(ParsePositionArguments, JoinsOneOrTwoArgumentsAndRefusesTooLong) {
  const std::vector<const char*> two = {"56.7969", "-5.0036"};
  const isles::PositionParse parse = isles::parsePositionArguments(two);
  ASSERT_EQ(parse.status, PositionStatus::ok);
  expectSameValues(parse.values, {-5.0036, 0, 0, 56.7969, 0, 0});

  // As many blanks as the limit, set between two numbers, go over it whatever its value, and
  // trimming the ends cannot shorten the text.
  const std::string blanks(isles::kPositionLimit, ' ');
  const std::vector<const char*> tooLong = {"56.7969", blanks.c_str(), "-5.0036"};
  EXPECT_EQ(isles::parsePositionArguments(tooLong).status, PositionStatus::tooLong);
}

}  // namespace
