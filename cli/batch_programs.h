// SPDX-License-Identifier: MIT
// Batch mode of the four programs: files or standard input to their end, one position or
// reference a line (or a CSV row), one result line each on standard output, with no banner,
// prompt or search report. The driver (batch/batch.h) frames the lines; here each family's
// converter reads a line as its single run reads the command line and converts it as the
// run's options choose (conversion.h), so --etrs89, --tm75 and --itm hold in batch mode as
// in a single run.
#pragma once

#include "cli.h"
#include "core/options.h"
#include "geo_to_grid.h"
#include "grid_to_geo.h"

namespace isles {

// The two families of programs, as the options they take differ.
enum class ProgramFamily { geoToGrid, gridToGeo };

// Whether the command line gives an option that a program of the family with `grids` (its
// own first) does not take (--figures, --truncate, --quadrant or --tetrad to a program that
// prints no reference, --centre to one that reads none, --sheets to one whose grid has no
// map sheets): batch mode's option checks refuse it, in a single run as in batch mode.
bool givesOptionNotTaken(ProgramFamily family, std::span<const GridVariant> grids,
                         const CommandLine& commandLine);

// Whether the command line gives any of batch mode's options (--batch, --csv, --columns,
// --delimiter, --decimal-comma): such a run belongs to runGeoToGridBatch or runGridToGeoBatch, which refuse
// the options that do not belong together. --figures alone is a single run's option too.
bool wantsBatch(const CommandLine& commandLine);

// Prints the usage line of the batch form that the command line used, from --help's text
// `help`: --batch's, --csv's (which --columns, --delimiter and --decimal-comma belong to),
// or both when both are given.
void printBatchUsage(const char* help, const CommandLine& commandLine);

// Prints the refusal of a command line that the parser refused: its one line, then the
// usage of the form used, batch mode's (printBatchUsage) or, by `printSingleRunUsage()`,
// the single run's.
template <typename PrintSingleRunUsage>
void printCommandLineRefusal(const CommandLine& commandLine, const char* help,
                             const PrintSingleRunUsage& printSingleRunUsage) {
  printCommandLineError(commandLine);
  if (wantsBatch(commandLine)) {
    printBatchUsage(help, commandLine);
  } else {
    printSingleRunUsage();
  }
}

// What the command line asks a position's results to hold: --figures into
// `results.figures` (left as it is when the option is not given), --truncate, --quadrant
// and --tetrad, and --sheets; false, with the refusal printed, when the figures' value is not 0, 2, 4, 6,
// 8 or 10 as written.
bool readGridResults(const CommandLine& commandLine, GridResults& results);

// Both batch runs below refuse, with one line that says why, the usage line of the form
// used (printBatchUsage) and status 2:
// - --columns, --delimiter or --decimal-comma without --csv, and an option the family does
//   not take (givesOptionNotTaken);
// - a --figures value other than 0, 2, 4, 6, 8 or 10; a --columns value that is not one or
//   two column names or numbers separated by a comma; a --delimiter value other than one
//   byte (not a quote, a line end or a character of the numbers) or "tab"; --decimal-comma
//   with a comma for the delimiter;
// - --batch with --csv; more than one file under --csv.
// A file named that cannot be read (missing, unreadable, a directory) is said on standard
// error, before any output, with status 2. Otherwise each writes batch mode's datum notice
// on standard error unless --etrs89 or --grid-datum names the datum, converts the files
// named in turn ("-" standard input), or standard input, to their end and returns the
// run's status: 0 when every line converted, else the highest status of a line (2 refused,
// 3 no result), 2 at least when a file could not be opened when its turn came, or 4 when
// the output could not be written. SIGPIPE has its default action for the run, whatever
// the parent left it as, so a reader that goes away ends the run quietly, as it does a
// filter's.

// geoalbion and geohibern: a position a line, in every form the single run takes. The six
// numbers are read strictly, as the single run's command line reads them, each the whole of
// a decimal number, so that a script gets an error line rather than a position it did not
// mean. Fields: easting and northing in metres with three decimals, the lettered reference
// with --figures digits (8 by default), no space, by the rounding rule or with --truncate
// the square that holds the position, and then with --quadrant and --tetrad the recording
// squares that hold it.
int runGeoToGridBatch(const GeoToGridProgram& program, const CommandLine& commandLine);

// albiongeo and hiberngeo: a reference a line, in every form the single run takes, plain
// easting and northing included. Fields: latitude and longitude in decimal degrees, east
// positive, with nine decimals, of the square's south-west corner (its centre with
// --centre), by the inverse projection (every point of the grid
// converts, where the single run's search is incomplete too) or, with --etrs89, the grid's
// transformation.
int runGridToGeoBatch(const GridToGeoProgram& program, const CommandLine& commandLine);

}  // namespace isles
