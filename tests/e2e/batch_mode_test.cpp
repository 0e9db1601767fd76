// SPDX-License-Identifier: MIT
// Batch mode through the built programs, as scripts use it: the lines each program gives
// for a stream of lines, that they are the single run's results, the round trip of every
// reference size back to its square's corner, CSV files, a co-process on two pipes, a
// reader that leaves early, output that cannot be written, and the option rules.
#include <gtest/gtest.h>

#include <charconv>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "child_session.h"
#include "isles-grid/geodesy.h"
#include "programs.h"
#include "run_program.h"
#include "text_lines.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using isles::test::ChildSession;
using isles::test::kAlbiongeo;
using isles::test::kGeoalbion;
using isles::test::kGeohibern;
using isles::test::kHiberngeo;
using isles::test::linesOf;
using isles::test::Program;
using isles::test::RunOptions;
using isles::test::RunResult;
using isles::test::runProgram;

std::vector<std::string> fieldsOf(std::string_view line, char separator = '\t') {
  std::vector<std::string> fields;
  for (;;) {
    const std::size_t end = line.find(separator);
    fields.emplace_back(line.substr(0, end));
    if (end == std::string_view::npos) {
      return fields;
    }
    line.remove_prefix(end + 1);
  }
}

double numberIn(std::string_view text) {
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// ---- Lines in, lines out -------------------------------------------------------------

struct BatchCase {
  const Program& program;
  std::vector<std::string> args;
  std::string input;
  std::string output;
  int status;
  const char* why;
};

void expectRuns(const BatchCase& c) {
  SCOPED_TRACE(std::string(c.program.name) + ": " + c.why);
  const RunResult run = runProgram(c.program.path, c.args, c.input);
  EXPECT_EQ(run.out, c.output);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.err, "");
}

const std::string kNorwich = "651409.903\t313177.270\tTG51411318\n";
const std::string kBenNevis = "216596.279\t771270.362\tNN16607127\n";
const std::string kTooLong = "error\t2\tline longer than 4096 bytes\n";
const std::string kFallsOff = "error\t3\treference falls off the grid\n";

