// SPDX-License-Identifier: MIT
#include "batch_programs.h"

#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <span>
#include <string_view>

#include "batch/batch.h"
#include "batch/csv_batch.h"
#include "conversion.h"
#include "forms/text_forms.h"
#include "isles-grid/func.h"
#include "reasons.h"

namespace {

using isles::BatchLine;
using isles::CommandLine;
using isles::LineResult;
using isles::Option;

enum class Family { geoToGrid, gridToGeo };

constexpr int kDefaultFigures = 8;

// The result columns that CSV mode appends to each row (before "error"). geoalbion's rows
// feed albiongeo's as they stand: albiongeo reads "easting" and "northing", the exact
// figures, before "gridref".
constexpr std::string_view kGridColumns[] = {"easting", "northing", "gridref"};
constexpr std::string_view kGridColumnsWithoutSquares[] = {"easting", "northing"};
constexpr std::string_view kPositionColumns[] = {"latitude", "longitude"};

LineResult noResult(std::string_view words) { return {isles::kStatusNoResult, words}; }

// ---- geoalbion, geohibern ----------------------------------------------------------------

class GeoToGridConverter final : public isles::BatchConverter {
 public:
  GeoToGridConverter(isles::LongitudeSign longitudeSign, const isles::Conversion& conversion,
                     int figures)
      : longitudeSign_(longitudeSign), conversion_(conversion), figures_(figures) {}

  LineResult convert(std::string_view text, BatchLine& fields) override {
    double lat = 0;
    double lon = 0;
    if (!isles::readDecimalPair(text, lat, lon)) {
      const isles::PositionParse parsed = isles::parsePosition(text);
      if (parsed.status != isles::PositionStatus::ok) {
        return {isles::kStatusRefused, isles::positionReason(parsed.status)};
      }
      // The six values as the program's own sign rule reads them, then the decimal degrees
      // exactly as the single run forms them, so that both project the same doubles.
      const isles::DecimalPosition d =
          isles::decimalPosition(longitudeSign_, isles::sixNumbersFor(longitudeSign_, parsed));
      lat = d.lat;
      lon = d.lon;
    }
    const isles::GridResult onGrid = isles::toGrid(conversion_, lat, lon);
    if (onGrid.status != isles::DatumStatus::ok) {
      return noResult(isles::datumReason(conversion_, onGrid.status));
    }
    const GridDef& grid = conversion_.grid();
    const isles::RangeStatus range = isles::rangeTest(grid, onGrid.easting, onGrid.northing);
    if (range != isles::RangeStatus::onGrid) {
      return noResult(isles::rangeReason(range));
    }
    fields.fixed(onGrid.easting, 3);
    fields.fixed(onGrid.northing, 3);
    if (grid.squares == nullptr) {
      return {isles::kStatusResult, {}};  // its easting and northing are its reference
    }
    char reference[isles::kBatchReferenceCapacity];
    const isles::BatchReference written =
        isles::formatBatchReference(grid, onGrid.easting, onGrid.northing, figures_, reference);
    if (written.status != isles::BatchReferenceStatus::ok) {
      // On the grid, but rounded past its north edge (or the GB east edge): the square
      // the reference would name is in no table. The fields written are dropped.
      return {isles::kStatusNoResult, "reference falls off the grid"};
    }
    fields.field({reference, written.length});
    return {isles::kStatusResult, {}};
  }

 private:
  isles::LongitudeSign longitudeSign_;  // how the six numbers are read
  isles::Conversion conversion_;
  int figures_;
};

// ---- albiongeo, hiberngeo ----------------------------------------------------------------

class GridToGeoConverter final : public isles::BatchConverter {
 public:
  explicit GridToGeoConverter(const isles::Conversion& conversion) : conversion_(conversion) {}

  LineResult convert(std::string_view text, BatchLine& fields) override {
    const isles::ReferenceParse parsed = isles::parseReference(conversion_.grid(), text);
    if (parsed.status != isles::ReferenceStatus::ok) {
      // The words are written into reason_, which holds them until the next line.
      return {isles::kStatusRefused, isles::referenceReason(parsed, reason_)};
    }
    const isles::Etrs89Result position =
        isles::fromGrid(conversion_, parsed.easting, parsed.northing);
    if (position.status != isles::DatumStatus::ok) {
      return noResult(isles::datumReason(conversion_, position.status));
    }
    fields.fixed(position.lat, 9);
    fields.fixed(position.lon, 9);
    return {isles::kStatusResult, {}};
  }

 private:
  isles::Conversion conversion_;
  char reason_[isles::kReasonRoom] = {};  // a refused line's reason
};

// ---- The command line --------------------------------------------------------------------

// The usage lines of batch mode, as --help prints them.
void printBatchUsage(const char* name, Family family) {
  const char* figures = family == Family::geoToGrid ? " [--figures N]" : "";
  std::printf("Usage: %s --batch%s\n", name, figures);
  std::printf("  or:  %s --csv [--columns NAMES] [--delimiter C]%s\n", name, figures);
}

// The figures a --figures value asks for: 2, 4, 6, 8 or 10 as written; 0 for anything else.
int figuresOf(std::string_view value) {
  if (value.empty() || value[0] == '0') {
    return 0;
  }
  int figures = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), figures);
  const bool whole = error == std::errc() && end == value.data() + value.size();
  return whole && figures >= 2 && figures <= 10 && figures % 2 == 0 ? figures : 0;
}

