// SPDX-License-Identifier: MIT
// ETRS89 (GPS) positions through the built programs: what --etrs89 and --tm75 give, that
// they leave every run without them as it was, and their refusals with the status a
// script can test.
#include <gtest/gtest.h>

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
using isles::test::Program;
using isles::test::RunResult;
using isles::test::runProgram;

struct Outcome {
  const char* name;
  const char* reason;
  const Program& program;
  std::vector<std::string> args;
  std::string lines;  // one or more whole lines that the output holds
  int status;
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

const char* const kOstn15Line = "\nDatum: ETRS89 and the National Grid (OSGB36) by OSTN15\n";
const std::string kGeoalbionUsage =
    "Usage: geoalbion longitude-degrees longitude-minutes longitude-seconds latitude-degrees "
    "latitude-minutes latitude-seconds\n";

const Outcome kOutcomes[] = {
    {"PhoneAtBenNevis", "a phone's position lands on the summit, not 70 m away",
     kGeoalbion, {"--etrs89", "-5.0036", "0", "0", "56.7969", "0", "0"},
     "8-figure grid reference is: NN 16677129\n", 0},
    {"WithoutTheOption", "the same numbers without --etrs89 keep their old result",
     kGeoalbion, {"-5.0036", "0", "0", "56.7969", "0", "0"},
     "8-figure grid reference is: NN 16607127\n", 0},
    {"NamesTheTransformation", "the line right after the start-up text names it",
     kGeoalbion, {"--etrs89", "56.7969", "-5.0036"},
     std::string("the National Grid of Great Britain") + kOstn15Line, 0},
    {"PublishedPointTP09", "an Ordnance Survey test point, to the millimetre",
     kGeoalbion, {"--etrs89", "51.48936564950", "-0.11992557180"},
     "Easting is 530624.974 metres\nNorthing is 178388.464 metres\n", 0},
    {"PublishedPointTP40", "the test point farthest north",
     kGeoalbion, {"--etrs89", "60.13308091660", "-2.07382822798"},
     "Easting is 395999.668 metres\nNorthing is 1138728.951 metres\n", 0},
    {"OutsideOstn15", "west of OSTN15's extent: refused, never a silent fall-back",
     kGeoalbion, {"--etrs89", "49.5", "-9.5"},
     "Error: position is outside OSTN15's extent (0-700 km E, 0-1250 km N)\n", 3},
    {"BackToTheSummit", "albiongeo gives the ETRS89 position back, with no search report",
     kAlbiongeo, {"--etrs89", "NN", "16677129"},
     std::string(kOstn15Line + 1) + "Longitude   5 degrees   0 minutes 13.027 seconds W\n", 0},
    {"BackFromPublishedMetres", "TP09's published easting and northing give its position",
     kAlbiongeo, {"--etrs89", "530624.974", "178388.464"}, "51.489366\t-0.119926\n", 0},
    {"ChannelIslandsOutsideOstn15", "OSTN15 does not cover the Channel Islands",
     kAlbiongeo, {"--etrs89", "XD923214"},
     "Error: position is outside OSTN15's extent (0-700 km E, 0-1250 km N)\n", 3},
    {"IrishPhoneOnTm75", "a phone in Dublin on the Irish Grid as today's maps print it",
     kGeohibern, {"--etrs89", "--tm75", "53.3480", "-6.2594"},
     "Easting is 315965.375 metres\nNorthing is 234472.514 metres\n", 0},
    {"IrishPhoneOnScaleOne", "the same position on the programs' own Irish grid",
     kGeohibern, {"--etrs89", "53.3480", "-6.2594"},
     "8-figure grid reference is: O 15963447\n", 0},
    {"Tm75Alone", "--tm75 alone takes Irish-datum positions onto TM75",
     kGeohibern, {"--tm75", "53.348018", "-6.259351"},
     "Grid: the Irish Grid TM75 (scale 1.000035) on the Irish datum\n", 0},
    {"IrishEastOfTheGrid", "a position beyond the Irish grid is refused",
     kGeohibern, {"--etrs89", "53", "2"}, "Error: position is beyond the Irish grid\n", 3},
    {"IrishBackOnTm75", "hiberngeo gives a TM75 reference's ETRS89 position",
     kHiberngeo, {"--etrs89", "--tm75", "O", "15973447"}, "53.347976\t-6.259331\n", 0},
    {"Tm75SearchesAsUsual", "without --etrs89 a TM75 reference is found by the search",
     kHiberngeo, {"--tm75", "O159345"}, "Completed after 80 iterations\n", 0},
    {"Tm75OnlyInIreland", "geoalbion has no TM75 grid", kGeoalbion,
     {"--tm75", "56.7969", "-5.0036"}, "Error: unknown option '--tm75'\n" + kGeoalbionUsage, 2},
    {"OptionTwice", "an option given twice", kGeoalbion,
     {"--etrs89", "--etrs89", "56.7969", "-5.0036"},
     "Error: option '--etrs89' given twice\n" + kGeoalbionUsage, 2},
    {"OptionAfterTheInput", "options come before the input", kGeoalbion,
     {"56.7969", "-5.0036", "--etrs89"},
     "Error: option '--etrs89' after the input: options come first\n" + kGeoalbionUsage, 2},
};

class Etrs89Gives : public testing::TestWithParam<Outcome> {};

TEST_P(Etrs89Gives, ItsLinesAndStatus) {
  const Outcome& o = GetParam();
  SCOPED_TRACE(o.reason);
  const RunResult r = runProgram(o.program.path, o.args, "");
  EXPECT_EQ(r.exitStatus, o.status);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(o.lines), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Etrs89, Etrs89Gives, testing::ValuesIn(kOutcomes),
                         [](const testing::TestParamInfo<Outcome>& row) {
                           return std::string(row.param.name);
                         });

// Every digit as 9: the shape of a line, whatever its numbers.
std::string shapeOf(std::string text) {
  for (char& c : text) {
    if (c >= '0' && c <= '9') {
      c = '9';
    }
  }
  return text;
}

// With --etrs89 a run adds the line that names the transformation and otherwise keeps
// every line's format, so a script reads both alike; the echo is the position given.
TEST(Etrs89, AddsOneLineAndKeepsEveryFormat) {
  const std::vector<std::string> position = {"1", "43", "4.5177", "52", "39", "27.2531"};
  std::vector<std::string> withOption = {"--etrs89"};
  withOption.insert(withOption.end(), position.begin(), position.end());
  const RunResult plain = runProgram(kGeoalbion.path, position, "");
  const RunResult gps = runProgram(kGeoalbion.path, withOption, "");
  ASSERT_EQ(gps.exitStatus, 0);
  const std::string datumLine = kOstn15Line + 1;
  std::string withoutLine = gps.out;
  const std::size_t at = withoutLine.find(datumLine);
  ASSERT_NE(at, std::string::npos);
  withoutLine.erase(at, datumLine.size());
  const std::size_t results = plain.out.find("Easting is ");
  EXPECT_EQ(withoutLine.substr(0, results), plain.out.substr(0, results));
  EXPECT_EQ(shapeOf(withoutLine), shapeOf(plain.out));
  EXPECT_NE(withoutLine, plain.out);
}

}  // namespace
