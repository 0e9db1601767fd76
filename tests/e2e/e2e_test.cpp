// SPDX-License-Identifier: MIT
// End-to-end cases: each runs one built program with its arguments and standard input,
// as a user at the console or a script would, and compares the whole standard output
// byte for byte, with the exit status. The programs never write to standard error. After
// the table, the ends of every prompt's range, driven through the dialogue.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "programs.h"
#include "run_program.h"

namespace {

using isles::test::kAlbiongeo;
using isles::test::kGeoalbion;
using isles::test::kGeohibern;
using isles::test::kHiberngeo;

// How much of the standard output a case pins.
enum class Match { whole, start };

struct Case {
  const char* name;    // the test's name, which says which case failed
  const char* reason;  // why the case exists
  const isles::test::Program* program;
  std::vector<std::string> args = {};
  std::string input = {};  // all of standard input, closed after it
  std::string out;    // the expected standard output (or its start)
  int status = 0;
  Match match = Match::whole;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The fixed start-up text of each program.

const std::string kGeoalbionStart =
    "\ngeoalbion: latitude and longitude to grid (isles-grid " ISLES_GRID_VERSION ")\n"
    "Program for conversion of latitude and longitude to co-ordinates of\n"
    "the National Grid of Great Britain\n";

const std::string kGeohibernStart =
    "\ngeohibern: latitude and longitude to grid (isles-grid " ISLES_GRID_VERSION ")\n"
    "Program for conversion of latitude and longitude to co-ordinates of\n"
    "the National Grid of Ireland\n\n";

const std::string kAlbiongeoStart =
    "albiongeo: grid reference to latitude and longitude (isles-grid " ISLES_GRID_VERSION ")\n"
    "Program for conversion of co-ordinates of the National Grid of\n"
    "Great Britain to latitude and longitude values\n\n";

const std::string kHiberngeoStart =
    "hiberngeo: grid reference to latitude and longitude (isles-grid " ISLES_GRID_VERSION ")\n"
    "Program for conversion of co-ordinates of the Irish National Grid\n"
    "to latitude and longitude values\n\n";

// Latitude and longitude to grid: the prompts and the results that several cases share.

// The six prompts of geoalbion, each answered at the first try.
const std::string kGeoalbionPrompts = R"(
Enter longitude degrees (-ve for W) > Enter longitude minutes > Enter longitude seconds > )"
                                      R"(
Enter latitude degrees > Enter latitude minutes > Enter latitude seconds > )";

// 1 43 4.5177 E, 52 39 27.2531 N.
const std::string kTgResult = R"(
Longitude   1 degrees  43 minutes  4.518 seconds E
Latitude   52 degrees  39 minutes 27.253 seconds N

Easting is 651409.903 metres
Northing is 313177.270 metres

6-figure grid reference is: TG 514132
8-figure grid reference is: TG 51411318
)";

// 1 30 0 W, 51 30 0 N.
const std::string kSuResult = R"(
Longitude   1 degrees  30 minutes  0.000 seconds W
Latitude   51 degrees  30 minutes  0.000 seconds N

Easting is 434702.940 metres
Northing is 178068.017 metres

6-figure grid reference is: SU 347781
8-figure grid reference is: SU 34707807
)";

// 2 0 0 W, 55 0 0 N: on the central meridian, so the easting is exactly 400 km.
const std::string kCentralMeridianResult = R"(
Longitude   2 degrees   0 minutes  0.000 seconds W
Latitude   55 degrees   0 minutes  0.000 seconds N

Easting is 400000.000 metres
Northing is 567277.614 metres

6-figure grid reference is: NZ 000673
8-figure grid reference is: NZ 00006728
)";

// geohibern: 7 30 0 W, 53 20 0 N.
const std::string kIrishResult = R"(

Longitude   7 degrees  30 minutes  0.000 seconds W
Latitude   53 degrees  20 minutes  0.000 seconds N

