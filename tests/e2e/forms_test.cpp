// SPDX-License-Identifier: MIT
// The forms of references and positions that people write, run through the built
// programs with output that cannot be written. What each form gives, that it gives byte
// for byte what its plain form gives, and the refusals are data: tests/data/forms.cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs.h"
#include "run_program.h"

namespace {

using isles::test::RunOptions;
using isles::test::RunResult;
using isles::test::runProgram;

constexpr const char* kGeoalbion = isles::test::kGeoalbion.path;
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
