// SPDX-License-Identifier: MIT
#include "batch_programs.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <span>
#include <string_view>

#include "core/conversion.h"
#include "core/point_conversion.h"
#include "core/reasons.h"
#include "grid_choice.h"
#include "isles-grid/forms/text_forms.h"
#include "isles-grid/func.h"
#include "named_files.h"
#include "stream/batch.h"
#include "stream/batch_converters.h"
#include "stream/batch_signals.h"
#include "stream/csv_batch.h"
#include "stream/csv_options.h"

namespace {

using isles::CommandLine;
using isles::Option;
using Family = isles::ProgramFamily;

// The options that a program does not take, by its family or its own grid, and why, as
// its refusal says.
struct OptionNotTaken {
  Option option;
  bool (*refusedBy)(Family family, const isles::GridVariant& ownGrid);
  const char* why;
};

constexpr bool printsNoReference(Family family, const isles::GridVariant& /*ownGrid*/) {
  return family == Family::gridToGeo;
}
constexpr bool readsNoReference(Family family, const isles::GridVariant& /*ownGrid*/) {
  return family == Family::geoToGrid;
}
constexpr bool hasNoMapSheets(Family /*family*/, const isles::GridVariant& ownGrid) {
  return !ownGrid.mapSheets;
}

constexpr OptionNotTaken kOptionsNotTaken[] = {
    {Option::figures, printsNoReference, "prints no reference"},
    {Option::truncate, printsNoReference, "prints no reference"},
    {Option::quadrant, printsNoReference, "prints no reference"},
    {Option::tetrad, printsNoReference, "prints no reference"},
    {Option::centre, readsNoReference, "reads no reference"},
    {Option::sheets, hasNoMapSheets,
     "shows no map sheet: the Landranger and Explorer sheets are of Great Britain"},
};

// The first option of the command line that a program of the family with `grids` (its
// own first) does not take; nullptr when none.
const OptionNotTaken* optionNotTaken(Family family, std::span<const isles::GridVariant> grids,
                                     const CommandLine& commandLine) {
  for (const OptionNotTaken& entry : kOptionsNotTaken) {
    if (commandLine.has(entry.option) && entry.refusedBy(family, grids.front())) {
      return &entry;
    }
  }
  return nullptr;
}

const char* nameOf(Option option) {
  return std::ranges::find(isles::kOptions, option, &isles::KnownOption::id)->name;
}

// ---- The command line --------------------------------------------------------------------

struct BatchOptions {
  isles::GridResults results;
  std::string_view columns;  // the --columns list; empty for the default names
  char delimiter = ',';
  bool decimalComma = false;
};

// Reads --delimiter by the one rule of every face (readDelimiter).
bool readDelimiter(const CommandLine& commandLine, BatchOptions& options) {
  if (!commandLine.has(Option::delimiter)) {
    return true;
  }
  if (!commandLine.has(Option::csv)) {
    std::puts("Error: option '--delimiter' needs --csv");
    return false;
  }
  const isles::DelimiterChoice choice = isles::readDelimiter(commandLine.valueOf(Option::delimiter));
  switch (choice.status) {
    case isles::DelimiterStatus::ok:
      options.delimiter = choice.delimiter;
      return true;
    case isles::DelimiterStatus::notOneCharacter:
      std::printf("Error: --delimiter takes one character (not a quote) or 'tab', not '%s'\n",
                  commandLine.valueOf(Option::delimiter));
      return false;
    case isles::DelimiterStatus::numberCharacter:
      std::printf("Error: --delimiter '%s' is a character of the numbers written: choose another\n",
                  commandLine.valueOf(Option::delimiter));
      return false;
  }
  return false;
}

// Reads --decimal-comma. A comma named as the delimiter is refused here; a file's own
// sep=, line is refused when the run reads it.
bool readDecimalComma(const CommandLine& commandLine, BatchOptions& options) {
  if (!commandLine.has(Option::decimalComma)) {
    return true;
  }
  if (!commandLine.has(Option::csv)) {
    std::puts("Error: option '--decimal-comma' needs --csv");
    return false;
  }
  if (commandLine.has(Option::delimiter) && options.delimiter == ',') {
    std::puts("Error: option '--decimal-comma' needs a --delimiter other than the comma");
    return false;
  }
  options.decimalComma = true;
  return true;
}

// Reads the batch options of `commandLine`; false, with the refusal printed, when they do
// not belong together or a value is not one taken.
bool readBatchOptions(const char* name, Family family, std::span<const isles::GridVariant> grids,
                      const CommandLine& commandLine, BatchOptions& options) {
  if (commandLine.has(Option::columns) && !commandLine.has(Option::csv)) {
    std::puts("Error: option '--columns' needs --csv");
    return false;
  }
  if (const OptionNotTaken* notTaken = optionNotTaken(family, grids, commandLine)) {
    std::printf("Error: option '%s' is not taken: %s %s\n", nameOf(notTaken->option), name,
                notTaken->why);
    return false;
  }
  if (!isles::readGridResults(commandLine, options.results)) {
    return false;
  }
  if (commandLine.has(Option::columns)) {
    options.columns = commandLine.valueOf(Option::columns);
    if (!isles::validCsvColumnList(options.columns)) {
      std::printf("Error: --columns takes one or two column names or numbers (from 1) separated by"
                  " a comma, not '%s'\n",
                  commandLine.valueOf(Option::columns));
      return false;
    }
  }
  if (!readDelimiter(commandLine, options) || !readDecimalComma(commandLine, options)) {
    return false;
  }
  if (commandLine.has(Option::batch) && commandLine.has(Option::csv)) {
    std::puts("Error: option '--csv' cannot go with '--batch'");
    return false;
  }
  if (commandLine.has(Option::csv) && commandLine.input.size() > 1) {
    std::printf("Error: --csv reads one file, not also '%s'\n", commandLine.input[1]);
    return false;
  }
  return true;
}

// A position from a phone or a web map is ETRS89, some 100 m from where it lands when taken
// on the grid's own datum, and nothing in batch output shows it: unless a datum option
// says which is meant, one line on standard error names the one taken. A grid on ETRS89
// (ITM) takes GPS positions either way, and has nothing to say.
void noticeDatum(const char* name, const CommandLine& commandLine,
                 const isles::Conversion& conversion) {
  if (isles::datumChosen(commandLine) || conversion.variant->ownDatumWords == nullptr) {
    return;
  }
  std::fprintf(stderr,
               "%s: latitude and longitude on %s; GPS and web-map positions need --etrs89"
               " (--grid-datum takes this datum without this line)\n",
               name, conversion.variant->ownDatumWords);
}

// Converts the files named, or standard input, to their end: lines or, with --csv, the CSV
// rows of one file.
int runOnStandardStreams(const char* name, const CommandLine& commandLine,
                         const BatchOptions& options, const isles::Conversion& conversion,
                         isles::BatchConverter& converter, isles::CsvWants wants,
                         std::span<const std::string_view> resultColumns) {
  // A parent may have left SIGPIPE ignored; a filter whose reader has gone should end.
  std::signal(SIGPIPE, SIG_DFL);
  // SIGINT, SIGTERM and SIGHUP end the run after the last whole line, by that signal.
  isles::catchStopSignals();
  if (!isles::filesReadable(name, commandLine.input)) {
    return isles::kStatusRefused;
  }
  noticeDatum(name, commandLine, conversion);
  isles::NamedFiles input(name, commandLine.input);
  if (!commandLine.has(Option::csv)) {
    const int status = isles::runBatch(input, STDOUT_FILENO, STDERR_FILENO, converter);
    isles::endByStopSignal();
    return status;
  }
  const int fd = input.next();
  if (fd < 0) {
    isles::endByStopSignal();  // a signal while the file was being opened
    return isles::kStatusRefused;
  }
  const isles::CsvRequest request{wants, options.columns, resultColumns, options.delimiter,
                                  options.decimalComma};
  const int status = isles::runCsvBatch(fd, STDOUT_FILENO, STDERR_FILENO, converter, request);
  input.close();
  isles::endByStopSignal();
  return status;
}

}  // namespace