TEST(BatchLines, GeoalbionAndGeohibern) {
  const std::vector<std::string> batch = {"--batch"};
  const BatchCase cases[] = {
      {kGeoalbion, batch,
       "52.657570306 1.717921583\n1 43 4.5177 52 39 27.2531\n52°39′27.2531″N 1°43′4.5177″E\n",
       kNorwich + kNorwich + kNorwich, 0,
       "decimal degrees, the six numbers and symbols: each form the single run takes"},
      {kGeoalbion, batch, "56.7969 -5.0036\n12:30 4\n56.7969, -5.0036\n",
       kBenNevis + "error\t2\tnot a position in any form taken (see --help)\n" + kBenNevis, 2,
       "a bad line among good ones is refused in its place and the run goes on"},
      {kGeoalbion, batch, "-5.0036 0 x 56.7969 0 0\n56.7969 -5.0036 7\n",
       "error\t2\ta letter that is no hemisphere (N, S, E or W)\n"
       "error\t2\tgive two numbers, latitude first, or six numbers\n",
       2, "six numbers are read strictly: a word that is no number is not taken as 0"},
      {kGeoalbion, batch, "\n \t\n56.7969 -5.0036\n", "\n\n" + kBenNevis, 0,
       "an empty or blank line gives an empty line"},
      {kGeoalbion, batch, "56.7969 -5.0036\r\n\r\n56.7969 -5.0036", kBenNevis + "\n" + kBenNevis,
       0, "CRLF line ends, and no line end after the last line"},
      {kGeoalbion, batch, std::string(5000, '1') + "\n56.7969 -5.0036\n", kTooLong + kBenNevis, 2,
       "a line too long is refused in its place, not held"},
      {kGeoalbion, batch, "56.7969\0 -5.0036\n"s, "error\t2\ta NUL byte in the line\n", 2,
       "a NUL byte"},
      {kGeoalbion, batch, "49 -2\n52 3\n",
       "error\t3\tnorthing is beyond range of grid\nerror\t3\teasting is beyond range of grid\n",
       3, "off the grid, in the single run's words, northing first"},
      {kGeoalbion, batch, "12:30\n49 -2\n",
       "error\t2\tnot a position in any form taken (see --help)\n"
       "error\t3\tnorthing is beyond range of grid\n",
       3, "the run's status is the highest of its lines"},
      {kGeoalbion, batch, "61.578416738 -1.058257654\n", kFallsOff, 3,
       "northing 1299998 m rounds to 1300000 m, past the last row: a marker line"},
      {kGeoalbion, batch, "52.516951005 2.363630954\n", "696000.000\t300000.000\tTG96000000\n", 0,
       "easting 696 km, 4 km from the east edge, has 8 figures on the grid"},
      {kGeoalbion, {"--batch", "--figures", "2"}, "52.516951005 2.363630954\n", kFallsOff, 3,
       "but rounds to 700 km with 2 figures: no square lies east of the edge"},
      {kGeoalbion, {"--batch", "--figures=2"}, "52.657570306 1.717921583\n",
       "651409.903\t313177.270\tTG51\n", 0, "2 figures: 10 km"},
      {kGeoalbion, {"--batch", "--figures", "10"}, "52.657570306 1.717921583\n",
       "651409.903\t313177.270\tTG5141013177\n", 0, "10 figures: 1 m"},
      {kGeoalbion, {"--batch", "--etrs89"}, "56.7969 -5.0036\n61.5 -1\n",
       "216671.111\t771289.239\tNN16677129\n"
       "error\t3\tposition is outside OSTN15's extent (0-700 km E, 0-1250 km N)\n",
       3, "--etrs89: a phone's position on the summit of Ben Nevis; beyond OSTN15, refused"},
      {kGeohibern, batch, "-6 15 33.664 53 20 52.865\n53°20′52.865″N 6°15′33.664″W\n",
       "315900.001\t234499.998\tO15903450\n315900.001\t234499.998\tO15903450\n", 0,
       "geohibern's six numbers by its own sign rule, and a written west longitude"},
      {kGeohibern, batch, "53.3 6.26\n", "error\t3\teasting is beyond range of grid\n", 3,
       "a written east longitude means east: off the Irish grid"},
      {kGeohibern, batch, "55.746110391 -8\n", kFallsOff, 3,
       "northing 499998 m rounds past the Irish grid's last row"},
      {kGeohibern, {"--batch", "--tm75"}, "-6 15 33.664 53 20 52.865\n",
       "315904.057\t234499.455\tO15903450\n", 0, "--tm75: the grid of scale 1.000035"},
      {kGeohibern, {"--batch", "--etrs89", "--tm75"}, "53.348018 -6.259351\n",
       "315968.589\t234474.597\tO15973447\n", 0,
       "a phone's position to today's Irish maps (cs2cs EPSG:4258 EPSG:29903: 315968.589 "
       "234474.595)"},
  };
  for (const BatchCase& c : cases) {
    expectRuns(c);
  }
}

TEST(BatchLines, AlbiongeoAndHiberngeo) {
  const std::vector<std::string> batch = {"--batch"};
  const std::string norwich = "52.657594751\t1.717925096\n";
  const std::string dublin = "53.348018075\t-6.259351122\n";
  const BatchCase cases[] = {
      {kAlbiongeo, batch, "TG51411318\nTG 5141 1318\ntg51411318\n651410 313180\n651410,313180\n",
       norwich + norwich + norwich + norwich + norwich, 0,
       "every form of one reference gives its corner, in decimal degrees, east positive"},
      {kAlbiongeo, batch, "QQ12\nNN1\nTG51411318\n",
       "error\t2\tGrid square 'QQ' unknown\n"
       "error\t2\tgrid reference has an odd number of digits\n" +
           norwich,
       2, "bad references among good ones, each refused in its place"},
      {kAlbiongeo, batch, "HP999999\n", "61.567832492\t-0.118901483\n", 0,
       "north of 61 N the single run's search is incomplete (status 3); batch mode converts"},
      {kAlbiongeo, batch, "\r\nTG51411318\r\n\nTG51411318", "\n" + norwich + "\n" + norwich, 0,
       "blank lines, CRLF and no final line end"},
      {kAlbiongeo, batch, std::string(70000, 'N') + "\nTG51411318\n", kTooLong + norwich, 2,
       "a line too long, longer than a read, is refused in its place"},
      {kAlbiongeo, batch, "0 99000000\n",
       "error\t3\tno latitude and longitude projects onto this easting and northing\n", 3,
       "a northing beyond the pole has no position"},
      {kAlbiongeo, {"--batch", "--etrs89"}, "NN16677129\nHP 99999 99999\n",
       "56.796906393\t-5.003618710\n"
       "error\t3\tposition is outside OSTN15's extent (0-700 km E, 0-1250 km N)\n",
       3, "--etrs89 by OSTN15, refused beyond its extent"},
      {kHiberngeo, batch, "O159345\nO 159 345\n315900 234500\n", dublin + dublin + dublin, 0,
       "the Irish grid's forms; west is negative"},
      {kHiberngeo, {"--batch", "--tm75"}, "O159345\n", "53.348023836\t-6.259411813\n", 0,
       "--tm75"},
      {kHiberngeo, {"--batch", "--etrs89", "--tm75"}, "O159345\nZ99999999\n",
       "53.348261159\t-6.260371106\nerror\t3\tposition is beyond the Irish grid\n", 3,
       "--etrs89 --tm75, refused off the grid"},
  };
  for (const BatchCase& c : cases) {
    expectRuns(c);
  }
}