Easting is 233304.969 metres
Northing is 231569.851 metres

6-figure grid reference is: N 333316
8-figure grid reference is: N 33303157
)";

// Grid reference to latitude and longitude: the prompt and the results that several
// cases share.

const std::string kReferencePrompt = "Enter grid reference\n";

// Easting 651400, northing 313100.
const std::string kTg514131Result = R"(Completed after 83 iterations
Longitude   1 degrees  43 minutes  3.780 seconds E
Latitude   52 degrees  39 minutes 24.774 seconds N

)"
                                    "52.656882\t1.717717\n";

// Easting 392300, northing -78600, in the square south of SV..SZ.
const std::string kChannelIslandsResult = R"(Completed after 83 iterations
Longitude   2 degrees   6 minutes 20.491 seconds W
Latitude   49 degrees  11 minutes 32.896 seconds N

)"
                                          "49.192471\t-2.105692\n";

// hiberngeo: easting 315900, northing 234500.
const std::string kO159345Result = R"(Completed after 84 iterations
Longitude   6 degrees  15 minutes 33.664 seconds W
Latitude   53 degrees  20 minutes 52.865 seconds N

)"
                                   "53.348018\t-6.259351\n";

// Easting 651400, northing 313170.
const std::string kTg51401317Result = R"(Completed after 88 iterations
Longitude   1 degrees  43 minutes  3.972 seconds E
Latitude   52 degrees  39 minutes 27.035 seconds N

)"
                                      "52.657510\t1.717770\n";

// TG 514 131 spaced out to 64 characters, the longest taken.
const std::string kLongestReference = std::string("TG").append(55, ' ').append("514 131");
const std::string kLongestReferenceResult = kTg514131Result;

const std::string kTooLongReference = std::string("TG").append(56, ' ').append("514 131");
const std::string kTooLongMessage = "Error: grid reference is longer than 64 characters\n";

