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
  isles::printGeoToGridUsage(program, args);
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

// The line of a reference or a recording square that falls off the grid, in place of it.
void printOffGrid(std::string_view what) {
  const std::string_view lead = isles::kRefusalLead;
  std::printf("%.*s%.*s %s\n", static_cast<int>(lead.size()), lead.data(),
              static_cast<int>(what.size()), what.data(), isles::kReferenceOffGrid);
}

// Prints the line of the reference with `figures` digits by `rule`, or in its place the
// line that says it falls off the grid; false for that.
bool printReference(const GridDef& grid, double easting, double northing, int figures,
                    isles::ReferenceRule rule) {
  const isles::GridReference ref =
      isles::locateGridReference(grid, easting, northing, figures, rule);
  char what[sizeof "10-figure"];
  std::snprintf(what, sizeof what, "%d-figure", figures);
  if (ref.status != isles::PlacementStatus::ok) {
    printOffGrid(what);
    return false;
  }
  std::printf("%s grid reference is: %.*s", what, ref.letterCount, ref.square);
  if (ref.digits > 0) {
    std::printf(" %0*d%0*d", ref.digits, ref.easting, ref.digits, ref.northing);
  }
  std::putchar('\n');
  return true;
}

// Prints the line of the recording square that holds the position, or in its place the
// line that says it falls off the grid; false for that.
bool printRecordingSquare(const GridDef& grid, double easting, double northing,
                          isles::RecordingSquare kind) {
  const char* what = kind == isles::RecordingSquare::quadrant ? "5 km quadrant" : "2 km tetrad";
  char text[isles::kRecordingSquareCapacity];
  if (isles::formatRecordingSquare(grid, easting, northing, kind, text).status !=
      isles::PlacementStatus::ok) {
    printOffGrid(what);
    return false;
  }
  std::printf("%s is: %s\n", what, text);
  return true;
}

// Echoes, converts and reports the position, with the results asked for; gives the run's
// status.
int convert(const isles::GeoToGridProgram& program, const isles::Conversion& conversion,
            const Position& p, const isles::GridResults& results) {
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
  return PUTREF(grid, easting, northing, results) ? isles::kStatusResult
                                                 : isles::kStatusNoResult;
}

}  // namespace

namespace isles {

void printGeoToGridUsage(const GeoToGridProgram& program, std::span<const char* const> args) {
  const bool allNumbers = leadingNumberArguments(args) == std::min(args.size(), kSixNumbers);
  const bool sixNumbers = args.empty() || (allNumbers && args.size() != 2);
  const bool written = !sixNumbers;
  if (sixNumbers || args.size() >= kSixNumbers) {
    std::printf("Usage: %s longitude-degrees longitude-minutes longitude-seconds"
                " latitude-degrees latitude-minutes latitude-seconds\n",
                program.name);
  }
  if (written) {
    printUsageLine(program.help, "LATITUDE", args.size() >= kSixNumbers ? kUsageOrLead : kUsageLead);
  }
}

int runGeoToGrid(const GeoToGridProgram& program, int argc, const char* const* argv) {
  const CommandLine commandLine = parseCommandLine(argc, argv, gridOptions(program.grids));
  if (commandLine.error != CommandLineError::none) {
    printCommandLineRefusal(commandLine, program.help,
                            [&] { printGeoToGridUsage(program, commandLine.input); });
    return finalStatus(kStatusRefused);
  }
  if (handleInfoOption(commandLine, program.name, program.help, kGeoToGridHelpTail)) {
    return finalStatus(kStatusResult);
  }
  if (wantsBatch(commandLine) || givesOptionNotTaken(ProgramFamily::geoToGrid, program.grids, commandLine)) {
    return finalStatus(runGeoToGridBatch(program, commandLine));
  }
  GridResults results{.figures = kNoFigures};
  if (!readGridResults(commandLine, results)) {
    printGeoToGridUsage(program, commandLine.input);
    return finalStatus(kStatusRefused);
  }
  const Conversion conversion = chooseConversion(program.grids, commandLine);
  printStartUp(program, conversion);
  Position p{};
  if (!takePosition(program, commandLine.input, p)) {
    return finalStatus(kStatusRefused);
  }
  return finalStatus(convert(program, conversion, p, results));
}

}  // namespace isles

bool PUTREF(const GridDef& grid, double easting, double northing,
            const isles::GridResults& results) {
  if (grid.squares == nullptr) {
    return true;
  }
  bool printed = printReference(grid, easting, northing, 6, results.rule);
  printed = printReference(grid, easting, northing, 8, results.rule) && printed;
  if (results.figures != isles::kNoFigures && results.figures != 6 && results.figures != 8) {
    printed = printReference(grid, easting, northing, results.figures, results.rule) && printed;
  }
  if (results.quadrant) {
    printed = printRecordingSquare(grid, easting, northing, isles::RecordingSquare::quadrant) &&
              printed;
  }
  if (results.tetrad) {
    printed = printRecordingSquare(grid, easting, northing, isles::RecordingSquare::tetrad) &&
              printed;
  }
  if (results.sheets) {
    isles::printMapSheets(easting, northing);
  }
  return printed;
}
