// SPDX-License-Identifier: MIT
// The command line's options, read as every program reads them: options first, then the
// input, where a negative number is input and not an option.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/grid_choice.h"
#include "cli/prompts.h"

namespace isles {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the enum's own namespace.
// A failed comparison then prints the error's number.
void PrintTo(CommandLineError error, std::ostream* os) { *os << static_cast<int>(error); }

}  // namespace isles

namespace {

using isles::CommandLineError;
using isles::Option;

// Which members count depends on error: inputFrom is checked only when it is none, offending only
// when it is not. The inputFrom of 0 in the failing rows is therefore filler, while help and
// version are checked in every row.
struct CliCase {
  std::vector<const char*> args;  // after the program's name
  // Equal to args.size() when no input follows the options: {"--help"} has 1 here, which makes the
  // expected input 1 - 1 = 0 arguments long.
  std::size_t inputFrom;          // index in args of the first argument of input
  const char* offending;
  const char* why;
  CommandLineError error;
  bool help;
  bool version;
};

TEST(ParseCommandLine, ReadsOptionsBeforeTheInput) {
  constexpr CommandLineError none = CommandLineError::none;
  const CliCase cases[] = {
      {{}, 0, nullptr, "nothing: the prompts", none, false, false},
      {{"--help"}, 1, nullptr, "the long help", none, true, false},
      {{"-h"}, 1, nullptr, "the short help", none, true, false},
      {{"--version"}, 1, nullptr, "the version", none, false, true},
      {{"--help", "TG514131"}, 1, nullptr, "an option, then the input", none, true, false},
      {{"56.7969", "-5.0036"}, 0, nullptr, "a negative number is input", none, false, false},
      {{"-0", "30", "0", "51", "30", "0"}, 0, nullptr, "so is -0", none, false, false},
      {{"-x"}, 0, nullptr, "a hyphen and a letter other than h is input", none, false, false},
      {{"--nope"}, 0, "--nope", "an unknown option", CommandLineError::unknown, false, false},
      {{"--"}, 1, nullptr, "-- ends the options, before no input", none, false, false},
      {{"--help", "--", "--version", "-h", "--"}, 2, nullptr,
       "after --, options and a second -- are input", none, true, false},
      {{"TG514131", "--"}, 0, "--", "after the input, -- is an option too late",
       CommandLineError::afterInput, false, false},
      {{"--help", "--help"}, 0, "--help", "given twice", CommandLineError::twice, true, false},
      {{"-h", "--help"}, 0,
       "--help", "twice, by its two names",
       CommandLineError::twice, true, false},
      {{"TG514131", "--help"}, 0,
       "--help", "an option after the input",
       CommandLineError::afterInput, false, false},
      {{"1", "2", "3", "4", "5", "6", "-h"}, 0,
       "-h", "after six numbers too, where other extra arguments are ignored",
       CommandLineError::afterInput, false, false},
      {{"--version=2"}, 0,
       "--version=2", "a value given to an option that takes none",
       CommandLineError::takesNoValue, false, true},
      {{"--etrs89", "--grid-datum", "TG514131"}, 0,
       "--grid-datum", "two datums asked for, in either order",
       CommandLineError::exclusive, false, false},
      {{"--etrs89", "--etrs89", "--grid-datum"}, 0,
       "--etrs89", "an error met while reading comes first",
       CommandLineError::twice, false, false},
  };
  for (const CliCase& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<const char*> argv = {"program"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const isles::CommandLine line =
        isles::parseCommandLine(static_cast<int>(argv.size()), argv.data(), {});
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.has(Option::help), c.help);
    EXPECT_EQ(line.has(Option::version), c.version);
    if (c.error == CommandLineError::none) {
      EXPECT_EQ(line.input.data(), argv.data() + 1 + c.inputFrom);
      EXPECT_EQ(line.input.size(), c.args.size() - c.inputFrom);
    } else {
      EXPECT_STREQ(line.offending, c.offending);
    }
  }
}

// Each call overwrites keep, so the input of an earlier result must be read before the next call.
isles::CommandLine parse(std::vector<const char*> args, bool irishGrid) {
  args.insert(args.begin(), "program");
  static std::vector<const char*> keep;  // the spans of the result point into it
  keep = args;
  // The Irish programs' grids: theirs, and TM75 chosen by --tm75.
  const isles::OptionSet gridOptions =
      irishGrid ? isles::gridOptions(isles::kIrishGrids) : isles::OptionSet{};
  return isles::parseCommandLine(static_cast<int>(keep.size()), keep.data(), gridOptions);
}

TEST(ParseCommandLine, TakesTheIrishGridsOptionOnlyOnTheIrishGrid) {
  EXPECT_EQ(parse({"--tm75", "53.3", "-6.2"}, false).error, CommandLineError::unknown);
  const isles::CommandLine irish = parse({"--etrs89", "--tm75", "53.3", "-6.2"}, true);
  EXPECT_EQ(irish.error, CommandLineError::none);
  EXPECT_TRUE(irish.has(Option::etrs89));
  EXPECT_TRUE(irish.has(Option::tm75));
  // Both numbers remain as input, so --tm75 did not take 53.3 as its value.
  EXPECT_EQ(irish.input.size(), 2U);
  EXPECT_EQ(parse({"--itm", "53.3", "-6.2"}, false).error, CommandLineError::unknown);
  // --itm goes with --grid-datum, although --etrs89 does not.
  EXPECT_EQ(parse({"--itm", "--grid-datum", "53.3", "-6.2"}, true).error, CommandLineError::none);
  // Two grids at once, in either order.
  EXPECT_EQ(parse({"--tm75", "--itm", "53.3", "-6.2"}, true).error, CommandLineError::exclusive);
  EXPECT_EQ(parse({"--itm", "--tm75", "53.3", "-6.2"}, true).error, CommandLineError::exclusive);
}

TEST(ParseCommandLine, TakesAValueAfterTheOptionOrAfterAnEqualsSign) {
  const isles::CommandLine spaced = parse({"--batch", "--figures", "10"}, false);
  EXPECT_EQ(spaced.error, CommandLineError::none);
  EXPECT_STREQ(spaced.valueOf(Option::figures), "10");
  // The 10 was taken as the value of --figures and is not left over as input.
  EXPECT_TRUE(spaced.input.empty());
  EXPECT_STREQ(parse({"--csv", "--columns=y,x"}, false).valueOf(Option::columns), "y,x");
  EXPECT_EQ(parse({"--batch", "--figures"}, false).error, CommandLineError::needsValue);
}

TEST(ParseCommandLine, ReadsOnPastAnErrorSoThatTheFormUsedIsKnown) {
  // The first error is the one said; the options and input after it still say whether a
  // batch, CSV or single run was meant, and so which usage line follows.
  const isles::CommandLine unknown = parse({"--itm", "--batch", "a.txt"}, false);
  EXPECT_EQ(unknown.error, CommandLineError::unknown);
  EXPECT_STREQ(unknown.offending, "--itm");
  EXPECT_TRUE(unknown.has(Option::batch));
  ASSERT_EQ(unknown.input.size(), 1U);
  EXPECT_STREQ(unknown.input[0], "a.txt");
  // A second --figures is passed over with its value, which is no input.
  const isles::CommandLine twice = parse({"--figures", "6", "--figures", "8", "56", "-5"}, false);
  EXPECT_EQ(twice.error, CommandLineError::twice);
  EXPECT_STREQ(twice.valueOf(Option::figures), "6");
  EXPECT_EQ(twice.input.size(), 2U);
}

// The degrees accepted at the prompts, as published for each grid and typed here, not read
// from the programs: the whole-program dialogue pins the same ends.
struct PublishedPrompts {
  // Longitude comes before latitude in each row; both have the same type, so swapped ranges would
  // still compile.
  const isles::PromptRanges* prompts;
  const char* name;
  isles::Range longitude;
  isles::Range latitude;
};

TEST(Prompts, RangesAreThePublishedDegrees) {
  const PublishedPrompts cases[] = {
      {&isles::kGreatBritainPrompts, "GB", {-9, 2}, {49, 61}},
      {&isles::kIrelandPrompts, "IE", {-11, -5}, {51, 56}},
  };
  for (const PublishedPrompts& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.prompts->longitude.low, c.longitude.low);
    EXPECT_EQ(c.prompts->longitude.high, c.longitude.high);
    EXPECT_EQ(c.prompts->latitude.low, c.latitude.low);
    EXPECT_EQ(c.prompts->latitude.high, c.latitude.high);
  }
  // Only the stored bounds are pinned here; whether 60 itself is accepted is not tested.
  EXPECT_EQ(MINSEC_RANGE.low, 0);
  EXPECT_EQ(MINSEC_RANGE.high, 60);
}

}  // namespace