const Case kCases[] = {
    // geoalbion and geohibern, from the command line.
    {.name = "GeoalbionWorkedPosition",
     .reason = "the references round each offset to the nearest 100 m and 10 m",
     .program = &kGeoalbion,
     .args = {"1", "43", "4.5177", "52", "39", "27.2531"},
     .out = kGeoalbionStart + kTgResult},
    {.name = "GeoalbionIgnoresArgumentsAfterTheSixth",
     .reason = "only the first six arguments are the position",
     .program = &kGeoalbion,
     .args = {"1", "43", "4.5177", "52", "39", "27.2531", "junk", "99"},
     .out = kGeoalbionStart + kTgResult},
    {.name = "GeohibernWorkedPosition",
     .reason = "Irish degrees typed negative are west; one-letter square",
     .program = &kGeohibern,
     .args = {"-7", "30", "0", "53", "20", "0"},
     .out = kGeohibernStart + kIrishResult},
    {.name = "GeoalbionDecimalLatitudeDegrees",
     .reason = "51.5 degrees echo as 51 degrees 30 minutes",
     .program = &kGeoalbion,
     .args = {"-1", "30", "0", "51.5", "0", "0"},
     .out = kGeoalbionStart + kSuResult},
    {.name = "GeoalbionTrueOriginIsOffTheGrid",
     .reason = "the true origin lies 100 km south of the grid: the northing is tested first",
     .program = &kGeoalbion,
     .args = {"-2", "0", "0", "49", "0", "0"},
     .out = kGeoalbionStart + R"(
Longitude   2 degrees   0 minutes  0.000 seconds W
Latitude   49 degrees   0 minutes  0.000 seconds N

Easting is 400000.000 metres
Northing is -100000.000 metres

Error: northing is beyond range of grid
)",
     .status = 3},
    {.name = "GeoalbionEastingWestOfTheGrid",
     .reason = "the easting and northing lines come before the range message",
     .program = &kGeoalbion,
     .args = {"-9", "0", "0", "55", "0", "0"},
     .out = kGeoalbionStart + R"(
Longitude   9 degrees   0 minutes  0.000 seconds W
Latitude   55 degrees   0 minutes  0.000 seconds N

Easting is -47353.779 metres
Northing is 589709.209 metres

Error: easting is beyond range of grid
)",
     .status = 3},
    {.name = "GeohibernPositiveDegreesAreEast",
     .reason = "Irish degrees are always negated: 7 30 is the west value -6.5, a point east",
     .program = &kGeohibern,
     .args = {"7", "30", "0", "53", "0", "0"},
     .out = kGeohibernStart + R"(

Longitude  -6 degrees -30 minutes  0.000 seconds W
Latitude   53 degrees   0 minutes  0.000 seconds N

Easting is 1170402.106 metres
Northing is 293340.208 metres

Error: easting is beyond range of grid
)",
     .status = 3},
    {.name = "GeoalbionNegativeZeroDegreesAreWest",
     .reason = "the sign typed on the degrees is meant: -0 30 is half a degree west",
     .program = &kGeoalbion,
     .args = {"-0", "30", "0", "52", "0", "0"},
     .out = kGeoalbionStart + R"(
Longitude   0 degrees  30 minutes  0.000 seconds W
Latitude   52 degrees   0 minutes  0.000 seconds N

Easting is 502963.087 metres
Northing is 234615.906 metres

6-figure grid reference is: TL 030346
8-figure grid reference is: TL 02963462
)"},
    {.name = "GeoalbionNegativeMinutesWithZeroDegrees",
     .reason = "the sign of the minutes is not looked at: 0 -30 is an E echo of a point west",
     .program = &kGeoalbion,
     .args = {"0", "-30", "0", "52", "0", "0"},
     .out = kGeoalbionStart + R"(
Longitude   0 degrees -30 minutes  0.000 seconds E
Latitude   52 degrees   0 minutes  0.000 seconds N

Easting is 502963.087 metres
Northing is 234615.906 metres

6-figure grid reference is: TL 030346
8-figure grid reference is: TL 02963462
)"},
    {.name = "GeoalbionTextCountsAsItsLeadingNumber",
     .reason = "an argument with no number counts as 0, one with a number first as that number",
     .program = &kGeoalbion,
     .args = {"-2", "abc", "0", "55deg", "0", "0"},
     .out = kGeoalbionStart + kCentralMeridianResult},
    {.name = "GeoalbionInfinityNanAndHexAreNotNumbers",
     .reason = "inf and nan give 0, and 0x10 its leading 0: none is a decimal number",
     .program = &kGeoalbion,
     .args = {"-2", "0x10", "inf", "55", "nan", "0"},
     .out = kGeoalbionStart + kCentralMeridianResult},
    {.name = "GeoalbionProjectionNotANumber",
     .reason = "a latitude too large for a double is infinite and projects to not-a-number, "
               "which passes the range test and names no square (x86-64 prints -nan)",
     .program = &kGeoalbion,
     .args = {"-2", "0", "0", "1e999", "0", "0"},
     .out = kGeoalbionStart + R"(
Longitude   2 degrees   0 minutes  0.000 seconds W
Latitude 2147483647 degrees 2147483647 minutes    inf seconds N

Easting is -nan metres
Northing is -nan metres

Error: easting or northing is not a number
)",
     .status = 3},
    {.name = "GeoalbionOneNumberIsRefused",
     .reason = "one number is a latitude or a longitude, not a position: refused with the usage",
     .program = &kGeoalbion,
     .args = {"-2"},
     .out = kGeoalbionStart + "Error: a position needs a latitude and a longitude\n" +
            "Usage: geoalbion longitude-degrees longitude-minutes longitude-seconds"
            " latitude-degrees latitude-minutes latitude-seconds\n",
     .status = 2},
    {.name = "GeohibernFiveArgumentsAreUsage",
     .reason = "three to five arguments are no position, and nothing is read past them",
     .program = &kGeohibern,
     .args = {"-7", "30", "0", "53", "20"},
     .out = kGeohibernStart +
            "Error: give a position as one or two arguments, or as six numbers\n"
            "Usage: geohibern longitude-degrees longitude-minutes longitude-seconds"
            " latitude-degrees latitude-minutes latitude-seconds\n",
     .status = 2},

    // geoalbion and geohibern, at the prompts.
    {.name = "GeoalbionPrompts",
     .reason = "one answer is read at each prompt; the last needs no newline after it",
     .program = &kGeoalbion,
     .input = "-1\n30\n0\n51\n30\n0",
     .out = kGeoalbionStart + kGeoalbionPrompts + kSuResult},
    {.name = "GeoalbionPromptRangesIncludeTheirEnds",
     .reason = "2, 60 and 49 are the ends of their ranges; 49 1 0 echoes 60.000 seconds",
     .program = &kGeoalbion,
     .input = "2\n60\n0\n49\n1\n0\n",
     .out = kGeoalbionStart + kGeoalbionPrompts + R"(
Longitude   3 degrees   0 minutes  0.000 seconds E
Latitude   49 degrees   0 minutes 60.000 seconds N

Easting is 765490.849 metres
Northing is -86094.297 metres

Error: northing is beyond range of grid
)",
     .status = 3},
    {.name = "GeoalbionPromptsAskAgainWhenOutOfRange",
     .reason = "a refused number is followed by the next on its line: 70 is refused, 30 taken",
     .program = &kGeoalbion,
     .input = "-1\n70 30\n0\n65\n51\n30\n0\n",
     .out = kGeoalbionStart + R"(
Enter longitude degrees (-ve for W) > Enter longitude minutes > 70.000: out of range (0.000-60.000)
> Enter longitude seconds > )"
            R"(
