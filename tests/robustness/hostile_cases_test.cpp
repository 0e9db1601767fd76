// SPDX-License-Identifier: MIT
// Hostile inputs whose outcome is fixed: the edges that the generated runs reach only by
// chance, pinned to what the programs define for them. A case found by a fuzz target or a
// robustness run joins this table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs.h"
#include "run_program.h"

namespace isles::test {
namespace {

// One row of the table: what to run, what to type at it and how it must end. A row with empty
// `args` drives the program through its prompts, so `input` carries the answers; a row with
// arguments leaves `input` empty. The text in `output` is matched against standard output, error
// messages included, since the test wants nothing on standard error.
struct HostileCase {
  const char* what;
  const char* path;
  std::vector<std::string> args;
  std::string input;
  int exitStatus;
  std::vector<std::string> output;  // parts that the output holds, in this order
};

// Builds the table on the first call and hands out the same one afterwards, so the reference stays
// good for the whole run.
const std::vector<HostileCase>& hostileCases() {
  // Rows with a NUL byte pass a length to std::string, because the plain constructor would stop at
  // the NUL and drop what follows. The 65-character row counts the spaces that join its arguments:
  // 2 + 1 + 54 + 1 + 7 = 65, one more than the limit in the message.
  static const std::vector<HostileCase> kCases = {
      {"longitude degrees beyond a double: an infinite projection, off the grid",
       kGeoalbion.path,
       {"1e400", "0", "0", "55", "0", "0"},
       "",
       3,
       {"Easting is -inf metres\nNorthing is -inf metres\n\n",
        "Error: northing is beyond range of grid\n"}},
      {"latitude degrees beyond a double: a projection that is not a number",
       kGeoalbion.path,
       {"0", "0", "0", "1e400", "0", "0"},
       "",
       3,
       {"\nError: easting or northing is not a number\n"}},
      {"negative infinite latitude on the Irish grid",
       kGeohibern.path,
       {"-7", "30", "0", "-1e400", "0", "0"},
       "",
       3,
       {"\nError: easting or northing is not a number\n"}},
      {"degrees beyond the 32-bit range: the whole parts stop at its limit",
       kGeoalbion.path,
       {"3e9", "0", "0", "55", "0", "0"},
       "",
       3,
       {"\nLongitude 2147483647 degrees 2147483647 minutes ", " seconds E\n"}},
      {"infinity, not-a-number and hexadecimal arguments are no decimal numbers",
       kGeoalbion.path,
       {"inf", "nan", "0x1p3", "52", "39", "27.2531"},
       "",
       2,
       {"Error: 'inf' is not a number; ", "\nUsage: geoalbion "}},
      {"not-a-number and infinity refused at a prompt, a hexadecimal answer taken",
       kGeoalbion.path,
       {},
       "nan\ninf\n0x1p0\n43\n4.5177\n52\n39\n27.2531\n",
       0,
       {"> nan: out of range (-9.000-2.000)\n> inf: out of range (-9.000-2.000)\n> Enter longitude",
        "6-figure grid reference is: TG 514132\n"}},
      {"a line of a million digits is longer than any number: not a number, the line thrown away",
       kGeoalbion.path,
       {},
       std::string(1000000, '7') + "\n1\n43\n4.5177\n52\n39\n27.2531\n",
       0,
       {"> not a number: type digits, with an optional sign and decimal point\n"
        "> Enter longitude minutes > ",
        "8-figure grid reference is: TG 51411318\n"}},
      {"a NUL byte ends the line's answer, which is thrown away with the rest",
       kGeoalbion.path,
       {},
       std::string("1\0002\n43\n", 6),
       1,
       {"Enter longitude minutes > Enter longitude seconds > "}},
      {"stray text after the digits of a reference is refused, not ignored",
       kAlbiongeo.path,
       {"TG5140131700000000x"},
       "",
       2,
       {"\nError: grid reference holds 'x', which is not a digit\n"}},
      {"arguments joined into a reference of 65 characters are refused, not cut",
       kAlbiongeo.path,
       {"TG", std::string(54, ' '), "514 131"},
       "",
       2,
       {"Error: grid reference is longer than 64 characters\n"}},
      {"a NUL byte typed after the square is refused, not taken for the end",
       kHiberngeo.path,
       {},
       std::string("O\000159345\n", 9),
       2,
       {"\nError: grid reference holds a NUL byte\n"}},
      {"a reference too long typed at the prompt",
       kHiberngeo.path,
       {},
       std::string(100000, 'O') + "\n",
       2,
       {"Error: grid reference is longer than 64 characters\n"}},
  };
  return kCases;
}

// The parts of `expected` appear in `out` in their order.
testing::AssertionResult holdsInOrder(const std::string& out,
                                      const std::vector<std::string>& expected) {
  // Where the next search starts: just past the previous match, so parts can neither overlap nor
  // match out of order. With "a b a" and the parts "a", "a", the first is found at 0, the search
  // resumes at 1 and the second is found at 4. Text between parts is ignored, and an empty list
  // succeeds.
  std::size_t at = 0;
  for (const std::string& part : expected) {
    at = out.find(part, at);
    if (at == std::string::npos) {
      // Only the first 2000 characters are shown, so a long run of output does not swamp the
      // failure message.
      return testing::AssertionFailure() << "missing [" << part << "] in:\n" << out.substr(0, 2000);
    }
    at += part.size();
  }
  return testing::AssertionSuccess();
}

TEST(HostileCases, EndAsDefined) {
  // The checks are EXPECTs, not ASSERTs, so one failing row does not keep the later rows from
  // running; the trace names the row at fault.
  for (const HostileCase& hostile : hostileCases()) {
    SCOPED_TRACE(hostile.what);
    const RunResult run = runProgram(hostile.path, hostile.args, hostile.input);
    // A program that hangs or is killed by a signal fails here, whatever it had printed by then.
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, hostile.exitStatus);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(holdsInOrder(run.out, hostile.output));
  }
}

}  // namespace
}  // namespace isles::test
