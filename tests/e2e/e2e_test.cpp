// SPDX-License-Identifier: MIT
// The ends of every prompt's range, driven through the dialogue of the built programs.
// The single runs, each a row of arguments, input and whole output, are data in
// tests/data/single_runs.cases.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "programs.h"
#include "run_program.h"

namespace {

using isles::test::kGeoalbion;
using isles::test::kGeohibern;

// The ends of every prompt's range, as published for each grid and typed here: a value a
// thousandth beyond either end is refused, with the range shown, and the end itself is
// taken. One run takes every low end, another every high end.
struct Ends {
  double low;
  double high;
};

constexpr Ends kMinutesAndSeconds{0, 60};

struct PublishedRanges {
  const isles::test::Program* program;
  const char* degreesPrompt;  // the longitude-degrees prompt
  Ends longitude;
  Ends latitude;
};

const PublishedRanges kPromptRanges[] = {
    {&kGeoalbion, "Enter longitude degrees (-ve for W) > ", {-9, 2}, {49, 61}},
    {&kGeohibern, "Enter longitude degrees > ", {-11, -5}, {51, 56}},
};

std::string threeDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

TEST(PromptRanges, EachEndIsTakenAndAThousandthBeyondIsRefused) {
  for (const PublishedRanges& ranges : kPromptRanges) {
    const Ends ends[6] = {ranges.longitude,   kMinutesAndSeconds, kMinutesAndSeconds,
                          ranges.latitude,    kMinutesAndSeconds, kMinutesAndSeconds};
    const std::string prompts[6] = {std::string("\n") + ranges.degreesPrompt,
                                    "Enter longitude minutes > ",
                                    "Enter longitude seconds > ",
                                    "\nEnter latitude degrees > ",
                                    "Enter latitude minutes > ",
                                    "Enter latitude seconds > "};
    for (const bool high : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << ranges.program->name << ", every " << (high ? "high" : "low") << " end");
      std::string input;
      std::string dialogue;
      for (int i = 0; i < 6; ++i) {
        const Ends& range = ends[i];
        const std::string below = threeDecimals(range.low - 0.001);
        const std::string above = threeDecimals(range.high + 0.001);
        const std::string limits = ": out of range (" + threeDecimals(range.low) + "-" +
                                   threeDecimals(range.high) + ")\n> ";
        for (const std::string& answer :
             {below, above, threeDecimals(high ? range.high : range.low)}) {
          input += answer;
          input += '\n';
        }
        for (const std::string* part : {&prompts[i], &below, &limits, &above, &limits}) {
          dialogue += *part;
        }
      }
      const isles::test::RunResult run = isles::test::runProgram(ranges.program->path, {}, input);
      // Every corner of the ranges lies off its grid: a finished run without a result.
      EXPECT_EQ(run.exitStatus, 3);
      const std::size_t at = run.out.find(prompts[0]);
      ASSERT_NE(at, std::string::npos) << run.out;
      EXPECT_EQ(run.out.substr(at, dialogue.size()), dialogue);
    }
  }
}

}  // namespace