Enter latitude degrees > 65.000: out of range (49.000-61.000)
> Enter latitude minutes > Enter latitude seconds > )" +
            kSuResult},
    {.name = "GeoalbionPromptsDropTheRestOfALine",
     .reason = "an accepted answer takes the rest of its line: 17 and the letters are dropped",
     .program = &kGeoalbion,
     .input = "1\n43 17\n4.5177xyz\n52\n39\n27.2531\n",
     .out = kGeoalbionStart + kGeoalbionPrompts + kTgResult},
    {.name = "GeoalbionPromptsRefuseInfinityAndNan",
     .reason = "neither lies within a range, whatever the comparison says of a nan",
     .program = &kGeoalbion,
     .input = "inf\nnan\n-1\n30\n0\n51\n30\n0\n",
     .out = kGeoalbionStart + R"(
Enter longitude degrees (-ve for W) > inf: out of range (-9.000-2.000)
> nan: out of range (-9.000-2.000)
> Enter longitude minutes > Enter longitude seconds > )"
            R"(
Enter latitude degrees > Enter latitude minutes > Enter latitude seconds > )" +
            kSuResult},
    {.name = "GeohibernPromptsAskAgain",
     .reason = "a west range shows two hyphens; text is dropped with its line and the next "
               "line is read; empty lines pass silently",
     .program = &kGeohibern,
     .input = "-4\n-7\nabc\n30\n0\n\n\n53\n20\n0\n",
     .out = kGeohibernStart + R"(
Enter longitude degrees > -4.000: out of range (-11.000--5.000)
> Enter longitude minutes > not a number: type digits, with an optional sign and decimal point
> Enter longitude seconds > )"
            R"(