// ---- The single run's results ----------------------------------------------------------

// What a single run printed after `lead` on a line of its own, to the line's end, or the
// text after "Error: " on its last line that has it; empty when neither is there.
std::string afterLead(const std::string& out, std::string_view lead) {
  for (const std::string& line : linesOf(out)) {
    if (line.starts_with(lead)) {
      return line.substr(lead.size());
    }
  }
  return {};
}

// The batch line that a single run's output stands for, for geoalbion and geohibern: its
// easting, northing and 8-figure reference without the space, or its refusal.
std::string geoToGridLine(const RunResult& single) {
  if (single.exitStatus != 0) {
    return "error\t" + std::to_string(single.exitStatus) + "\t" + afterLead(single.out, "Error: ");
  }
  std::string reference = afterLead(single.out, "8-figure grid reference is: ");
  reference.erase(reference.find(' '), 1);
  const auto metres = [&single](std::string_view lead) {
    const std::string text = afterLead(single.out, lead);
    return text.substr(0, text.find(' '));
  };
  return metres("Easting is ") + "\t" + metres("Northing is ") + "\t" + reference;
}

struct Conversions {
  const Program& program;
  std::vector<std::string> options;
  std::vector<std::string> lines;
};

// The output lines of one batch run over the conversion's lines, one for each.
std::vector<std::string> batchLines(const Conversions& c) {
  std::vector<std::string> args = c.options;
  args.emplace_back("--batch");
  std::string input;
  for (const std::string& line : c.lines) {
    input += line + "\n";
  }
  return linesOf(runProgram(c.program.path, args, input).out);
}

TEST(BatchAgainstSingleRun, PositionsGiveTheSingleRunsEastingNorthingAndReference) {
  // The six numbers and written forms, on the grid and off it, and beyond OSTN15.
  const std::vector<std::string> gb = {
      "52.657570306 1.717921583", "1 43 4.5177 52 39 27.2531", "56.7969 -5.0036",
      "-0 30 0 51 30 0",          "51°30′N 0°30′W",            "60.8 -0.9",
      "50.066 -5.715",            "49 -2",                     "55.5 -8.2",
      "58.2 -6.4",
  };
  const std::vector<std::string> ie = {
      "-6 15 33.664 53 20 52.865", "53.348018 -6.259351", "55.2 -7.1", "51.6 -9.7",
      "54.3 -10.1",                "52 -5",                "53 -11.5",
  };
  const Conversions conversions[] = {
      {kGeoalbion, {}, gb},
      {kGeoalbion, {"--etrs89"}, gb},
      {kGeohibern, {}, ie},
      {kGeohibern, {"--etrs89"}, ie},
      {kGeohibern, {"--tm75"}, ie},
      {kGeohibern, {"--etrs89", "--tm75"}, ie},
  };
  for (const Conversions& c : conversions) {
    const std::vector<std::string> batch = batchLines(c);
    ASSERT_EQ(batch.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      SCOPED_TRACE(std::string(c.program.name) + " " + testing::PrintToString(c.options) + " " +
                   c.lines[i]);
      std::vector<std::string> single = c.options;
      single.push_back(c.lines[i]);
      EXPECT_EQ(batch[i], geoToGridLine(runProgram(c.program.path, single, "")));
    }
  }
}

