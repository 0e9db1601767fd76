// SPDX-License-Identifier: MIT
#include "cli.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "sheets/map_sheets.h"
#include "isles-grid/forms/characters.h"

namespace {

using isles::CommandLine;
using isles::CommandLineError;
using isles::KnownOption;

// The option an argument names, its "=VALUE" aside; nullptr when none.
const KnownOption* findOption(std::string_view name, isles::OptionSet gridOptions) {
  for (const KnownOption& known : isles::kOptions) {
    // A grid option the program lacks is passed over here, so takeOption reports it as unknown,
    // just like a misspelt name.
    if (known.choosesGrid && !gridOptions.has(known.id)) {
      continue;
    }
    if (name == known.name || (known.shortName != nullptr && name == known.shortName)) {
      return &known;
    }
  }
  return nullptr;
}

// Takes the option at argv[*at] (and its value, when it takes one from the next argument).
// An option given twice keeps its first value, and its second is passed over all the same,
// so that the arguments after it are read as they are meant.
CommandLineError takeOption(int argc, const char* const* argv, int* at,
                            isles::OptionSet gridOptions, CommandLine& line) {
  const char* arg = argv[*at];
  // The first '=' splits the argument: "--figures=8" gives the name "--figures" and the value "8",
  // and any later '=' stays in the value.
  const char* equals = std::strchr(arg, '=');
  const std::string_view name = equals == nullptr
                                    ? std::string_view(arg)
                                    : std::string_view(arg, static_cast<std::size_t>(equals - arg));
  const KnownOption* known = findOption(name, gridOptions);
  if (known == nullptr) {
    return CommandLineError::unknown;
  }
  // The arrays are indexed by the Option's own value, not by its place in kOptions.
  const auto index = static_cast<std::size_t>(known->id);
  const bool twice = line.given[index];
  // Marked before the value is checked, so an option in error still counts as given and wantsBatch
  // can pick the usage line from it.
  line.given[index] = true;
  const char* value = nullptr;
  if (!known->takesValue) {
    if (equals != nullptr && !twice) {
      return CommandLineError::takesNoValue;
    }
  } else if (equals != nullptr) {
    // "--columns=" gives an empty string, not nullptr, and so passes as a value here.
    value = equals + 1;
  } else if (*at + 1 < argc) {
    // The next argument is the value whatever it looks like: in "--figures --csv" the value is
    // "--csv", and --csv is not given. Moving *at onto the value lets the caller's loop step past
    // it.
    value = argv[++*at];
  } else if (!twice) {
    return CommandLineError::needsValue;
  }
  if (twice) {
    return CommandLineError::twice;
  }
  line.value[index] = value;
  return CommandLineError::none;
}

const char* nameOf(isles::Option option) {
  // The result of the search is used unchecked, so every Option needs its entry in kOptions.
  return std::ranges::find(isles::kOptions, option, &KnownOption::id)->name;
}

// The first pair of kExclusiveOptions that the command line gives both of.
void refuseExclusive(CommandLine& line) {
  // The table's order decides the wording, not the command line's: "--etrs89 --grid-datum" still
  // names --grid-datum as the offending option and --etrs89 as the one excluding it.
  for (const isles::ExclusiveOptions& pair : isles::kExclusiveOptions) {
    if (line.has(pair.one) && line.has(pair.other)) {
      line.error = CommandLineError::exclusive;
      line.offending = nameOf(pair.one);
      line.excludedBy = nameOf(pair.other);
      return;
    }
  }
}

}  // namespace