Enter latitude degrees > Enter latitude minutes > Enter latitude seconds > )" +
            kIrishResult},
    {.name = "GeoalbionInputEndsPartWay",
     .reason = "input ending at a prompt ends the run with status 1 and nothing more",
     .program = &kGeoalbion,
     .input = "-1\n30\n",
     .out = kGeoalbionStart +
            "\nEnter longitude degrees (-ve for W) > Enter longitude minutes > "
            "Enter longitude seconds > ",
     .status = 1},
    {.name = "GeohibernInputEndsAtTheFirstPrompt",
     .reason = "input ending at a prompt ends the run with status 1 and nothing more",
     .program = &kGeohibern,
     .out = kGeohibernStart + "\nEnter longitude degrees > ",
     .status = 1},

    // albiongeo and hiberngeo.
    {.name = "AlbiongeoTenMetreReference",
     .reason = "ten characters take 4-figure groups in 10 m units",
     .program = &kAlbiongeo,
     .args = {"TG51401317"},
     .out = kAlbiongeoStart + kTg51401317Result},
    {.name = "AlbiongeoHundredMetreReference",
     .reason = "eight characters take 3-figure groups in 100 m units",
     .program = &kAlbiongeo,
     .args = {"TG514131"},
     .out = kAlbiongeoStart + kTg514131Result},
    {.name = "AlbiongeoLowerCaseLetters",
     .reason = "the square letters are compared upper-cased",
     .program = &kAlbiongeo,
     .args = {"tg514131"},
     .out = kAlbiongeoStart + kTg514131Result},
    {.name = "AlbiongeoExtraSquareXD",
     .reason = "XD is not in the square table but names the square south of it",
     .program = &kAlbiongeo,
     .args = {"XD923214"},
     .out = kAlbiongeoStart + kChannelIslandsResult},
    {.name = "AlbiongeoExtraSquareCI",
     .reason = "CI names the same square as XD, in either case",
     .program = &kAlbiongeo,
     .args = {"ci923214"},
     .out = kAlbiongeoStart + kChannelIslandsResult},
    {.name = "AlbiongeoNorthOfTheSearchBracket",
     .reason = "a point north of 61 degrees cannot be met: the search stops at its cap",
     .program = &kAlbiongeo,
     .args = {"HP999999"},
     .out = kAlbiongeoStart + R"(Iteration incomplete
Northing = 1236621.905293 input = 1299900.000000
Easting = 499900.000000 input = 499900.000000
Longitude   0 degrees   9 minutes  9.309 seconds W
Latitude   61 degrees   0 minutes  0.000 seconds N

)" + "61.000000\t-0.152586\n",
     .status = 3},
    {.name = "AlbiongeoSouthOfTheSearchBracket",
     .reason = "a point south of 49 degrees cannot be met: the latitude sticks on the bound",
     .program = &kAlbiongeo,
     .args = {"xd000000"},
     .out = kAlbiongeoStart + R"(Iteration incomplete
Northing = -99099.377111 input = -100000.000000
Easting = 300000.000000 input = 300000.000000
Longitude   3 degrees  22 minutes  2.432 seconds W
Latitude   49 degrees   0 minutes  0.000 seconds N

)" + "49.000000\t-3.367342\n",
     .status = 3},
    {.name = "AlbiongeoSearchMendedAtTheEastEdge",
     .reason = "690 km E, 980 km N lies inside the brackets but stalls the halving search: the "
               "refinement after its cap still meets it",
     .program = &kAlbiongeo,
     .args = {"OB900800"},
     .out = kAlbiongeoStart + R"(Completed after 1006 iterations
Longitude   2 degrees  59 minutes 41.565 seconds E
Latitude   58 degrees  36 minutes 39.944 seconds N

)" + "58.611096\t2.994879\n"},
    {.name = "AlbiongeoSearchMendedAtTheWestEdge",
     .reason = "0 km E, 520 km N lies inside the brackets but stalls the halving search: the "
               "refinement after its cap still meets it",
     .program = &kAlbiongeo,
     .args = {"NV000200"},
     .out = kAlbiongeoStart + R"(Completed after 1003 iterations
Longitude   8 degrees  10 minutes  6.755 seconds W
Latitude   54 degrees  25 minutes  2.783 seconds N

)" + "54.417440\t-8.168543\n"},
    {.name = "AlbiongeoUnknownSquare",
     .reason = "no square matches: the message, no search, status 2",
     .program = &kAlbiongeo,
     .args = {"QQ123456"},
     .out = kAlbiongeoStart + "Grid square 'QQ' unknown\n",
     .status = 2},
    {.name = "AlbiongeoUnknownSquareAsTyped",
     .reason = "the message shows the letters as typed, not upper-cased",
     .program = &kAlbiongeo,
     .args = {"qq123456"},
     .out = kAlbiongeoStart + "Grid square 'qq' unknown\n",
     .status = 2},
    {.name = "AlbiongeoOneLetter",
     .reason = "a one-letter reference shows only the letter there is: no terminator byte "
               "reaches the console",
     .program = &kAlbiongeo,
     .args = {"T"},
     .out = kAlbiongeoStart + "Grid square 'T' unknown\n",
     .status = 2},
    {.name = "AlbiongeoFourDigits",
     .reason = "4 digits are a 1 km reference: TG5131 is easting 651000, northing 331000",
     .program = &kAlbiongeo,
     .args = {"TG5131"},
     .out = kAlbiongeoStart + R"(Completed after 84 iterations
Longitude   1 degrees  43 minutes 31.804 seconds E
Latitude   52 degrees  49 minutes  3.575 seconds N

)" + "52.817660\t1.725501\n"},
    {.name = "AlbiongeoTenDigits",
     .reason = "10 digits are a 1 m reference: TG5140013170 is TG51401317's corner",
     .program = &kAlbiongeo,
     .args = {"TG5140013170"},
     .out = kAlbiongeoStart + kTg51401317Result},
    {.name = "AlbiongeoSpacedArgument",
     .reason = "one argument with spaces: the letters and the two halves",
     .program = &kAlbiongeo,
     .args = {"TG 514 131"},
     .out = kAlbiongeoStart + kTg514131Result},
    {.name = "AlbiongeoSpacedAtThePrompt",
     .reason = "the prompt reads the whole line",
     .program = &kAlbiongeo,
     .input = "TG 514 131\n",
     .out = kAlbiongeoStart + kReferencePrompt + kTg514131Result},
    {.name = "AlbiongeoFirstSquare",
     .reason = "row 0, column 0 has offsets of exactly 0, which still count as a match",
     .program = &kAlbiongeo,
     .args = {"SV000000"},
     .out = kAlbiongeoStart + R"(Completed after 81 iterations
Longitude   7 degrees  33 minutes 23.215 seconds W
Latitude   49 degrees  45 minutes 58.269 seconds N

)" + "49.766186\t-7.556448\n"},
    {.name = "AlbiongeoOnTheCentralMeridian",
     .reason = "easting 400 km is met exactly at the start longitude, 2 W: an equal easting is "
               "neither too high nor too low, so the longitude never moves from it",
     .program = &kAlbiongeo,
     .args = {"SU000000"},
     .out = kAlbiongeoStart + R"(Completed after 77 iterations
Longitude   2 degrees   0 minutes  0.000 seconds W
Latitude   50 degrees  47 minutes 56.387 seconds N

)" + "50.798996\t-2.000000\n"},
    {.name = "AlbiongeoLongestReference",
     .reason = "64 characters are taken",
     .program = &kAlbiongeo,
     .args = {kLongestReference},
     .out = kAlbiongeoStart + kLongestReferenceResult},
    {.name = "AlbiongeoLongestReferenceAtThePrompt",
     .reason = "64 characters are taken, blanks after them aside",
     .program = &kAlbiongeo,
     .input = kLongestReference + " \t\r\n",
     .out = kAlbiongeoStart + kReferencePrompt + kLongestReferenceResult},
    {.name = "AlbiongeoTooLongReference",
     .reason = "65 characters are refused, not cut",
     .program = &kAlbiongeo,
     .args = {kTooLongReference},
     .out = kAlbiongeoStart + kTooLongMessage,
     .status = 2},
    {.name = "AlbiongeoTooLongReferenceAtThePrompt",
     .reason = "65 characters are refused, even with no newline after them",
     .program = &kAlbiongeo,
     .input = kTooLongReference,
     .out = kAlbiongeoStart + kReferencePrompt + kTooLongMessage,
     .status = 2},
    {.name = "AlbiongeoInputEndsAtThePrompt",
     .reason = "white space and then the end of input: the message shows no letters and no "
               "terminator bytes, and the status is 1",
     .program = &kAlbiongeo,
     .input = "\n  \n",
     .out = kAlbiongeoStart + kReferencePrompt + "Grid square '' unknown\n",
     .status = 1},
    {.name = "HiberngeoTenMetreReference",
     .reason = "nine characters take 4-figure groups in 10 m units after one letter",
     .program = &kHiberngeo,
     .args = {"O15903450"},
     .out = kHiberngeoStart + kO159345Result},
    {.name = "HiberngeoHundredMetreReference",
     .reason = "seven characters take 3-figure groups in 100 m units",
     .program = &kHiberngeo,
     .args = {"O159345"},
     .out = kHiberngeoStart + kO159345Result},
    {.name = "HiberngeoLowerCaseAtThePrompt",
     .reason = "the prompt skips empty lines and the blanks around the reference",
     .program = &kHiberngeo,
     .input = "\n  o159345 \n",
     .out = kHiberngeoStart + kReferencePrompt + kO159345Result},
    {.name = "HiberngeoOddDigits",
     .reason = "7 digits make no easting and northing halves: refused, no search",
     .program = &kHiberngeo,
     .args = {"O1590345"},
     .out = kHiberngeoStart + "Error: grid reference has an odd number of digits\n",
     .status = 2},
    {.name = "HiberngeoUnknownSquare",
     .reason = "the Irish table has no I; the message shows one letter",
     .program = &kHiberngeo,
     .args = {"I123456"},
     .out = kHiberngeoStart + "Grid square 'I' unknown\n",
     .status = 2},
    {.name = "HiberngeoFirstSquare",
     .reason = "row 0, column 0 has offsets of exactly 0, which still count as a match",
     .program = &kHiberngeo,
     .args = {"V000000"},
     .out = kHiberngeoStart + R"(Completed after 84 iterations
Longitude  10 degrees  51 minutes 47.397 seconds W
Latitude   51 degrees  13 minutes  4.777 seconds N

)" + "51.217994\t-10.863166\n"},
    {.name = "HiberngeoInputEndsAtThePrompt",
     .reason = "no reference: the message shows no terminator byte, and the status is 1",
     .program = &kHiberngeo,
     .out = kHiberngeoStart + kReferencePrompt + "Grid square '' unknown\n",
     .status = 1},

    // The options every program takes as its sole argument, before any start-up text.
    {.name = "GeoalbionHelp",
     .reason = "--help shows the usage",
     .program = &kGeoalbion,
     .args = {"--help"},
     .out = "Usage: geoalbion [",
     .match = Match::start},
    {.name = "GeohibernShortHelp",
     .reason = "-h shows the usage",
     .program = &kGeohibern,
     .args = {"-h"},
     .out = "Usage: geohibern [",
     .match = Match::start},
    {.name = "AlbiongeoHelp",
     .reason = "--help is not taken for a reference",
     .program = &kAlbiongeo,
     .args = {"--help"},
     .out = "Usage: albiongeo [REFERENCE ...]\n",
     .match = Match::start},
    {.name = "HiberngeoShortHelp",
     .reason = "-h is not taken for a reference",
     .program = &kHiberngeo,
     .args = {"-h"},
     .out = "Usage: hiberngeo [REFERENCE ...]\n",
     .match = Match::start},
    {.name = "GeoalbionVersion",
     .reason = "--version names the program and the suite's version",
     .program = &kGeoalbion,
     .args = {"--version"},
     .out = "geoalbion (isles-grid) " ISLES_GRID_VERSION "\n"},
    {.name = "GeohibernVersion",
     .reason = "--version names the program and the suite's version",
     .program = &kGeohibern,
     .args = {"--version"},
     .out = "geohibern (isles-grid) " ISLES_GRID_VERSION "\n"},
    {.name = "AlbiongeoVersion",
     .reason = "--version names the program and the suite's version",
     .program = &kAlbiongeo,
     .args = {"--version"},
     .out = "albiongeo (isles-grid) " ISLES_GRID_VERSION "\n"},
    {.name = "HiberngeoVersion",
     .reason = "--version names the program and the suite's version",
     .program = &kHiberngeo,
     .args = {"--version"},
     .out = "hiberngeo (isles-grid) " ISLES_GRID_VERSION "\n"},
};

