// SPDX-License-Identifier: MIT
#include "geo_to_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "batch_programs.h"
#include "cli.h"
#include "core/conversion.h"
#include "core/reasons.h"
#include "grid_choice.h"
#include "isles-grid/func.h"

namespace {

using isles::Position;

void printStartUp(const isles::GeoToGridProgram& program, const isles::Conversion& conversion) {
  std::printf("\n%s: latitude and longitude to grid (isles-grid %s)\n", program.name,
              ISLES_GRID_VERSION);
  std::puts("Program for conversion of latitude and longitude to co-ordinates of");
  std::puts(program.descriptionTail);
  if (const char* line = isles::conversionLine(conversion)) {
    std::puts(line);
  }
}

constexpr std::size_t kSixNumbers = 6;

// The usage of the single run's form that `args` were given in: the six numbers (or the
// prompts, with none), a written position, or both for six words or more that are not six
// numbers, which may be either.
void printRunUsage(const isles::GeoToGridProgram& program, std::span<const char* const> args) {
  const bool allNumbers =
      isles::leadingNumberArguments(args) == std::min(args.size(), kSixNumbers);
  const bool sixNumbers = args.empty() || (allNumbers && args.size() != 2);
  const bool written = !sixNumbers;
  if (sixNumbers || args.size() >= kSixNumbers) {
    std::printf("Usage: %s longitude-degrees longitude-minutes longitude-seconds"
                " latitude-degrees latitude-minutes latitude-seconds\n",
                program.name);
  }
  if (written) {
    isles::printUsageLine(program.help, "LATITUDE",
                          args.size() >= kSixNumbers ? isles::kUsageOrLead : isles::kUsageLead);
  }
}

// The six-number command line, each of the first six arguments a whole decimal number
// (see leadingNumberArguments), valued as strtod values it; arguments after the sixth are
// ignored.
Position positionFromArguments(std::span<const char* const> args) {
  return {isles::decimalPrefixToDouble(args[0]), isles::decimalPrefixToDouble(args[1]),
          isles::decimalPrefixToDouble(args[2]), isles::decimalPrefixToDouble(args[3]),
          isles::decimalPrefixToDouble(args[4]), isles::decimalPrefixToDouble(args[5])};
}

double ask(const char* prompt, isles::Range range) {
  std::fputs(prompt, stdout);
  return GETSING(range.low, range.high);
}

Position positionFromPrompts(const isles::GeoToGridProgram& program) {
  Position p{};
  p.lonDeg = ask(program.degreesPrompt, program.prompts.longitude);
  p.lonMin = ask("Enter longitude minutes > ", MINSEC_RANGE);
  p.lonSec = ask("Enter longitude seconds > ", MINSEC_RANGE);
  p.latDeg = ask("\nEnter latitude degrees > ", program.prompts.latitude);
  p.latMin = ask("Enter latitude minutes > ", MINSEC_RANGE);
  p.latSec = ask("Enter latitude seconds > ", MINSEC_RANGE);
  return p;
}

// Echoes the position as the six values give it, normalised by GETSEC.
void echoPosition(const isles::GeoToGridProgram& program, const isles::DecimalPosition& d) {
  double degrees = 0;
  double minutes = 0;
  double seconds = 0;
  GETSEC(d.lonEchoed, &degrees, &minutes, &seconds);
  std::printf("%sLongitude %3.0f degrees %3.0f minutes %6.3f seconds %c\n", program.echoLead,
              degrees, minutes, seconds, d.west ? 'W' : 'E');
  GETSEC(d.lat, &degrees, &minutes, &seconds);
  std::printf("Latitude %4.0f degrees %3.0f minutes %6.3f seconds N\n\n", degrees, minutes,
              seconds);
}

// The range test, northing first; prints the one message of a position off the grid.
bool passesRangeTest(const GridDef& grid, double easting, double northing) {
  const isles::RangeStatus range = isles::rangeTest(grid, easting, northing);
  if (range != isles::RangeStatus::onGrid) {
    isles::printRefusal(isles::kRefusalLead, isles::rangeReason(range));
  }
  return range == isles::RangeStatus::onGrid;
}

// Prints the refusal of the position on the command line, `joined` the status of its
// arguments read as one written position, and the usage line. Six or more arguments that
// are not six numbers name the first word that is no number as well.
void refusePosition(const isles::GeoToGridProgram& program, std::span<const char* const> args,
                    isles::PositionStatus joined) {
  if (args.size() >= kSixNumbers) {
    const std::size_t word = isles::leadingNumberArguments(args);
    char room[isles::kArgumentReasonRoom];
    isles::printRefusal(isles::kRefusalLead,
                        isles::notNumberReason(word, args[word], joined, room));
  } else {
    isles::printRefusal(isles::kRefusalLead, isles::positionReason(joined));
  }
  printRunUsage(program, args);
}

// The position from the prompts, the six numbers, or the arguments joined as one written
// position; false, with the refusal and the usage line printed, for anything else.
bool takePosition(const isles::GeoToGridProgram& program, std::span<const char* const> args,
                  Position& p) {
  if (args.empty()) {
    p = positionFromPrompts(program);
    return true;
  }
  if (isles::leadingNumberArguments(args) == kSixNumbers) {
    p = positionFromArguments(args);
    return true;
  }
  const isles::PositionParse parsed = isles::parsePositionArguments(args);
  if (parsed.status != isles::PositionStatus::ok) {
    refusePosition(program, args, parsed.status);
    return false;
  }
  p = isles::sixNumbersFor(program.longitudeSign, parsed);
  return true;
}

// Prints the line of the reference with `figures` digits, or in its place the line that
// says it falls off the grid; false for that.
bool printReference(const GridDef& grid, double easting, double northing, int figures) {
  const isles::GridReference ref = isles::locateGridReference(grid, easting, northing, figures);
  if (ref.status != isles::PlacementStatus::ok) {
    const std::string_view lead = isles::kRefusalLead;
    std::printf("%.*s%d-figure %s\n", static_cast<int>(lead.size()), lead.data(), figures,
                isles::kReferenceOffGrid);
    return false;
  }
  std::printf("%d-figure grid reference is: %.*s %0*d%0*d\n", figures, ref.letterCount,
              ref.square, ref.digits, ref.easting, ref.digits, ref.northing);
  return true;
}

// Echoes, converts and reports the position, with one more reference of `figures` digits
// (0 for none); gives the run's status.
int convert(const isles::GeoToGridProgram& program, const isles::Conversion& conversion,
            const Position& p, int figures) {
  const isles::DecimalPosition d = isles::decimalPosition(program.longitudeSign, p);
  echoPosition(program, d);

  const isles::GridResult onGrid = isles::toGrid(conversion, d.lat, d.lon);
  if (onGrid.status != isles::DatumStatus::ok) {
    isles::printRefusal(isles::kRefusalLead, isles::datumReason(conversion, onGrid.status));
    return isles::kStatusNoResult;
  }
  const GridDef& grid = conversion.grid();
  const double easting = onGrid.easting;
  const double northing = onGrid.northing;
  std::printf("Easting is %.3f metres\nNorthing is %.3f metres\n\n", easting, northing);
  if (!passesRangeTest(grid, easting, northing)) {
    return isles::kStatusNoResult;
  }
  return PUTREF(grid, easting, northing, figures) ? isles::kStatusResult
                                                 : isles::kStatusNoResult;
}

}  // namespace