namespace isles {

bool isOption(const char* arg) {
  // "--" alone passes this test too, which is how parseCommandLine's loop gets to see
  // kEndOfOptions. Short names must match whole.
  return std::strncmp(arg, "--", 2) == 0 ||
         std::ranges::any_of(kOptions, [arg](const KnownOption& known) {
           return known.shortName != nullptr && std::strcmp(arg, known.shortName) == 0;
         });
}

// `argc` counts the program's name, so it must be at least 1: reading starts at argv[1].
CommandLine parseCommandLine(int argc, const char* const* argv, OptionSet gridOptions) {
  CommandLine line;
  int at = 1;
  bool endOfOptions = false;
  // Read on past an error, so that the options and the input say which form of the
  // command was meant, and its usage line is the one shown.
  for (; at < argc && isOption(argv[at]); ++at) {
    // Tested before takeOption, which would find no such name and call it unknown.
    if (std::strcmp(argv[at], kEndOfOptions) == 0) {
      endOfOptions = true;
      ++at;
      break;
    }
    // Kept before the call, since takeOption may move `at` on to the value; the error then names
    // the option as typed, any "=VALUE" included.
    const char* arg = argv[at];
    const CommandLineError error = takeOption(argc, argv, &at, gridOptions, line);
    if (error != CommandLineError::none && line.error == CommandLineError::none) {
      line.error = error;
      line.offending = arg;
    }
  }
  // `at` never passes argc, as takeOption moves it only when another argument exists; with nothing
  // left the input is empty.
  line.input = std::span<const char* const>(argv + at, static_cast<std::size_t>(argc - at));
  if (line.error != CommandLineError::none) {
    return line;
  }
  for (const char* arg : line.input) {
    if (!endOfOptions && isOption(arg)) {
      line.error = CommandLineError::afterInput;
      line.offending = arg;
      return line;
    }
  }
  // Reached only when no earlier error was found, so it cannot overwrite one.
  refuseExclusive(line);
  return line;
}

void printUsageLine(const char* help, std::string_view form, std::string_view lead) {
  std::string_view rest(help);
  std::string_view usageLead = kUsageLead;
  // Only the unbroken run of usage lines that opens the text is searched: the first must begin
  // with kUsageLead, the later ones with kUsageOrLead, and any other line ends the search.
  while (isles::forms::startsWith(rest, usageLead)) {
    // A last line without a newline makes find return npos; the clamp ends the line at the text's
    // end.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line(rest.data() + usageLead.size(), end - usageLead.size());
    // The form follows the program's name.
    const std::size_t space = line.find(' ');
    // In "geoalbion --batch FILE" the space is at 9, so the form starts at 10. A line with no
    // space has its form start at the line's end.
    const std::size_t formAt = space == std::string_view::npos ? line.size() : space + 1;
    if (isles::forms::startsWith(isles::forms::part(line, formAt), form)) {
      std::printf("%.*s%.*s\n", static_cast<int>(lead.size()), lead.data(),
                  static_cast<int>(line.size()), line.data());
      return;
    }
    rest.remove_prefix(std::min(end + 1, rest.size()));
    usageLead = kUsageOrLead;
  }
}

void printRefusal(std::string_view lead, std::string_view words) {
  std::printf("%.*s%.*s\n", static_cast<int>(lead.size()), lead.data(),
              static_cast<int>(words.size()), words.data());
}

void printMapSheets(double easting, double northing) {
  for (const SheetSeries* series : kSheetSeries) {
    char names[kSheetNamesCapacity];
    const std::size_t length =
        writeSheetNames(*series, sheetsAt(*series, easting, northing), names);
    // A length of 0 means no sheet shows the point, and "none" is printed in place of the buffer.
    std::printf("OS %s (%s): %s\n", series->name, series->scale, length > 0 ? names : "none");
  }
}

void printCommandLineError(const CommandLine& commandLine) {
  // Set by the cases that share the closing printf; those with a wording of their own print it and
  // return.
  const char* what = "";
  switch (commandLine.error) {
    case CommandLineError::none:
      return;
    case CommandLineError::unknown:
      std::printf("Error: unknown option '%s'\n", commandLine.offending);
      return;
    case CommandLineError::twice:
      what = "given twice";
      break;
    case CommandLineError::afterInput:
      what = "after the input: options come first";
      break;
    case CommandLineError::needsValue:
      what = "needs a value";
      break;
    case CommandLineError::takesNoValue:
      what = "takes no value";
      break;
    case CommandLineError::exclusive:
      std::printf("Error: option '%s' cannot go with '%s'\n", commandLine.offending,
                  commandLine.excludedBy);
      return;
  }
  std::printf("Error: option '%s' %s\n", commandLine.offending, what);
}

bool handleInfoOption(const CommandLine& commandLine, const char* name, const char* help,
                      const char* helpTail) {
  // Help is tested first, so it wins when --version is given as well.
  if (commandLine.has(Option::help)) {
    std::fputs(help, stdout);
    std::fputs(helpTail, stdout);
    return true;
  }
  if (commandLine.has(Option::version)) {
    std::printf("%s (isles-grid) %s\n", name, ISLES_GRID_VERSION);
    return true;
  }
  return false;
}

}  // namespace isles
