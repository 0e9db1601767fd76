// The command line's options, read as every program reads them: options first, then the
// input, where a negative number is input and not an option.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "family/cli.h"

namespace isles {

void PrintTo(CommandLineError error, std::ostream* os) { *os << static_cast<int>(error); }

}  // namespace isles

namespace {

using isles::CommandLineError;
using isles::Option;

struct CliCase {
  std::vector<const char*> args;  // after the program's name
  bool help;
  bool version;
  std::size_t inputFrom;  // index in args of the first argument of input
  CommandLineError error;
  const char* offending;
  const char* why;
};

TEST(ParseCommandLine, ReadsOptionsBeforeTheInput) {
  constexpr CommandLineError none = CommandLineError::none;
  const CliCase cases[] = {
      {{}, false, false, 0, none, nullptr, "nothing: the prompts"},
      {{"--help"}, true, false, 1, none, nullptr, "the long help"},
      {{"-h"}, true, false, 1, none, nullptr, "the short help"},
      {{"--version"}, false, true, 1, none, nullptr, "the version"},
      {{"--help", "TG514131"}, true, false, 1, none, nullptr, "an option, then the input"},
      {{"56.7969", "-5.0036"}, false, false, 0, none, nullptr, "a negative number is input"},
      {{"-0", "30", "0", "51", "30", "0"}, false, false, 0, none, nullptr, "so is -0"},
      {{"-x"}, false, false, 0, none, nullptr, "a hyphen and a letter other than h is input"},
      {{"--nope"}, false, false, 0, CommandLineError::unknown, "--nope", "an unknown option"},
      {{"--"}, false, false, 0, CommandLineError::unknown, "--", "-- is no option here"},
      {{"--help", "--help"}, true, false, 0, CommandLineError::twice, "--help", "given twice"},
      {{"-h", "--help"}, true, false, 0, CommandLineError::twice, "--help",
       "twice, by its two names"},
      {{"TG514131", "--help"}, false, false, 0, CommandLineError::afterInput, "--help",
       "an option after the input"},
      {{"1", "2", "3", "4", "5", "6", "-h"}, false, false, 0, CommandLineError::afterInput, "-h",
       "after six numbers too, where other extra arguments are ignored"},
      {{"--version=2"}, false, true, 0, CommandLineError::takesNoValue, "--version=2",
       "a value given to an option that takes none"},
  };
  for (const CliCase& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<const char*> argv = {"program"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const isles::CommandLine line = isles::parseCommandLine(static_cast<int>(argv.size()), argv.data());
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

}  // namespace
