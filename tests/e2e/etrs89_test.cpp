// SPDX-License-Identifier: MIT
// ETRS89 (GPS) positions through the built programs: that --etrs89 adds its line and keeps
// the format of every other. What --etrs89 and --tm75 give, and their refusals, are data:
// tests/data/etrs89.cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs.h"
#include "run_program.h"

namespace {

using isles::test::kGeoalbion;
using isles::test::RunResult;
using isles::test::runProgram;

const std::string kOstn15Line = "Datum: ETRS89 and the National Grid (OSGB36) by OSTN15\n";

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
  std::string withoutLine = gps.out;
  const std::size_t at = withoutLine.find(kOstn15Line);
  ASSERT_NE(at, std::string::npos);
  withoutLine.erase(at, kOstn15Line.size());
  const std::size_t results = plain.out.find("Easting is ");
  EXPECT_EQ(withoutLine.substr(0, results), plain.out.substr(0, results));
  EXPECT_EQ(shapeOf(withoutLine), shapeOf(plain.out));
  EXPECT_NE(withoutLine, plain.out);
}

}  // namespace