class Program : public testing::TestWithParam<Case> {};

TEST_P(Program, WritesExpectedOutput) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.reason);
  const isles::test::RunResult run = isles::test::runProgram(c.program->path, c.args, c.input);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.err, "");
  const std::string out = c.match == Match::start ? run.out.substr(0, c.out.size()) : run.out;
  EXPECT_EQ(out, c.out);
}

std::string caseName(const testing::TestParamInfo<Case>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(EndToEnd, Program, testing::ValuesIn(kCases), caseName);

// The ends of every prompt's range, as published for each grid and typed here: a value a
// thousandth beyond either end is refused, with the range shown, and the end itself is
// taken. One run takes every low end, another every high end.
struct Ends {
  double low;
  double high;
};

constexpr Ends kMinutesAndSeconds{0, 60};

struct PublishedRanges {
  const isles::test::Program* program;
  const char* degreesPrompt;  // the longitude-degrees prompt
  Ends longitude;
  Ends latitude;
};

const PublishedRanges kPromptRanges[] = {
    {&kGeoalbion, "Enter longitude degrees (-ve for W) > ", {-9, 2}, {49, 61}},
    {&kGeohibern, "Enter longitude degrees > ", {-11, -5}, {51, 56}},
};

std::string threeDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

TEST(PromptRanges, EachEndIsTakenAndAThousandthBeyondIsRefused) {
  for (const PublishedRanges& ranges : kPromptRanges) {
    const Ends ends[6] = {ranges.longitude,   kMinutesAndSeconds, kMinutesAndSeconds,
                          ranges.latitude,    kMinutesAndSeconds, kMinutesAndSeconds};
    const std::string prompts[6] = {std::string("\n") + ranges.degreesPrompt,
                                    "Enter longitude minutes > ",
                                    "Enter longitude seconds > ",
                                    "\nEnter latitude degrees > ",
                                    "Enter latitude minutes > ",
                                    "Enter latitude seconds > "};
    for (const bool high : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << ranges.program->name << ", every " << (high ? "high" : "low") << " end");
      std::string input;
      std::string dialogue;
      for (int i = 0; i < 6; ++i) {
        const Ends& range = ends[i];
        const std::string below = threeDecimals(range.low - 0.001);
        const std::string above = threeDecimals(range.high + 0.001);
        const std::string limits = ": out of range (" + threeDecimals(range.low) + "-" +
                                   threeDecimals(range.high) + ")\n> ";
        for (const std::string& answer :
             {below, above, threeDecimals(high ? range.high : range.low)}) {
          input += answer;
          input += '\n';
        }
        for (const std::string* part : {&prompts[i], &below, &limits, &above, &limits}) {
          dialogue += *part;
        }
      }
      const isles::test::RunResult run = isles::test::runProgram(ranges.program->path, {}, input);
      // Every corner of the ranges lies off its grid: a finished run without a result.
      EXPECT_EQ(run.exitStatus, 3);
      const std::size_t at = run.out.find(prompts[0]);
      ASSERT_NE(at, std::string::npos) << run.out;
      EXPECT_EQ(run.out.substr(at, dialogue.size()), dialogue);
    }
  }
}

}  // namespace
