// SPDX-License-Identifier: MIT
// The end-to-end cases written as data (tests/data/*.cases; the format is in
// tests/data/README.md): each case runs one built program with its arguments and standard
// input and compares its standard output byte for byte, with the exit status, or with
// another run's. Each becomes a test of its own, named FILE_CASE, whose failure traces
// back to the line the case is written on. Standard error must hold exactly the case's
// `stderr:` text, nothing by default.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "case_file.h"
#include "data_files.h"
#include "programs.h"
#include "run_program.h"

namespace {

using isles::test::Case;
using isles::test::Expectation;
using isles::test::Invocation;
using isles::test::Match;
using isles::test::RunResult;

isles::test::RunResult run(const Invocation& invocation) {
  const auto* const program =
      std::find_if(std::begin(isles::test::kPrograms), std::end(isles::test::kPrograms),
                   [&invocation](const auto& p) { return invocation.program == p.name; });
  return isles::test::runProgram(program->path, invocation.args, invocation.input);
}

void expectGives(const RunResult& result, const Expectation& expected) {
  EXPECT_EQ(result.exitStatus, expected.status);
  switch (expected.match) {
    case Match::whole:
      EXPECT_EQ(result.out, expected.output);
      break;
    case Match::start:
      EXPECT_EQ(result.out.substr(0, expected.output.size()), expected.output);
      break;
    case Match::contains:
      EXPECT_NE(result.out.find(expected.output), std::string::npos) << result.out;
      break;
  }
}

void expectGives(const RunResult& result, const Invocation& sameAs) {
  const RunResult other = run(sameAs);
  ASSERT_FALSE(other.timedOut);
  EXPECT_EQ(result.exitStatus, other.exitStatus);
  EXPECT_EQ(result.out, other.out);
  EXPECT_EQ(result.err, other.err);
}

std::vector<isles::test::CaseFile> readCaseFiles() {
  return isles::test::readDataFiles<isles::test::CaseFile>(ISLES_GRID_CASES_DIR, ".cases");
}

isles::test::CaseFileContext context() {
  isles::test::CaseFileContext context{.programs = {},
                                       .predefined = {{"VERSION", ISLES_GRID_VERSION},
                                                      {"FILES", ISLES_GRID_CASES_DIR "/files"}}};
  for (const isles::test::Program& program : isles::test::kPrograms) {
    context.programs.emplace_back(program.name);
  }
  return context;
}

// The cases of every file, read once.
const isles::test::ParsedCases& parsedCases() {
  static const isles::test::ParsedCases parsed =
      isles::test::parseCaseFiles(readCaseFiles(), context());
  return parsed;
}

std::vector<const Case*> allCases() {
  std::vector<const Case*> cases;
  for (const Case& c : parsedCases().cases) {
    cases.push_back(&c);
  }
  return cases;
}

// FILE_CASE: the file's name without its extension, and the case's.
std::string caseName(const testing::TestParamInfo<const Case*>& info) {
  return std::filesystem::path(info.param->file).stem().string() + "_" + info.param->name;
}

class CaseTest : public testing::TestWithParam<const Case*> {};

TEST_P(CaseTest, GivesItsOutput) {
  const Case& c = *GetParam();
  const testing::ScopedTrace where(c.file.c_str(), c.line, c.why);
  const RunResult result = run(c.run);
  ASSERT_FALSE(result.timedOut);
  ASSERT_EQ(result.signal, 0);
  EXPECT_EQ(result.err, c.err);
  std::visit([&result](const auto& expected) { expectGives(result, expected); }, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseTest, testing::ValuesIn(allCases()), caseName);

// Fails with every mistake in the case files, each at its line.
TEST(CaseFiles, AreWellFormed) {
  for (const std::string& error : parsedCases().errors) {
    ADD_FAILURE() << error;
  }
  EXPECT_GT(parsedCases().cases.size(), 0U) << "no cases in " << ISLES_GRID_CASES_DIR;
}

}  // namespace
