// SPDX-License-Identifier: MIT
// Batch mode through the built programs, as scripts use it: that its lines are the single
// run's results, the round trip of every reference size back to its square's corner, a
// co-process on two pipes, a reader that leaves early, output that cannot be written, and
// the option rules (stop signals: batch_signals_test.cpp). The lines each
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

// ---- CSV read back by a CSV reader ------------------------------------------------------

// The rows of `csvText` as Python's csv module reads them with `delimiter`, each a list of
// its fields; nothing when there is no interpreter to run.
std::vector<std::vector<std::string>> readByPython(const std::string& csvText,
                                                   const std::string& delimiter = ",") {
#ifdef ISLES_GRID_PYTHON3
  // Fields and rows come back split by the ASCII unit and record separators, which no
  // field of these tests holds.
  const std::string script =
      "import csv, sys\n"
      "rows = csv.reader(sys.stdin, delimiter=sys.argv[1])\n"
      "sys.stdout.write(''.join('\\x1f'.join(row) + '\\x1e' for row in rows))\n";
  const RunResult run = runProgram(ISLES_GRID_PYTHON3, {"-c", script, delimiter}, csvText);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  std::vector<std::vector<std::string>> rows;
  for (std::string_view rest = run.out; !rest.empty();) {
    const std::size_t end = rest.find('\x1e');
    rows.push_back(fieldsOf(rest.substr(0, end), '\x1f'));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return rows;
#else
  static_cast<void>(csvText);
  static_cast<void>(delimiter);
  return {};
#endif
}

bool isNumber(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

TEST(CsvReadBack, EveryRowKeepsItsFieldsAndItsResultsSitUnderTheirNames) {
#ifndef ISLES_GRID_PYTHON3
  GTEST_SKIP() << "no Python 3 interpreter";
#endif
  const std::string note(10000, 'n');
  const std::string input = "id,lat,lon,note\n"
                            "1,52.6575,1.7179,\"Norwich, \"\"the\"\" cathedral\"\n"
                            "2,56.7969,-5.0036\n"
                            "3,\"49\",-2,\"two\nlines\"\r\n"
                            "4,12:30,1," + note + "\n"
                            "5,51.5,-0.12,x,extra\n"
                            "6,51.5,-0.12,\"open to the end";
  for (const std::string& delimiter : {std::string(","), std::string(";"), std::string("\t")}) {
    SCOPED_TRACE("delimiter '" + delimiter + "'");
    std::string delimited = input;
    if (delimiter != ",") {
      // The same rows with the other delimiter; no field of them holds one.
      for (std::size_t i = 0; i < delimited.size(); ++i) {
        if (delimited[i] == ',' && delimited.compare(i, 2, ", ") != 0) {
          delimited[i] = delimiter[0];
        }
      }
    }
    const std::string name = delimiter == "\t" ? "tab" : delimiter;
    const RunResult run =
        runProgram(GEOALBION_PATH, {"--etrs89", "--csv", "--delimiter", name}, delimited);
    EXPECT_EQ(run.exitStatus, 3);
    const auto in = readByPython(delimited, delimiter);
    const auto out = readByPython(run.out, delimiter);
    ASSERT_EQ(out.size(), in.size());
    const std::vector<std::string> header = {"id",    "lat",      "lon",     "note",
                                             "easting", "northing", "gridref", "error"};
    EXPECT_EQ(out[0], header);
    for (std::size_t r = 1; r < out.size(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      const std::vector<std::string>& row = out[r];
      ASSERT_GE(row.size(), in[r].size());
      EXPECT_TRUE(std::equal(in[r].begin(), in[r].end(), row.begin())) << "its own fields whole";
      if (in[r].size() > 4) {
        EXPECT_EQ(row.size(), in[r].size() + 3) << "a long row: written back, then its reason";
        EXPECT_NE(row.back(), "");
        continue;
      }
      ASSERT_EQ(row.size(), header.size());
      const bool converted = row[7].empty();
      for (std::size_t column = 4; column < 6; ++column) {
        EXPECT_EQ(isNumber(row[column]), converted) << row[column];
      }
      EXPECT_EQ(row[6].empty(), !converted);
      EXPECT_EQ(row[7].find('\n'), std::string::npos);
    }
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
      {kHiberngeo, {"--figures", "6"},
       "Error: option '--figures' is not taken: hiberngeo prints no reference"},
      {kGeoalbion, {"--batch", "--figures", "7"},
       "Error: --figures takes 2, 4, 6, 8 or 10, not '7'"},
      {kGeoalbion, {"--batch", "--figures", "08"},
       "Error: --figures takes 2, 4, 6, 8 or 10, not '08'"},
      {kGeoalbion, {"--batch", "--figures="}, "Error: --figures takes 2, 4, 6, 8 or 10, not ''"},
      {kGeohibern, {"--batch", "--columns", "lat,lon"}, "Error: option '--columns' needs --csv"},
      {kGeoalbion, {"--csv", "--columns", "a,b,c"},
       "Error: --columns takes one or two column names separated by a comma, not 'a,b,c'"},
      {kAlbiongeo, {"--batch", "--delimiter", ";"}, "Error: option '--delimiter' needs --csv"},
      {kHiberngeo, {"--csv", "--delimiter", "ab"},
       "Error: --delimiter takes one character (not a quote) or 'tab', not 'ab'"},
      {kGeohibern, {"--csv", "--delimiter", "\""},
       "Error: --delimiter takes one character (not a quote) or 'tab', not '\"'"},
      // A delimiter that the numbers written hold would split them: 651409.903 by '.'.
      {kGeoalbion, {"--csv", "--delimiter", "."},
       "Error: --delimiter '.' is a character of the numbers written: choose another"},
      {kAlbiongeo, {"--csv", "--delimiter", "-"},
       "Error: --delimiter '-' is a character of the numbers written: choose another"},
      {kGeohibern, {"--csv", "--delimiter", "7"},
       "Error: --delimiter '7' is a character of the numbers written: choose another"},
      {kAlbiongeo, {"--batch", "--figures", "6"},
       "Error: option '--figures' is not taken: albiongeo prints no reference"},
      {kHiberngeo, {"--batch", "--csv"}, "Error: option '--csv' cannot go with '--batch'"},
      {kGeoalbion, {"--csv", "a.csv", "b.csv"}, "Error: --csv reads one file, not also 'b.csv'"},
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
