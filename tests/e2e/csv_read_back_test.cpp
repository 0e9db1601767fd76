// SPDX-License-Identifier: MIT
// CSV output read back by a CSV reader, Python's csv module, as a data frame's reader would
// read it: every row keeps its fields and its results sit under their names, whatever the
// delimiter. Skipped without an interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "programs.h"
#include "run_program.h"
#include "text_lines.h"

namespace {

using isles::test::fieldsOf;
using isles::test::RunResult;
using isles::test::runProgram;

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
      if (in[r].size() > 4) {
        // A long row: its header's fields, empty results and its reason under their names,
        // then its extra fields.
        ASSERT_EQ(row.size(), in[r].size() + 4);
        EXPECT_TRUE(std::equal(in[r].begin(), in[r].begin() + 4, row.begin()));
        EXPECT_EQ(row[4] + row[5] + row[6], "");
        EXPECT_EQ(row[7], "the row has more fields than the header");
        EXPECT_TRUE(std::equal(in[r].begin() + 4, in[r].end(), row.begin() + 8));
        continue;
      }
      ASSERT_GE(row.size(), in[r].size());
      EXPECT_TRUE(std::equal(in[r].begin(), in[r].end(), row.begin())) << "its own fields whole";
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

}  // namespace
