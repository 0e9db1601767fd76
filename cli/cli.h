// SPDX-License-Identifier: MIT
// The command line of every isles-grid program: its options, then its input. The options
// known are data (kOptions): a new option is one more entry, and every program reads it
// through the same parser.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace isles {

enum class Option {
  help, version, etrs89, tm75, itm, batch, figures, csv, columns, gridDatum, delimiter,
  decimalComma, truncate, quadrant, tetrad, centre, sheets
};

struct KnownOption {
  const char* name;       // the long form, "--name"
  const char* shortName;  // "-x", or nullptr
  Option id;
  bool takesValue;   // given as "--name VALUE" or "--name=VALUE"
  bool choosesGrid;  // taken only by a program that has the grid it chooses
};

inline constexpr KnownOption kOptions[] = {
    {"--help", "-h", Option::help, false, false},
    {"--version", nullptr, Option::version, false, false},
    {"--etrs89", nullptr, Option::etrs89, false, false},
    {"--tm75", nullptr, Option::tm75, false, true},
    {"--itm", nullptr, Option::itm, false, true},
    {"--batch", nullptr, Option::batch, false, false},
    {"--figures", nullptr, Option::figures, true, false},
    {"--csv", nullptr, Option::csv, false, false},
    {"--columns", nullptr, Option::columns, true, false},
    {"--grid-datum", nullptr, Option::gridDatum, false, false},
    {"--delimiter", nullptr, Option::delimiter, true, false},
    {"--decimal-comma", nullptr, Option::decimalComma, false, false},
    {"--truncate", nullptr, Option::truncate, false, false},
    {"--quadrant", nullptr, Option::quadrant, false, false},
    {"--tetrad", nullptr, Option::tetrad, false, false},
    {"--centre", nullptr, Option::centre, false, false},
    {"--sheets", nullptr, Option::sheets, false, false},
};
inline constexpr std::size_t kOptionCount = std::size(kOptions);

// A set of options.
class OptionSet {
 public:
  constexpr void add(Option option) { bits_ |= bit(option); }
  constexpr bool has(Option option) const { return (bits_ & bit(option)) != 0; }

 private:
  static constexpr unsigned bit(Option option) { return 1U << static_cast<unsigned>(option); }
  unsigned bits_ = 0;
};
static_assert(kOptionCount <= 32, "an OptionSet holds 32 options");

// Options that ask for opposite things: given together, they are refused.
struct ExclusiveOptions {
  Option one;
  Option other;
};
inline constexpr ExclusiveOptions kExclusiveOptions[] = {
    {Option::gridDatum, Option::etrs89},  // the grid's own datum, or ETRS89
    {Option::tm75, Option::itm},          // two grids at once
};

enum class CommandLineError {
  none,
  unknown,
  twice,
  afterInput,
  needsValue,
  takesNoValue,
  exclusive,
};

struct CommandLine {
  bool given[kOptionCount] = {};
  const char* value[kOptionCount] = {};  // of an option that takes one
  std::span<const char* const> input;    // the arguments after the options
  CommandLineError error = CommandLineError::none;
  const char* offending = nullptr;  // the argument at fault
  const char* excludedBy = nullptr;  // exclusive: the option it cannot go with

  bool has(Option option) const { return given[static_cast<std::size_t>(option)]; }
  const char* valueOf(Option option) const { return value[static_cast<std::size_t>(option)]; }
};

// Whether an argument is an option: it begins with "--" or is a short name ("-h"). A
// negative number ("-5.0036", "-0") is input.
bool isOption(const char* arg);

// The argument that ends the options, as in every Unix program: what follows it is input,
// whatever it looks like (a file named "-x", a reference typed after it).
inline constexpr const char* kEndOfOptions = "--";

// Reads the options, which come before the input and end with it or with kEndOfOptions.
// An unknown option (one that chooses a grid, unless it is in `gridOptions`: the program
// has that grid), one given twice, one after the input, or one missing its value or given
// a value it does not take, is an error (the first one met: the options after it are read
// all the same, and the input after them); then two options of kExclusiveOptions given
// together.
CommandLine parseCommandLine(int argc, const char* const* argv, OptionSet gridOptions);

// The leads of a --help text's usage lines: its first, and each after it.
inline constexpr std::string_view kUsageLead = "Usage: ";
inline constexpr std::string_view kUsageOrLead = "  or:  ";

// Prints, after `lead`, the usage line of the --help text `help` whose form, the words
// after the program's name, begins with `form` ("--batch", "LATITUDE"): a refusal shows
// the usage of the form that was used, as --help words it. Nothing when there is none.
void printUsageLine(const char* help, std::string_view form, std::string_view lead = kUsageLead);

// Prints a single run's refusal line on standard output: `lead`, `words` and a newline.
void printRefusal(std::string_view lead, std::string_view words);

// Prints a line for each series of map sheets: the sheets that show the point (National
// Grid metres), "OS Landranger (1:50 000): 89 90", or "none".
void printMapSheets(double easting, double northing);

// Prints the one line of the command line's error, e.g. "Error: unknown option '--x'".
void printCommandLineError(const CommandLine& commandLine);

// When -h or --help is given, prints `help` and then `helpTail` and returns true; when
// --version is, prints the program's name and the suite's version and returns true.
bool handleInfoOption(const CommandLine& commandLine, const char* name, const char* help,
                      const char* helpTail);

}  // namespace isles
