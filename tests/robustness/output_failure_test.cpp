// SPDX-License-Identifier: MIT
// Output that cannot be written: standard output on a full device, closed, or a pipe
// whose reader has gone. However the run would have ended (a result, a refusal, the end of
// input at a prompt, --help), it ends with status 4, which tells a script that the output
// was lost: no crash, no hang and nothing on standard error. A pipe whose reader has gone
// may end the program by SIGPIPE instead, as at a console.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "child_session.h"
#include "programs.h"
#include "run_program.h"

namespace isles::test {
namespace {

constexpr std::chrono::milliseconds kRunLimit{5000};

constexpr int kUnwritten = 4;

struct Scenario {
  const char* what;
  const char* path;
  std::vector<std::string> args;
  std::string input;
  int exitStatus;  // when the output is written
};

const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> kScenarios = {
      {"geoalbion converting its command line",
       kGeoalbion.path,
       {"1", "43", "4.5177", "52", "39", "27.2531"},
       "",
       0},
      {"geoalbion converting at its prompts", kGeoalbion.path, {}, "-1\n30\n0\n51\n30\n0\n", 0},
      {"geoalbion asking again until input ends", kGeoalbion.path, {}, "65\nabc\n-1\n30\n", 1},
      {"geoalbion off the grid", kGeoalbion.path, {"-2", "0", "0", "49", "0", "0"}, "", 3},
      {"geoalbion given three values", kGeoalbion.path, {"1", "2", "3"}, "", 2},
      {"geoalbion converting a written position", kGeoalbion.path, {"56.7969", "-5.0036"}, "", 0},
      {"geoalbion given an unknown option", kGeoalbion.path, {"--nope"}, "", 2},
      {"geoalbion --help", kGeoalbion.path, {"--help"}, "", 0},
      {"geohibern converting its command line",
       kGeohibern.path,
       {"-7", "30", "0", "53", "20", "0"},
       "",
       0},
      {"geohibern converting at its prompts", kGeohibern.path, {}, "-7\n30\n0\n53\n20\n0\n", 0},
      {"geohibern with no input", kGeohibern.path, {}, "", 1},
      {"geohibern --version", kGeohibern.path, {"--version"}, "", 0},
      {"albiongeo converting its argument", kAlbiongeo.path, {"TG51401317"}, "", 0},
      {"albiongeo converting at its prompt", kAlbiongeo.path, {}, "tg514131\n", 0},
      {"albiongeo outside its search", kAlbiongeo.path, {"HP999999"}, "", 3},
      {"albiongeo given an unknown square", kAlbiongeo.path, {"QQ123456"}, "", 2},
      {"albiongeo given a reference of too many digits", kAlbiongeo.path, {},
       "TG51401317012345678901\n", 2},
      {"albiongeo with no input", kAlbiongeo.path, {}, "", 1},
      {"hiberngeo converting its argument", kHiberngeo.path, {"O15903450"}, "", 0},
      {"hiberngeo converting at its prompt", kHiberngeo.path, {}, "o159345\n", 0},
      {"hiberngeo given an unknown square", kHiberngeo.path, {"I123456"}, "", 2},
  };
  return kScenarios;
}

void expectUnharmed(const RunResult& run) {
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, kUnwritten);
  EXPECT_EQ(run.err, "");
}

TEST(UnwritableOutput, FullDevice) {
  RunOptions options;
  options.timeout = kRunLimit;
  options.stdoutPath = "/dev/full";
  for (const Scenario& scenario : scenarios()) {
    SCOPED_TRACE(scenario.what);
    expectUnharmed(runProgram(scenario.path, scenario.args, scenario.input, options));
  }
}

TEST(UnwritableOutput, ClosedStandardOutput) {
  RunOptions options;
  options.timeout = kRunLimit;
  options.closeStdout = true;
  for (const Scenario& scenario : scenarios()) {
    SCOPED_TRACE(scenario.what);
    expectUnharmed(runProgram(scenario.path, scenario.args, scenario.input, options));
  }
}

TEST(UnwritableOutput, PipeWithoutReader) {
  for (const Scenario& scenario : scenarios()) {
    SCOPED_TRACE(scenario.what);
    ChildSession session(scenario.path, scenario.args);
    session.stopReading();
    session.answer(scenario.input);
    const RunResult run = session.finish(kRunLimit);
    EXPECT_FALSE(run.timedOut);
    // All of a short output may be in the pipe before its reader goes: then it was
    // written, and the run ends as it would have.
    if (run.signal != SIGPIPE) {
      EXPECT_EQ(run.signal, 0);
      EXPECT_TRUE(run.exitStatus == kUnwritten || run.exitStatus == scenario.exitStatus)
          << run.exitStatus;
    }
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace isles::test
