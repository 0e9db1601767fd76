// SPDX-License-Identifier: MIT
// Batch mode through the built programs, as scripts use it: that its lines are the single
// run's results, the round trip of every reference size back to its square's corner, a
// co-process on two pipes, a reader that leaves early, output that cannot be written, and
// the option rules (stop signals: batch_signals_test.cpp; CSV read back by a CSV reader:
// csv_read_back_test.cpp). The lines each
// program gives for a stream of lines, and CSV files, are data: tests/data/batch_mode.cases.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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
using isles::test::ChildSession;
using isles::test::kAlbiongeo;
using isles::test::kGeoalbion;
using isles::test::kGeohibern;
using isles::test::kHiberngeo;
using isles::test::fieldsOf;
using isles::test::linesOf;
using isles::test::Program;
using isles::test::RunOptions;
using isles::test::RunResult;
using isles::test::runProgram;

double numberIn(std::string_view text) {
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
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

// ---- Streams ----------------------------------------------------------------------------

TEST(BatchStreams, ACoProcessGetsEachAnswerBeforeWritingTheNextLine) {
  struct Exchange {
    std::string_view line;
    std::string_view answer;
  };
  const Exchange geoalbion[] = {
      {"52.657570306 1.717921583\n", "651409.903\t313177.270\tTG51411318\n"},
      {"12:30\n",
       "error\t2\tnot a position: give latitude and longitude as 56.7969 -5.0036 or 56.7969N "
       "5.0036W or 56°47′48.8″N 5°0′13″W\n"},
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

const std::string kBenNevis = "216596.279\t771270.362\tNN16607127\n";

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
    // Nothing but the datum notice, written before the first line.
    EXPECT_TRUE(end.err.starts_with("geoalbion: latitude and longitude on OSGB36")) << end.err;
    EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 1) << end.err;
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

TEST(BatchOptions, ThatDoNotBelongTogetherAreRefusedWithTheUsageOfTheFormUsed) {
  struct Refusal {
    const Program& program;
    std::vector<std::string> args;
    std::string firstLine;
    std::vector<std::string> forms;  // of the usage lines that follow, as --help gives them
  };
  const std::vector<std::string> batch = {"--batch"};
  const std::vector<std::string> csv = {"--csv"};
  const Refusal refusals[] = {
      {kHiberngeo, {"--figures", "6"},
       "Error: option '--figures' is not taken: hiberngeo prints no reference", {"[REFERENCE"}},
      {kAlbiongeo, {"--truncate", "NN17"},
       "Error: option '--truncate' is not taken: albiongeo prints no reference", {"[REFERENCE"}},
      {kHiberngeo, {"--batch", "--tetrad"},
       "Error: option '--tetrad' is not taken: hiberngeo prints no reference", batch},
      {kGeohibern, {"--centre", "53.35", "-6.26"},
       "Error: option '--centre' is not taken: geohibern reads no reference", {"LATITUDE"}},
      {kHiberngeo, {"--batch", "--sheets"},
       "Error: option '--sheets' is not taken: hiberngeo shows no map sheet: the Landranger and "
       "Explorer sheets are of Great Britain",
       batch},
      {kGeoalbion, {"--batch", "--figures", "7"},
       "Error: --figures takes 0, 2, 4, 6, 8 or 10, not '7'", batch},
      {kGeoalbion, {"--batch", "--figures", "08"},
       "Error: --figures takes 0, 2, 4, 6, 8 or 10, not '08'", batch},
      {kGeoalbion, {"--batch", "--figures="}, "Error: --figures takes 0, 2, 4, 6, 8 or 10, not ''",
       batch},
      {kGeohibern, {"--batch", "--columns", "lat,lon"}, "Error: option '--columns' needs --csv",
       batch},
      {kGeoalbion, {"--csv", "--columns", "a,b,c"},
       "Error: --columns takes one or two column names or numbers (from 1) separated by a comma, "
       "not 'a,b,c'",
       csv},
      {kAlbiongeo, {"--csv", "--columns", "0"},
       "Error: --columns takes one or two column names or numbers (from 1) separated by a comma, "
       "not '0'",
       csv},
      {kAlbiongeo, {"--batch", "--delimiter", ";"}, "Error: option '--delimiter' needs --csv",
       batch},
      {kAlbiongeo, {"--delimiter", ";"}, "Error: option '--delimiter' needs --csv", csv},
      {kHiberngeo, {"--csv", "--delimiter", "ab"},
       "Error: --delimiter takes one character (not a quote) or 'tab', not 'ab'", csv},
      {kGeohibern, {"--csv", "--delimiter", "\""},
       "Error: --delimiter takes one character (not a quote) or 'tab', not '\"'", csv},
      // A delimiter that the numbers written hold would split them: 651409.903 by '.'.
      {kGeoalbion, {"--csv", "--delimiter", "."},
       "Error: --delimiter '.' is a character of the numbers written: choose another", csv},
      {kAlbiongeo, {"--csv", "--delimiter", "-"},
       "Error: --delimiter '-' is a character of the numbers written: choose another", csv},
      {kGeohibern, {"--csv", "--delimiter", "7"},
       "Error: --delimiter '7' is a character of the numbers written: choose another", csv},
      {kAlbiongeo, {"--batch", "--figures", "6"},
       "Error: option '--figures' is not taken: albiongeo prints no reference", batch},
      {kHiberngeo, {"--batch", "--csv"}, "Error: option '--csv' cannot go with '--batch'",
       {"--batch", "--csv"}},
      {kGeoalbion, {"--csv", "a.csv", "b.csv"}, "Error: --csv reads one file, not also 'b.csv'",
       csv},
      {kGeohibern, {"--itm", "--csv", "--itm"}, "Error: option '--itm' given twice", csv},
      {kAlbiongeo, {"--tm75", "--batch"}, "Error: unknown option '--tm75'", batch},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(std::string(r.program.name) + " " + testing::PrintToString(r.args));
    const RunResult run = runProgram(r.program.path, r.args, "56.7969 -5.0036\n");
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 1 + r.forms.size()) << run.out;
    EXPECT_EQ(lines[0], r.firstLine);
    const std::string help = runProgram(r.program.path, {"--help"}, "").out;
    for (std::size_t i = 0; i < r.forms.size(); ++i) {
      const std::string lead = i == 0 ? "Usage: " : "  or:  ";
      const std::string& line = lines[1 + i];
      EXPECT_TRUE(line.starts_with(lead + r.program.name + " " + r.forms[i])) << line;
      // Word for word one of --help's usage lines, whatever its lead there.
      const std::string form = line.substr(lead.size()) + "\n";
      EXPECT_TRUE(help.find("Usage: " + form) == 0 || help.find("  or:  " + form) != std::string::npos)
          << line;
    }
    EXPECT_EQ(run.exitStatus, 2);
  }
}

}  // namespace
