// SPDX-License-Identifier: MIT
#include "batch_programs.h"

#include <unistd.h>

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

enum class Family { geoToGrid, gridToGeo };

// ---- The command line --------------------------------------------------------------------

struct BatchOptions {
  int figures = isles::kDefaultFigures;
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
bool readBatchOptions(const char* name, Family family, const CommandLine& commandLine,
                      BatchOptions& options) {
  if (commandLine.has(Option::columns) && !commandLine.has(Option::csv)) {
    std::puts("Error: option '--columns' needs --csv");
    return false;
  }
  if (commandLine.has(Option::figures) && family == Family::gridToGeo) {
    std::printf("Error: option '--figures' is not taken: %s prints no reference\n", name);
    return false;
  }
  if (!isles::readFigures(commandLine, options.figures)) {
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

bool readFigures(const CommandLine& commandLine, int& figures) {
  if (!commandLine.has(Option::figures)) {
    return true;
  }
  const char* value = commandLine.valueOf(Option::figures);
  figures = isles::figuresOf(value);
  if (figures == 0) {
    std::printf("Error: --figures takes 2, 4, 6, 8 or 10, not '%s'\n", value);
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

int runGeoToGridBatch(const GeoToGridProgram& program, const CommandLine& commandLine) {
  BatchOptions options;
  if (!readBatchOptions(program.name, Family::geoToGrid, commandLine, options)) {
    printBatchUsage(program.help, commandLine);
    return kStatusRefused;
  }
  const Conversion conversion = chooseConversion(program.grids, commandLine);
  GeoToGridConverter converter(program.longitudeSign, conversion, options.figures);
  return runOnStandardStreams(program.name, commandLine, options, conversion, converter,
                              CsvWants::position, converter.resultColumns());
}

int runGridToGeoBatch(const GridToGeoProgram& program, const CommandLine& commandLine) {
  BatchOptions options;
  if (!readBatchOptions(program.name, Family::gridToGeo, commandLine, options)) {
    // --figures alone is refused here in a single run too, which has a usage of its own.
    if (wantsBatch(commandLine)) {
      printBatchUsage(program.help, commandLine);
    } else {
      std::puts(program.usage);
    }
    return kStatusRefused;
  }
  const Conversion conversion = chooseConversion(program.grids, commandLine);
  GridToGeoConverter converter(program.grids, conversion);
  return runOnStandardStreams(program.name, commandLine, options, conversion, converter,
                              CsvWants::reference, GridToGeoConverter::resultColumns());
}

}  // namespace isles