TEST(BatchAgainstSingleRun, ReferencesGiveTheSingleRunsLatitudeAndLongitude) {
  // Every form, in the search's brackets and beyond them, and refusals.
  const std::vector<std::string> gb = {
      "TG51411318", "NN 166 712", "SV 000 000", "HL 999 999", "JM 999 999",
      "NA 000 999", "TV 999 000", "400000 100000", "QQ12", "NN1",
  };
  const std::vector<std::string> ie = {
      "O159345", "V 000 000", "E 000 999", "A 999 999", "Z99999999", "200000 250000", "I12",
  };
  const Conversions conversions[] = {
      {kAlbiongeo, {}, gb},   {kAlbiongeo, {"--etrs89"}, gb},          {kHiberngeo, {}, ie},
      {kHiberngeo, {"--tm75"}, ie}, {kHiberngeo, {"--etrs89", "--tm75"}, ie},
  };
  for (const Conversions& c : conversions) {
    const std::vector<std::string> batch = batchLines(c);
    ASSERT_EQ(batch.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      SCOPED_TRACE(std::string(c.program.name) + " " + testing::PrintToString(c.options) + " " +
                   c.lines[i]);
      std::vector<std::string> args1 = c.options;
      args1.push_back(c.lines[i]);
      const RunResult single = runProgram(c.program.path, args1, "");
      const std::vector<std::string> fields = fieldsOf(batch[i]);
      if (single.exitStatus == 3 && single.out.find("Iteration incomplete") != std::string::npos) {
        // Where the search cannot meet the point, batch mode still converts it.
        EXPECT_EQ(fields.size(), 2U);
        continue;
      }
      if (single.exitStatus != 0) {
        const std::vector<std::string> out = linesOf(single.out);
        std::string reason = out.back();
        if (reason.starts_with("Error: ")) {
          reason.erase(0, 7);
        }
        EXPECT_EQ(batch[i], "error\t" + std::to_string(single.exitStatus) + "\t" + reason);
        continue;
      }
      // The single run's last line: latitude and longitude with six decimals.
      const std::vector<std::string> printed = fieldsOf(linesOf(single.out).back());
      ASSERT_EQ(fields.size(), 2U);
      ASSERT_EQ(printed.size(), 2U);
      EXPECT_NEAR(numberIn(fields[0]), numberIn(printed[0]), 1e-6);
      EXPECT_NEAR(numberIn(fields[1]), numberIn(printed[1]), 1e-6);
    }
  }
}

// ---- Round trips ------------------------------------------------------------------------

struct RoundTrip {
  const Program& forward;
  const Program& inverse;
  double latFrom, latTo, lonFrom, lonTo;  // degrees: a box around the grid
};

// geoalbion's references, read back by albiongeo, give the south-west corner of the square
// that holds the rounded position, for every size of reference (and so for geohibern and
// hiberngeo): the corner projects onto a multiple of the square's side within 0.1 mm, and
// the position lies within half a side of it.
TEST(BatchRoundTrip, EveryReferenceSizeReadsBackAsItsSquaresCorner) {
  const RoundTrip trips[] = {
      {kGeoalbion, kAlbiongeo, 49.8, 60.9, -8.2, 1.9},
      {kGeohibern, kHiberngeo, 51.3, 55.5, -10.6, -5.3},
  };
  for (const RoundTrip& trip : trips) {
    std::string positions;
    constexpr int kSteps = 37;
    for (int i = 0; i <= kSteps; ++i) {
      for (int j = 0; j <= kSteps; ++j) {
        char line[64];
        std::snprintf(line, sizeof line, "%.7f %.7f\n",
                      trip.latFrom + (trip.latTo - trip.latFrom) * i / kSteps,
                      trip.lonFrom + (trip.lonTo - trip.lonFrom) * j / kSteps);
        positions += line;
      }
    }
    for (const int figures : {2, 4, 6, 8, 10}) {
      SCOPED_TRACE(std::string(trip.forward.name) + " --figures " + std::to_string(figures));
      const std::vector<std::string> args = {"--batch", "--figures", std::to_string(figures)};
      const std::vector<std::string> forward =
          linesOf(runProgram(trip.forward.path, args, positions).out);
      std::string references;
      for (const std::string& line : forward) {
        const std::vector<std::string> fields = fieldsOf(line);
        references += (fields[0] == "error" ? std::string("QQ") : fields[2]) + "\n";
      }
      const std::vector<std::string> back =
          linesOf(runProgram(trip.inverse.path, {"--batch"}, references).out);
      ASSERT_EQ(back.size(), forward.size());
      const double side = std::pow(10.0, 5 - figures / 2);
      int converted = 0;
      for (std::size_t i = 0; i < forward.size(); ++i) {
        const std::vector<std::string> there = fieldsOf(forward[i]);
        if (there[0] == "error") {
          continue;
        }
        SCOPED_TRACE(forward[i] + " -> " + back[i]);
        const std::vector<std::string> corner = fieldsOf(back[i]);
        ASSERT_EQ(corner.size(), 2U);
        double easting = 0;
        double northing = 0;
        TMFWD(*trip.forward.grid, numberIn(corner[0]), numberIn(corner[1]), &easting, &northing);
        EXPECT_NEAR(easting, std::round(easting / side) * side, 1e-4);
        EXPECT_NEAR(northing, std::round(northing / side) * side, 1e-4);
        // Printed to the millimetre, the position is within half a side, halves going up.
        EXPECT_GE(numberIn(there[0]) - easting, -side / 2 - 1e-3);
        EXPECT_LT(numberIn(there[0]) - easting, side / 2 + 1e-3);
        EXPECT_GE(numberIn(there[1]) - northing, -side / 2 - 1e-3);
        EXPECT_LT(numberIn(there[1]) - northing, side / 2 + 1e-3);
        ++converted;
      }
      EXPECT_GT(converted, 300) << "too few positions on the grid to show anything";
    }
  }
}