struct BatchOptions {
  int figures = kDefaultFigures;
  std::string_view columns;  // the --columns list; empty for the default names
  char delimiter = ',';
};

// Reads --delimiter: one byte, or "tab". A quote or a line end would make rows unreadable.
bool readDelimiter(const CommandLine& commandLine, BatchOptions& options) {
  if (!commandLine.has(Option::delimiter)) {
    return true;
  }
  if (!commandLine.has(Option::csv)) {
    std::puts("Error: option '--delimiter' needs --csv");
    return false;
  }
  const std::string_view value = commandLine.valueOf(Option::delimiter);
  if (value == "tab") {
    options.delimiter = '\t';
    return true;
  }
  if (value.size() != 1 || value[0] == '"' || value[0] == '\n' || value[0] == '\r') {
    std::printf("Error: --delimiter takes one character (not a quote) or 'tab', not '%s'\n",
                commandLine.valueOf(Option::delimiter));
    return false;
  }
  options.delimiter = value[0];
  return true;
}

// Reads the batch options of `commandLine`; false, with the refusal printed, when they do
// not belong together or a value is not one taken.
bool readBatchOptions(const char* name, Family family, const CommandLine& commandLine,
                      BatchOptions& options) {
  const bool batch = commandLine.has(Option::batch) || commandLine.has(Option::csv);
  if (commandLine.has(Option::columns) && !commandLine.has(Option::csv)) {
    std::puts("Error: option '--columns' needs --csv");
    return false;
  }
  if (commandLine.has(Option::figures)) {
    if (family == Family::gridToGeo) {
      std::printf("Error: option '--figures' is not taken: %s prints no reference\n", name);
      return false;
    }
    if (!batch) {
      std::puts("Error: option '--figures' needs --batch or --csv");
      return false;
    }
    options.figures = figuresOf(commandLine.valueOf(Option::figures));
    if (options.figures == 0) {
      std::printf("Error: --figures takes 2, 4, 6, 8 or 10, not '%s'\n",
                  commandLine.valueOf(Option::figures));
      return false;
    }
  }
  if (commandLine.has(Option::columns)) {
    options.columns = commandLine.valueOf(Option::columns);
    if (!isles::validCsvColumnList(options.columns)) {
      std::printf("Error: --columns takes one or two column names separated by a comma, not '%s'\n",
                  commandLine.valueOf(Option::columns));
      return false;
    }
  }
  if (!readDelimiter(commandLine, options)) {
    return false;
  }
  if (!commandLine.input.empty()) {
    std::printf("Error: batch mode reads standard input, not the command line ('%s')\n",
                commandLine.input[0]);
    return false;
  }
  return true;
}

// Converts standard input to its end, lines or, with --csv, CSV rows.
int runOnStandardStreams(const CommandLine& commandLine, const BatchOptions& options,
                         isles::BatchConverter& converter, isles::CsvWants wants,
                         std::span<const std::string_view> resultColumns) {
  // A parent may have left SIGPIPE ignored; a filter whose reader has gone should end.
  std::signal(SIGPIPE, SIG_DFL);
  if (!commandLine.has(Option::csv)) {
    return isles::runBatch(STDIN_FILENO, STDOUT_FILENO, converter);
  }
  const isles::CsvRequest request{wants, options.columns, resultColumns, options.delimiter};
  return isles::runCsvBatch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, converter, request);
}

}  // namespace

namespace isles {

bool wantsBatch(const CommandLine& commandLine) {
  return commandLine.has(Option::batch) || commandLine.has(Option::csv) ||
         commandLine.has(Option::figures) || commandLine.has(Option::columns) ||
         commandLine.has(Option::delimiter);
}

int runGeoToGridBatch(const GeoToGridProgram& program, const CommandLine& commandLine) {
  BatchOptions options;
  if (!readBatchOptions(program.name, Family::geoToGrid, commandLine, options)) {
    printBatchUsage(program.name, Family::geoToGrid);
    return kStatusRefused;
  }
  const Conversion conversion = chooseConversion(program.grids, commandLine);
  GeoToGridConverter converter(program.longitudeSign, conversion, options.figures);
  const bool lettered = conversion.grid().squares != nullptr;
  return runOnStandardStreams(commandLine, options, converter, CsvWants::position,
                              lettered ? std::span<const std::string_view>(kGridColumns)
                                       : kGridColumnsWithoutSquares);
}

int runGridToGeoBatch(const GridToGeoProgram& program, const CommandLine& commandLine) {
  BatchOptions options;
  if (!readBatchOptions(program.name, Family::gridToGeo, commandLine, options)) {
    printBatchUsage(program.name, Family::gridToGeo);
    return kStatusRefused;
  }
  GridToGeoConverter converter(chooseConversion(program.grids, commandLine));
  return runOnStandardStreams(commandLine, options, converter, CsvWants::reference,
                              kPositionColumns);
}

}  // namespace isles