namespace isles {

bool wantsBatch(const CommandLine& commandLine) {
  return commandLine.has(Option::batch) || commandLine.has(Option::csv) ||
         commandLine.has(Option::columns) || commandLine.has(Option::delimiter) ||
         commandLine.has(Option::decimalComma);
}

bool givesOptionNotTaken(ProgramFamily family, std::span<const GridVariant> grids,
                         const CommandLine& commandLine) {
  return optionNotTaken(family, grids, commandLine) != nullptr;
}

bool readGridResults(const CommandLine& commandLine, GridResults& results) {
  if (commandLine.has(Option::truncate)) {
    results.rule = ReferenceRule::holding;
  }
  results.quadrant = commandLine.has(Option::quadrant);
  results.tetrad = commandLine.has(Option::tetrad);
  results.sheets = commandLine.has(Option::sheets);
  if (!commandLine.has(Option::figures)) {
    return true;
  }
  const char* value = commandLine.valueOf(Option::figures);
  results.figures = isles::figuresOf(value);
  if (results.figures == kNoFigures) {
    std::printf("Error: --figures takes 0, 2, 4, 6, 8 or 10, not '%s'\n", value);
    return false;
  }
  return true;
}

void printBatchUsage(const char* help, const CommandLine& commandLine) {
  const bool batch = commandLine.has(Option::batch);
  if (batch) {
    printUsageLine(help, "--batch");
  }
  if (commandLine.has(Option::csv) || !batch) {
    printUsageLine(help, "--csv", batch ? kUsageOrLead : kUsageLead);
  }
}

// The usage of the form the command line used: batch mode's, or the single run's that
// `printSingleRun` prints, whose options a program does not take are refused here too.
template <typename PrintSingleRun>
void printUsageOfForm(const char* help, const CommandLine& commandLine,
                      const PrintSingleRun& printSingleRun) {
  if (wantsBatch(commandLine)) {
    printBatchUsage(help, commandLine);
  } else {
    printSingleRun();
  }
}

int runGeoToGridBatch(const GeoToGridProgram& program, const CommandLine& commandLine) {
  BatchOptions options;
  if (!readBatchOptions(program.name, Family::geoToGrid, program.grids, commandLine, options)) {
    printUsageOfForm(program.help, commandLine,
                     [&] { printGeoToGridUsage(program, commandLine.input); });
    return kStatusRefused;
  }
  const Conversion conversion = chooseConversion(program.grids, commandLine);
  GeoToGridConverter converter(program.longitudeSign, conversion, options.results);
  return runOnStandardStreams(program.name, commandLine, options, conversion, converter,
                              CsvWants::position, converter.resultColumns());
}

int runGridToGeoBatch(const GridToGeoProgram& program, const CommandLine& commandLine) {
  BatchOptions options;
  if (!readBatchOptions(program.name, Family::gridToGeo, program.grids, commandLine, options)) {
    printUsageOfForm(program.help, commandLine, [&] { std::puts(program.usage); });
    return kStatusRefused;
  }
  const Conversion conversion = chooseConversion(program.grids, commandLine);
  const SquarePoint point =
      commandLine.has(Option::centre) ? SquarePoint::centre : SquarePoint::southWestCorner;
  GridToGeoConverter converter(program.grids, conversion, point, options.results.sheets);
  return runOnStandardStreams(program.name, commandLine, options, conversion, converter,
                              CsvWants::reference, converter.resultColumns());
}

}  // namespace isles