// ---- CSV --------------------------------------------------------------------------------

TEST(BatchCsv, WritesEachRowBackWithItsResults) {
  const BatchCase cases[] = {
      {kGeoalbion, {"--csv"},
       "id,Name,Lat,Lon\n"
       "1,\"Norwich, the cathedral\",52.657570306,1.717921583\n"
       "2,\"a \"\"quoted\"\" name\",12:30,1\r\n"
       "3,,49,-2\n",
       "id,Name,Lat,Lon,easting,northing,gridref\n"
       "1,\"Norwich, the cathedral\",52.657570306,1.717921583,651409.903,313177.270,TG51411318\n"
       "2,\"a \"\"quoted\"\" name\",12:30,1,error,not a position in any form taken (see --help),\n"
       "3,,49,-2,error,northing is beyond range of grid,\n",
       3, "a header, quoted fields, a row refused and a row off the grid"},
      {kGeoalbion, {"--csv", "--columns", "where", "--figures", "10"},
       "site,where\nBen Nevis,\"56.7969, -5.0036\"\n",
       "site,where,easting,northing,gridref\n"
       "Ben Nevis,\"56.7969, -5.0036\",216596.279,771270.362,NN1659671270\n",
       0, "the column that --columns names, holding a position with its comma"},
      {kAlbiongeo, {"--csv"},
       "id,lat,lon,easting,northing,gridref\n1,52.66,1.72,651409.903,313177.270,TG51411318\n",
       "id,lat,lon,easting,northing,gridref,latitude,longitude\n"
       "1,52.66,1.72,651409.903,313177.270,TG51411318,52.657594751,1.717925096\n",
       0, "geoalbion's rows read back by albiongeo: its gridref column, not easting, northing"},
      {kHiberngeo, {"--csv", "--columns", "E,N"}, "E,N\n315900,234500\n",
       "E,N,latitude,longitude\n315900,234500,53.348018075,-6.259351122\n", 0,
       "an easting and a northing from the columns named"},
      {kAlbiongeo, {"--csv"}, "name,x\nA,1\n",
       "name,x,latitude,longitude\n"
       "A,1,error,no reference column (ref/gridref/grid_reference) nor easting and northing "
       "columns in the header\n",
       2, "a header without the columns: every row says why"},
  };
  for (const BatchCase& c : cases) {
    expectRuns(c);
  }
}

// ---- Streams ----------------------------------------------------------------------------

TEST(BatchStreams, ACoProcessGetsEachAnswerBeforeWritingTheNextLine) {
  struct Exchange {
    std::string_view line;
    std::string_view answer;
  };
  const Exchange geoalbion[] = {
      {"52.657570306 1.717921583\n", "651409.903\t313177.270\tTG51411318\n"},
      {"12:30\n", "error\t2\tnot a position in any form taken (see --help)\n"},
      {"\n", "\n"},
      {"56.7969 -5.0036\n", "216596.279\t771270.362\tNN16607127\n"},
  };
  const Exchange albiongeo[] = {
      {"TG51411318\n", "52.657594751\t1.717925096\n"},
      {"QQ\n", "error\t2\tGrid square 'QQ' unknown\n"},
  };
  const std::pair<const Program&, std::span<const Exchange>> runs[] = {
      {kGeoalbion, geoalbion}, {kAlbiongeo, albiongeo}};
  for (const auto& [program, exchanges] : runs) {
    SCOPED_TRACE(program.name);
    ChildSession session(program.path, {"--batch"});
    for (const Exchange& e : exchanges) {
      session.answer(e.line);
      EXPECT_TRUE(session.waitFor(e.answer, 2s)) << "no answer to " << e.line << " in:\n"
                                                 << session.output();
    }
    const RunResult end = session.finish(2s);
    EXPECT_EQ(end.exitStatus, 2);
  }
}

