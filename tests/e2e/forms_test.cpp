// SPDX-License-Identifier: MIT
// The forms of references and positions that people write, run through the built
// programs: what each gives, that each gives byte for byte what its plain form gives, and
// the refusals, each with the status a script can test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "programs.h"
#include "run_program.h"

namespace {

using isles::test::RunOptions;
using isles::test::RunResult;
using isles::test::runProgram;

constexpr const char* kGeoalbion = isles::test::kGeoalbion.path;
constexpr const char* kGeohibern = isles::test::kGeohibern.path;
constexpr const char* kAlbiongeo = isles::test::kAlbiongeo.path;
constexpr const char* kHiberngeo = isles::test::kHiberngeo.path;

// One run: a program, its arguments and all of its standard input.
struct Invocation {
  const char* program;
  std::vector<std::string> args = {};
  std::string input = {};
};

RunResult run(const Invocation& r, const RunOptions& options = {}) {
  return runProgram(r.program, r.args, r.input, options);
}

// ---- A form and the same position in its plain form: the same output, byte for byte.

struct Equivalence {
  const char* name;
  const char* reason;
  Invocation form;
  Invocation plain;
};

void PrintTo(const Equivalence& e, std::ostream* os) { *os << e.name; }

const std::string kBenNevisSix[] = {"-5.0036", "0", "0", "56.7969", "0", "0"};
const std::vector<std::string> kBenNevis(std::begin(kBenNevisSix), std::end(kBenNevisSix));
const std::vector<std::string> kBenNevisDms = {"-5", "0", "13", "56", "47", "48.8"};

const Equivalence kEquivalences[] = {
    // albiongeo and hiberngeo: every reference form against its digits run together.
    {"TenDigits", "10 digits name the 1 m square at the same corner as 8",
     {kAlbiongeo, {"TG5140013170"}}, {kAlbiongeo, {"TG51401317"}}},
    {"FourDigits", "4 digits are a 1 km reference, not groups of 3",
     {kAlbiongeo, {"NN1671"}}, {kAlbiongeo, {"216000", "771000"}}},
    {"TwoDigits", "2 digits are a 10 km reference", {kAlbiongeo, {"NN17"}},
     {kAlbiongeo, {"210000", "770000"}}},
    {"SpacedArgument", "one argument with spaces, as people write it",
     {kAlbiongeo, {"NN 166 712"}}, {kAlbiongeo, {"NN166712"}}},
    {"SpacedArguments", "several arguments are read as one reference",
     {kAlbiongeo, {"NN", "166", "712"}}, {kAlbiongeo, {"NN166712"}}},
    {"SpacedAtThePrompt", "the whole line typed at the prompt is the reference",
     {kAlbiongeo, {}, "NN 166 712\n"}, {kAlbiongeo, {}, "NN166712\n"}},
    {"SpaceBetweenHalvesOnly", "a space between the halves alone",
     {kAlbiongeo, {"NN166 712"}}, {kAlbiongeo, {"NN166712"}}},
    {"FiveDigitHalves", "two halves of 5 digits: 1 m", {kAlbiongeo, {"NN 16657 71253"}},
     {kAlbiongeo, {"216657", "771253"}}},
    {"AsGeoalbionPrintsIt", "geoalbion's own printed line reads back",
     {kAlbiongeo, {"TG 51411318"}}, {kAlbiongeo, {"TG51411318"}}},
    {"WindowsLineEnd", "a carriage return from a script is white space",
     {kAlbiongeo, {"TG51401317\r"}}, {kAlbiongeo, {"TG51401317"}}},
    {"WindowsLineEndAtThePrompt", "a carriage return at the prompt too",
     {kAlbiongeo, {}, "TG51401317\r\n"}, {kAlbiongeo, {}, "TG51401317\n"}},
    {"MetresArguments", "a plain easting and northing in metres",
     {kAlbiongeo, {"216600", "771200"}}, {kAlbiongeo, {"NN166712"}}},
    {"MetresWithComma", "separated by a comma", {kAlbiongeo, {"216600,771200"}},
     {kAlbiongeo, {"NN166712"}}},
    {"IrishSpaced", "the Irish letter and halves spaced out", {kHiberngeo, {"o 159 345"}},
     {kHiberngeo, {"O159345"}}},
    {"IrishMetres", "Irish metres", {kHiberngeo, {"315900", "234500"}},
     {kHiberngeo, {"O159345"}}},
    {"IrishTenDigits", "10 Irish digits", {kHiberngeo, {"O1590034500"}},
     {kHiberngeo, {"O15903450"}}},

    // geoalbion and geohibern: every position form against its six numbers.
    {"DecimalPair", "a position as a phone shows it", {kGeoalbion, {"56.7969", "-5.0036"}},
     {kGeoalbion, kBenNevis}},
    {"CopiedFromAMap", "one argument with a comma", {kGeoalbion, {"56.7969, -5.0036"}},
     {kGeoalbion, kBenNevis}},
    {"HemisphereLetters", "letters instead of signs", {kGeoalbion, {"56.7969N", "5.0036W"}},
     {kGeoalbion, kBenNevis}},
    {"DegreesMinutesSeconds", "the symbols in UTF-8",
     {kGeoalbion, {"56°47′48.8″N", "5°0′13″W"}}, {kGeoalbion, kBenNevisDms}},
    {"DegreesMinutesSecondsAscii", "the symbols in ASCII",
     {kGeoalbion, {"56d47'48.8\"N", "5d0'13\"W"}}, {kGeoalbion, kBenNevisDms}},
    {"AsWebMapsPrintIt", "a mix of the two", {kGeoalbion, {"56°47'48.8\"N 5°00'13.0\"W"}},
     {kGeoalbion, kBenNevisDms}},
    {"DecimalMinutes", "as GPS units show it", {kGeoalbion, {"56°47.813′N", "5°0.217′W"}},
     {kGeoalbion, {"-5", "0.217", "0", "56", "47.813", "0"}}},
    {"TrailingPartsLeftOut", "56°47′N is 56 47 0", {kGeoalbion, {"56°47′N", "5°W"}},
     {kGeoalbion, {"-5", "0", "0", "56", "47", "0"}}},
    {"WorkedPosition", "an east longitude: the worked position",
     {kGeoalbion, {"52°39′27.2531″N", "1°43′4.5177″E"}},
     {kGeoalbion, {"1", "43", "4.5177", "52", "39", "27.2531"}}},
    {"WestUnderADegree", "London: west under a degree is -0 degrees",
     {kGeoalbion, {"51°30′N", "0°30′W"}}, {kGeoalbion, {"-0", "30", "0", "51", "30", "0"}}},
    {"WestUnderADegreeAsADecimal", "a decimal longitude under a degree west",
     {kGeoalbion, {"51.5", "-0.5"}}, {kGeoalbion, {"-0", "30", "0", "51", "30", "0"}}},
    {"WestUnderADegreeBySign", "-0 degrees with minutes are west, as the six numbers say",
     {kGeoalbion, {"51°30′N", "-0°30′"}}, {kGeoalbion, {"-0", "30", "0", "51", "30", "0"}}},
    {"IrishDecimalPair", "an Irish position: the six numbers of the same west longitude",
     {kGeohibern, {"53.348018", "-6.259351"}},
     {kGeohibern, {"-6.259351", "0", "0", "53.348018", "0", "0"}}},
    {"IrishDegreesMinutesSeconds", "an Irish position with symbols",
     {kGeohibern, {"53°20′52.865″N", "6°15′33.664″W"}},
     {kGeohibern, {"-6", "15", "33.664", "53", "20", "52.865"}}},
    {"IrishEastMeansEast", "east is east on the Irish grid: 7 -30 in its six numbers",
     {kGeohibern, {"53°N", "7°30′E"}}, {kGeohibern, {"7", "-30", "0", "53", "0", "0"}}},
};

class SameOutput : public testing::TestWithParam<Equivalence> {};

TEST_P(SameOutput, AsThePlainForm) {
  const Equivalence& e = GetParam();
  SCOPED_TRACE(e.reason);
  const RunResult form = run(e.form);
  const RunResult plain = run(e.plain);
  EXPECT_EQ(form.exitStatus, plain.exitStatus);
  EXPECT_EQ(form.err, "");
  EXPECT_EQ(form.out, plain.out);
}

INSTANTIATE_TEST_SUITE_P(Forms, SameOutput, testing::ValuesIn(kEquivalences),
                         [](const testing::TestParamInfo<Equivalence>& row) {
                           return std::string(row.param.name);
                         });

// ---- A form and what it gives: a line of the output, and the status.

struct Outcome {
  const char* name;
  const char* reason;
  Invocation run;
  std::string line;  // one or more whole lines that the output holds
  int status;
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

const std::string kGeoalbionUsage =
    "Usage: geoalbion longitude-degrees longitude-minutes longitude-seconds latitude-degrees "
    "latitude-minutes latitude-seconds\n";

const Outcome kOutcomes[] = {
    // What the new forms give.
    {"PhonePosition", "56.7969 -5.0036 lands in NN 1660 7127", {kGeoalbion, {"56.7969", "-5.0036"}},
     "8-figure grid reference is: NN 16607127\n", 0},
    {"MinusZeroIsWest", "-0 degrees are echoed west",
     {kGeoalbion, {"-0", "30", "0", "51", "30", "0"}},
     "\nLongitude   0 degrees  30 minutes  0.000 seconds W\n", 0},
    {"MinusZeroIsWestAtThePrompt", "at the prompt too", {kGeoalbion, {}, "-0\n30\n0\n51\n30\n0\n"},
     "\nLongitude   0 degrees  30 minutes  0.000 seconds W\n", 0},
    {"TenDigitReference", "TG5140013170 lands where it says", {kAlbiongeo, {"TG5140013170"}},
     "52.657510\t1.717770\n", 0},
    {"SpacedReference", "NN 166 712: easting 216600, northing 771200", {kAlbiongeo, {"NN 166 712"}},
     "56.796270\t-5.003489\n", 0},
    {"SquareCorner", "the letters alone: the 100 km square's corner", {kAlbiongeo, {"NN"}},
     "56.150728\t-5.220278\n", 0},

    // Positions refused: one line saying why, the usage line, status 2.
    {"ThreeArguments", "three to five arguments are no position", {kGeoalbion, {"1", "2", "3"}},
     kGeoalbionUsage, 2},
    {"FourArguments", "four words of one position are four arguments",
     {kGeoalbion, {"56.7969", "N", "5.0036", "W"}}, kGeoalbionUsage, 2},
    {"LatitudeBeyond90", "no latitude beyond 90", {kGeoalbion, {"91", "0"}},
     "Error: latitude beyond 90 degrees\n" + kGeoalbionUsage, 2},
    {"SixtyMinutes", "minutes of 60 in a symbol form", {kGeoalbion, {"56°60′N", "5°W"}},
     "Error: minutes and seconds must be less than 60\n" + kGeoalbionUsage, 2},
    {"TwoLatitudes", "two latitudes", {kGeohibern, {"53N", "54N"}},
     "Error: two latitudes (N or S) and no longitude\n", 2},
    {"NoHemisphere", "a letter that is no hemisphere", {kGeoalbion, {"56.7969X", "5.0036W"}},
     "Error: a letter that is no hemisphere (N, S, E or W)\n" + kGeoalbionUsage, 2},
    {"OneAngle", "a latitude alone", {kGeoalbion, {"56°47′N"}},
     "Error: a position needs a latitude and a longitude\n" + kGeoalbionUsage, 2},

    // References refused: one line, no search, status 2.
    {"UnknownSquare", "no such square", {kAlbiongeo, {"QQ 123 456"}}, "Grid square 'QQ' unknown\n",
     2},
    {"OddDigits", "no two halves", {kAlbiongeo, {"NN16671"}},
     "\nError: grid reference has an odd number of digits\n", 2},
    {"TooManyDigits", "finer than 1 m", {kAlbiongeo, {"NN16657712534"}},
     "\nError: grid reference has more than 10 digits\n", 2},
    {"NotADigit", "a letter O for a zero", {kAlbiongeo, {"NN 1O6 712"}},
     "\nError: grid reference holds 'O', which is not a digit\n", 2},
    {"UnequalHalves", "halves of 3 and 4 digits", {kAlbiongeo, {"NN", "166", "7125"}},
     "\nError: grid reference's easting and northing differ in length\n", 2},
    {"NulByteAtThePrompt", "a NUL byte is refused, not taken for the end",
     {kHiberngeo, {}, std::string("O1\0" "59345\n", 9)},
     "\nError: grid reference holds a NUL byte\n", 2},
    {"NotMetres", "one number is no easting and northing", {kHiberngeo, {"315900"}},
     "\nError: give an easting and northing as two numbers of metres, as 216600 771200 or "
     "216600,771200\n",
     2},

    // Options: before the input, once each, known.
    {"UnknownOption", "an unknown option", {kAlbiongeo, {"--metres", "NN166712"}},
     "Error: unknown option '--metres'\nUsage: albiongeo [REFERENCE ...]\n", 2},
    {"OptionAfterTheInput", "options come first", {kHiberngeo, {"O159345", "--version"}},
     "Error: option '--version' after the input: options come first\n"
     "Usage: hiberngeo [REFERENCE ...]\n",
     2},
    {"OptionTwice", "an option given twice", {kGeoalbion, {"--help", "-h"}},
     "Error: option '-h' given twice\n" + kGeoalbionUsage, 2},

    // No result: status 3.
    {"OffTheGrid", "a position south of the grid", {kGeoalbion, {"49", "-2"}},
     "\nError: northing is beyond range of grid\n", 3},
    {"IrishOffTheGrid", "east means east, and lies off the Irish grid", {kGeohibern, {"53", "7.5"}},
     "\nError: easting is beyond range of grid\n", 3},
    {"SearchIncomplete", "metres north of the search's bracket", {kAlbiongeo, {"499900 1299900"}},
     "61.000000\t-0.152586\n", 3},
};

class Gives : public testing::TestWithParam<Outcome> {};

TEST_P(Gives, ItsLineAndStatus) {
  const Outcome& o = GetParam();
  SCOPED_TRACE(o.reason);
  const RunResult result = run(o.run);
  EXPECT_EQ(result.exitStatus, o.status);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find(o.line), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Forms, Gives, testing::ValuesIn(kOutcomes),
                         [](const testing::TestParamInfo<Outcome>& row) {
                           return std::string(row.param.name);
                         });

// ---- Output that cannot be written outweighs every other status.

TEST(FormsUnwritable, GiveStatusFourWhateverTheRunGave) {
  const Invocation runs[] = {
      {kGeoalbion, {"56.7969", "-5.0036"}},  // a result
      {kAlbiongeo, {"NN", "166", "712"}},    // a result
      {kAlbiongeo, {"NN1"}},                 // a refusal
      {kGeoalbion, {"49", "-2"}},            // no result
      {kHiberngeo, {}, ""},                  // input ends at the prompt
  };
  RunOptions options;
  options.stdoutPath = "/dev/full";
  for (const Invocation& r : runs) {
    SCOPED_TRACE(r.program + (r.args.empty() ? std::string() : " " + r.args[0]));
    const RunResult result = run(r, options);
    EXPECT_EQ(result.exitStatus, 4);
    EXPECT_EQ(result.err, "");
  }
}

}  // namespace
