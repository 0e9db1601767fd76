// SPDX-License-Identifier: MIT
// The command-line parser (parseCommandLine) on arbitrary arguments: the input split at NUL
// bytes into argv, with the grid options the input chooses.
//
// Properties: with no error, the arguments before the input are exactly the options given
// (each known to the program, once, with its value from "=VALUE" or the next argument, and
// the options that take none without one), and then "--" if it ended them, no argument of
// the input is an option unless "--" came before it, and no two exclusive options are both
// given; with an error, the argument at fault is named, and
// it is an argument of the command line or (two exclusive options) an option's name.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "fuzz_support.h"

namespace {

using isles::fuzz::require;

bool isArgument(const char* text, const std::vector<const char*>& argv) {
  return std::ranges::find(argv, text) != argv.end();
}

bool isOptionName(const char* text) {
  return std::ranges::find(isles::kOptions, text, &isles::KnownOption::name) !=
         std::end(isles::kOptions);
}

const isles::KnownOption* named(std::string_view name, isles::OptionSet gridOptions) {
  for (const isles::KnownOption& known : isles::kOptions) {
    const bool taken = !known.choosesGrid || gridOptions.has(known.id);
    if (taken && (name == known.name || (known.shortName != nullptr && name == known.shortName))) {
      return &known;
    }
  }
  return nullptr;
}

// Walks the options before the input as given, and checks each against what was read.
void checkOptions(const std::vector<const char*>& argv, const isles::CommandLine& line,
                  isles::OptionSet gridOptions) {
  const std::size_t inputAt = argv.size() - line.input.size();
  require(line.input.data() == argv.data() + inputAt, "the input is the arguments' tail");
  bool seen[isles::kOptionCount] = {};
  bool endOfOptions = false;
  std::size_t at = 1;
  while (at < inputAt) {
    const char* arg = argv[at];
    require(isles::isOption(arg), "only options come before the input");
    if (std::strcmp(arg, isles::kEndOfOptions) == 0) {
      require(at + 1 == inputAt, "-- ends the options, the input after it");
      endOfOptions = true;
      break;
    }
    const char* equals = std::strchr(arg, '=');
    const std::string_view name =
        equals == nullptr ? arg : std::string_view(arg, static_cast<std::size_t>(equals - arg));
    const isles::KnownOption* known = named(name, gridOptions);
    require(known != nullptr, "an option given is known to the program");
    const auto index = static_cast<std::size_t>(known->id);
    require(!seen[index] && line.given[index], "an option given once is given");
    seen[index] = true;
    if (!known->takesValue) {
      require(equals == nullptr && line.value[index] == nullptr, "no value where none is taken");
    } else if (equals != nullptr) {
      require(line.value[index] == equals + 1, "the value after '='");
    } else {
      require(at + 1 < inputAt && line.value[index] == argv[at + 1], "the value that follows");
      ++at;
    }
    ++at;
  }
  for (std::size_t i = 0; i < isles::kOptionCount; ++i) {
    require(seen[i] == line.given[i], "only the options given");
  }
  for (const char* arg : line.input) {
    require(endOfOptions || !isles::isOption(arg), "no option within the input, but after --");
  }
  for (const isles::ExclusiveOptions& pair : isles::kExclusiveOptions) {
    require(!(line.has(pair.one) && line.has(pair.other)), "no two exclusive options");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const auto choice = reader.take<std::uint8_t>();
  isles::OptionSet gridOptions;
  if ((choice & 1) != 0) {
    gridOptions.add(isles::Option::tm75);
  }
  if ((choice & 2) != 0) {
    gridOptions.add(isles::Option::itm);
  }
  std::vector<std::string> words{"program"};
  const std::string rest = reader.rest();
  std::size_t start = 0;
  for (std::size_t nul = rest.find('\0'); start <= rest.size() && !rest.empty();
       nul = rest.find('\0', start)) {
    words.push_back(rest.substr(start, nul - start));
    if (nul == std::string::npos) {
      break;
    }
    start = nul + 1;
  }
  std::vector<const char*> argv;
  argv.reserve(words.size());
  for (const std::string& word : words) {
    argv.push_back(word.c_str());
  }
  const isles::CommandLine line =
      isles::parseCommandLine(static_cast<int>(argv.size()), argv.data(), gridOptions);
  if (line.error == isles::CommandLineError::none) {
    checkOptions(argv, line, gridOptions);
  } else {
    require(line.offending != nullptr, "an error names the argument at fault");
    require(isArgument(line.offending, argv) ||
                (line.error == isles::CommandLineError::exclusive && isOptionName(line.offending) &&
                 line.excludedBy != nullptr && isOptionName(line.excludedBy)),
            "the argument at fault is one of the command line's");
  }
  return 0;
}