// Many lines, several times what a pipe holds.
std::string manyPositions() {
  std::string input;
  for (int i = 0; i < 20000; ++i) {
    input += "56.7969 -5.0036\n";
  }
  return input;
}

TEST(BatchStreams, AReaderThatLeavesEndsTheRunQuietlyBySigpipe) {
  // Run directly, and through a shell that leaves SIGPIPE ignored, as some parents do:
  // batch mode restores its default action.
  const std::string sigpipeIgnored = "trap '' PIPE; exec \"$0\" \"$@\"";
  const std::pair<std::string, std::vector<std::string>> starts[] = {
      {GEOALBION_PATH, {"--batch"}},
      {"/bin/sh", {"-c", sigpipeIgnored, GEOALBION_PATH, "--batch"}},
  };
  for (const auto& [path, args] : starts) {
    SCOPED_TRACE(path);
    ChildSession session(path, args);
    session.answer("56.7969 -5.0036\n");
    ASSERT_TRUE(session.waitFor(kBenNevis, 2s));
    session.stopReading();
    session.answer(manyPositions());
    const RunResult end = session.finish(5s);
    EXPECT_EQ(end.signal, SIGPIPE);
    EXPECT_EQ(end.err, "");
  }
}

TEST(BatchStreams, OutputThatCannotBeWrittenGivesFourOverEveryOtherStatus) {
  RunOptions full;
  full.stdoutPath = "/dev/full";
  RunOptions closed;
  closed.closeStdout = true;
  for (const RunOptions& options : {full, closed}) {
    SCOPED_TRACE(options.closeStdout ? "closed" : "/dev/full");
    EXPECT_EQ(runProgram(GEOALBION_PATH, {"--batch"}, "56.7969 -5.0036\n49 -2\n", options)
                  .exitStatus,
              4);
    EXPECT_EQ(runProgram(ALBIONGEO_PATH, {"--csv"}, "ref\nTG51411318\n", options).exitStatus, 4);
  }
}

// ---- The command line -------------------------------------------------------------------

TEST(BatchOptions, ThatDoNotBelongTogetherAreRefusedWithTheUsageLines) {
  struct Refusal {
    const Program& program;
    std::vector<std::string> args;
    std::string firstLine;
  };
  const Refusal refusals[] = {
      {kGeoalbion, {"--figures", "6"}, "Error: option '--figures' needs --batch or --csv"},
      {kGeoalbion, {"--batch", "--figures", "7"},
       "Error: --figures takes 2, 4, 6, 8 or 10, not '7'"},
      {kGeoalbion, {"--batch", "--figures", "08"},
       "Error: --figures takes 2, 4, 6, 8 or 10, not '08'"},
      {kGeoalbion, {"--batch", "--figures="}, "Error: --figures takes 2, 4, 6, 8 or 10, not ''"},
      {kGeohibern, {"--batch", "--columns", "lat,lon"}, "Error: option '--columns' needs --csv"},
      {kGeoalbion, {"--csv", "--columns", "a,b,c"},
       "Error: --columns takes one or two column names separated by a comma, not 'a,b,c'"},
      {kAlbiongeo, {"--batch", "--figures", "6"},
       "Error: option '--figures' is not taken: albiongeo prints no reference"},
      {kHiberngeo, {"--batch", "O159345"},
       "Error: batch mode reads standard input, not the command line ('O159345')"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(std::string(r.program.name) + " " + testing::PrintToString(r.args));
    const RunResult run = runProgram(r.program.path, r.args, "56.7969 -5.0036\n");
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 3U) << run.out;
    EXPECT_EQ(lines[0], r.firstLine);
    // Batch mode's usage lines, as --help gives them after its first.
    ASSERT_TRUE(lines[1].starts_with("Usage: ")) << lines[1];
    const std::string usage = "  or:  " + lines[1].substr(7) + "\n" + lines[2] + "\n";
    EXPECT_NE(runProgram(r.program.path, {"--help"}, "").out.find(usage), std::string::npos)
        << usage;
    EXPECT_EQ(run.exitStatus, 2);
  }
}

}  // namespace