namespace isles {

int runGeoToGrid(const GeoToGridProgram& program, int argc, const char* const* argv) {
  const CommandLine commandLine = parseCommandLine(argc, argv, gridOptions(program.grids));
  if (commandLine.error != CommandLineError::none) {
    printCommandLineError(commandLine);
    if (wantsBatch(commandLine)) {
      printBatchUsage(program.help, commandLine);
    } else {
      printRunUsage(program, commandLine.input);
    }
    return finalStatus(kStatusRefused);
  }
  if (handleInfoOption(commandLine, program.name, program.help, kGeoToGridHelpTail)) {
    return finalStatus(kStatusResult);
  }
  if (wantsBatch(commandLine)) {
    return finalStatus(runGeoToGridBatch(program, commandLine));
  }
  int figures = 0;
  if (!readFigures(commandLine, figures)) {
    printRunUsage(program, commandLine.input);
    return finalStatus(kStatusRefused);
  }
  const Conversion conversion = chooseConversion(program.grids, commandLine);
  printStartUp(program, conversion);
  Position p{};
  if (!takePosition(program, commandLine.input, p)) {
    return finalStatus(kStatusRefused);
  }
  return finalStatus(convert(program, conversion, p, figures));
}

}  // namespace isles

bool PUTREF(const GridDef& grid, double easting, double northing, int figures) {
  if (grid.squares == nullptr) {
    return true;
  }
  bool printed = printReference(grid, easting, northing, 6);
  printed = printReference(grid, easting, northing, 8) && printed;
  if (figures != 0 && figures != 6 && figures != 8) {
    printed = printReference(grid, easting, northing, figures) && printed;
  }
  return printed;
}
